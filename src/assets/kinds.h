#pragma once
// The brick kinds and the capsule kinds, with their names as the game knows them.
#include <array>
#include <cstddef>
#include <string_view>

namespace kv {

enum BrickKind : int { Brique1, Brique2, Brique3, Brique4, Brique5, Brique6, Brique7, Brique8, Incassable, Cachee };
inline constexpr int brickKindCount = 10;
inline constexpr std::array<std::string_view, brickKindCount> brickKindNames{
    "Brique1", "Brique2", "Brique3", "Brique4", "Brique5", "Brique6", "Brique7", "Brique8", "Incassable", "Cachee"};

// Declared in the order the catch tests run each frame.
enum CapsuleKind : int {
    Bonusgun,
    Ballx2,
    GunPlus,
    Rainbonus,
    X,
    Boa,
    Slow,
    Goa,
    Big,
    Small,
    Short,
    Long,
    Glue,
    Kills,
    Life,
    Mega,
    Ptsp,
    Ptsm,
    Mphp,
    Mphm,
    Wind,
    Next,
    Wall
};
inline constexpr int capsuleKindCount = 23;
inline constexpr std::array<std::string_view, capsuleKindCount> capsuleKindNames{
    "Bonusgun", "Ballx2", "GunPlus", "Rainbonus", "X",    "Boa",  "Slow", "Goa",  "Big",  "Small", "Short", "Long",
    "Glue",     "Kills",  "Life",    "Mega",      "Ptsp", "Ptsm", "Mphp", "Mphm", "Wind", "Next",  "Wall"};

}  // namespace kv

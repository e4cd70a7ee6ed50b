#pragma once
// The roll window of every capsule kind, in the order a drop attempt tests them, and
// the order the capsules are drawn in. A roll strictly inside a window picks its kind.
#include <array>

#include "assets/kinds.h"

namespace kv {

struct RollWindow {
    CapsuleKind kind;
    int low;   // exclusive
    int high;  // exclusive
};

inline constexpr std::array<RollWindow, capsuleKindCount> rollWindows{{
    {Bonusgun, 0, 30},   {Ballx2, 100, 250}, {GunPlus, 300, 330}, {Rainbonus, 400, 475}, {X, 500, 520},
    {Boa, 600, 650},     {Slow, 700, 730},   {Goa, 800, 830},     {Big, 900, 930},       {Small, 1000, 1030},
    {Short, 1100, 1130}, {Long, 1200, 1230}, {Glue, 1300, 1350},  {Kills, 1400, 1450},   {Life, 1500, 1540},
    {Mega, 1600, 1615},  {Ptsp, 1700, 1730}, {Ptsm, 1800, 1830},  {Mphp, 1900, 1950},    {Mphm, 2000, 2050},
    {Wind, 2100, 2150},  {Next, 2200, 2201}, {Wall, 2300, 2301},
}};

inline constexpr std::array<CapsuleKind, capsuleKindCount> capsuleDrawOrder{
    Bonusgun, Ballx2,    Next, GunPlus, Wall,  Wind, Goa,  Short, Long, Glue, Boa, Big,
    Small,    Rainbonus, X,    Slow,    Kills, Mega, Life, Ptsp,  Ptsm, Mphp, Mphm};

// The roll range grows with the balls in play: base + perBall * ballCount.
inline constexpr int rollBase = 2301;
inline constexpr int rollPerBall = 50;

}  // namespace kv

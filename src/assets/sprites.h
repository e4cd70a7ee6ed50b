#pragma once
// Every sprite surface of the game, at the size it is drawn: pictures are scaled once
// when loaded, never while drawing.
#include <array>
#include <map>

#include "platform/surface.h"

namespace kv {

using Frames10 = std::array<Surface, 10>;

// Bat widths the game can take, each with its own pre-scaled animation.
inline constexpr std::array<int, 7> batWidths{90, 100, 110, 120, 80, 70, 60};

struct Sprites {
    Surface gunBarrelLeft, gunBarrelRight, gunPlusBarrelLeft, gunPlusBarrelRight;
    std::array<Frames10, 23> capsuleFrames;  // indexed by CapsuleKind
    Frames10 thunderFrames;
    Surface background;
    Surface pauseSprite;
    Surface ballSprite15, ballSprite18, ballSprite10;
    std::map<int, std::array<Surface, 11>> batFrames;  // by bat width
    std::array<Surface, 10> brickSprite;               // indexed by BrickKind
    Surface livesIcon;
    std::array<Surface, 10> digitSprite;
    Frames10 rainFrames;
    Frames10 trailFrames15, trailFrames18, trailFrames10;
    std::array<Surface, 8> seaFrames;
    Surface shotSprite;
    Frames10 excFrames;
};

}  // namespace kv

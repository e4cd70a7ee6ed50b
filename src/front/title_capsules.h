#pragma once
// The 23 capsules bouncing round the title screen, one of each kind.
#include <array>
#include <cstdint>
#include <functional>

#include "assets/kinds.h"
#include "state/game.h"

namespace kv {

// The kind each title capsule shows, in drawing order.
inline constexpr std::array<CapsuleKind, titleCapsules> titleCapsuleKinds{
    Bonusgun, GunPlus,   Ballx2, X,    Boa,   Slow, Goa,  Mphm, Mphp, Small, Big, Short,
    Long,     Rainbonus, Mega,   Glue, Kills, Life, Ptsp, Ptsm, Wind, Next,  Wall};

// The capsules stay inside these bounds: the screen less one capsule (40 x 20).
inline constexpr float titleCapsuleMaxX = 984.0f;
inline constexpr float titleCapsuleMaxY = 748.0f;
// Largest start speed, in pixels per frame.
inline constexpr float titleCapsuleMaxSpeed = 5.0f;

struct TitleCapsuleStart {
    float x = 0, y = 0, dx = 0;
    int16_t dy = 0;
};

// One capsule's place and speed from fresh numbers in [0, 1): x, y, horizontal and
// vertical speed (the vertical one rounded to whole pixels), drawn again for as long
// as both speeds are 0.
TitleCapsuleStart scatterCapsule(const std::function<float()>& nextRandom);

// Scatters all 23 capsules with the game's random source.
void scatterTitleCapsules(Game& g);

// Draws frame titleImage of every capsule at its place (rounded to whole pixels),
// keyed on black.
void drawTitleCapsules(Game& g);

// Turns back a capsule that has reached an edge, then moves every capsule one step.
void moveTitleCapsules(TitleState& t);

}  // namespace kv

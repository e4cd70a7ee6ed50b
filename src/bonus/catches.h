#pragma once
// The catch of a falling capsule by the bat: the sound, the points and the effect of
// each of the 23 kinds.
#include <array>

#include "assets/kinds.h"
#include "state/game.h"

namespace kv {

// The kinds in the order their catch tests run each frame (the order of CapsuleKind).
inline constexpr std::array<CapsuleKind, capsuleKindCount> catchOrder{
    Bonusgun, Ballx2, GunPlus, Rainbonus, X,    Boa,  Slow, Goa,  Big,  Small, Short, Long,
    Glue,     Kills,  Life,    Mega,      Ptsp, Ptsm, Mphp, Mphm, Wind, Next,  Wall};

// Points a catch of `kind` adds to the score.
int32_t catchPoints(CapsuleKind kind);

// The catch test of one kind: when its capsule is falling and its last drawn
// rectangle meets the bat's, the capsule is taken off the screen, its sound plays, and
// its effect and points are applied.
void catchCapsule(Game& g, CapsuleKind kind);

// catchCapsule for every kind in catch order: step 2 of a frame of play.
void catchCapsules(Game& g);

}  // namespace kv

#pragma once
// Falling bonus capsules: the drop attempt after a brick is broken, and the per-frame
// fall, animation and drawing of every capsule on screen.
#include "assets/kinds.h"
#include "state/game.h"

namespace kv {

// One drop attempt: rolls a number in [0, 2301 + 50 * ballCount) and releases the kind
// whose window holds it, from (dropX, dropY), if that kind may drop now.
void hasardeuxbonus(Game& g);

// The second half of a drop attempt, for a roll already made: at most one kind is
// released; a roll whose kind is blocked releases nothing.
void releaseByRoll(Game& g, float roll);

// Whether `kind` may drop now: its own capsule is not falling and its condition holds.
bool dropAllowed(const Game& g, CapsuleKind kind);

// Moves, animates and draws the capsule of `kind` when it is falling.
void drawCapsule(Game& g, CapsuleKind kind);

// drawCapsule for every kind in the drawing order.
void drawCapsules(Game& g);

}  // namespace kv

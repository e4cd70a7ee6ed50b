#pragma once
#include "play/brick_bounce.h"
#include "state/game.h"

namespace kv {

// The ball-brick step: each ball in turn is tested against every brick list; the
// bricks it touches are broken, revealed or only hit by their kind, and one bounce,
// one speed-up, the points and the sounds follow for that ball.
void ballBricks(Game& g);

// Tests ball i against the list of `kind`, breaking or revealing what it touches and
// noting everything in `hits`. Lists are walked again from entry 0 after each removal.
void testKind(Game& g, int i, BrickKind kind, BrickHits& hits);

// A ball's bricks lead to a capsule attempt when it broke an ordinary or a hidden brick
// and no Bonusgun capsule is falling.
bool capsuleAttemptDue(const Game& g, const BrickHits& hits);

}  // namespace kv

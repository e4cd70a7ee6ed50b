#pragma once
#include "state/game.h"

namespace kv {

// Where along the bat a ball met it decides its new horizontal velocity, in 21 zones.
struct ContactZone {
    enum class Kind { Fixed, Centre, Beyond };
    Kind kind = Kind::Beyond;
    int k = 0;  // for Fixed: ballDX becomes k tenths of the ball's speed
};

// The zone of a contact point `contactX` (the ball's right edge from the bat's left
// end) on a contact range of `contactRange` (ball width + bat width). Beyond the
// last bound the horizontal velocity is kept.
ContactZone contactZone(double contactX, float contactRange);

// The bat step near the end of the frame: bounces every ball whose rectangle meets
// batRect, sets its horizontal velocity by the contact zone, puts it on (or, when it
// came from the side or below, under) the bat, sticks it when the glue is on, keeps it
// off the walls and damps its speed, never below minSpeed vertically.
void batBounce(Game& g);

}  // namespace kv

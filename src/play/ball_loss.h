#pragma once
#include "state/game.h"

namespace kv {

// The end of the ball step: every ball whose top has reached the bottom limit is taken
// out (the others close up in order, "dedouble" each). When none is left, a reserve
// life goes, the effect reset puts a new ball on the bat, and at -1 lives the game ends.
void loseBalls(Game& g);

// Takes ball i out of the ball arrays; the later balls move down one place.
void removeBall(Game& g, int i);

}  // namespace kv

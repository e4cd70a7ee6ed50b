#pragma once
#include "state/game.h"

namespace kv {

// The ball step: moves every ball by its velocity, bounces it off the side and top
// walls, keeps balls held by the glue on the bat, rebuilds every ball's rectangle,
// then takes out the balls lost at the bottom (loseBalls). One wall sound per frame.
void moveBalls(Game& g);

// The rectangle of ball i at its position, each edge rounded on its own (halves to even).
Rect ballRectAt(const Game& g, int i);

}  // namespace kv

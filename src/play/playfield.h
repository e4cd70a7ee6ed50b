#pragma once
#include "state/game.h"

namespace kv {

// Draws the whole frame of play into the back buffer, from the background up, in a
// fixed layer order, and keeps the bat's animation turning.
void drawPlayfield(Game& g);

// The ball picture for the current ball size.
const Surface& ballSprite(const Game& g);

}  // namespace kv

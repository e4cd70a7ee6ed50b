#pragma once
#include "state/game.h"

namespace kv {

// Draws the whole frame of play into the back buffer.
void drawPlayfield(Game& g);

}  // namespace kv

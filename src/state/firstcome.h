#pragma once
#include "state/game.h"

namespace kv {

// Resets the game state for a new game (and stops the effect sounds that may still
// be playing from the last one).
void firstcome(Game& g);

}  // namespace kv

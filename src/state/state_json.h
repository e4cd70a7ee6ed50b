#pragma once
#include <string>

#include "state/game_state.h"

namespace kv {

// The whole game state as one JSON object, keyed by the game's variable names.
// Brick lists are {"last": n, "rect": [...]} with the live entries 0..last only
// ([left, top, right, bottom] each);
// capsules are keyed by kind name; rectangles are [left, top, right, bottom].
std::string stateToJson(const GameState& s);

}  // namespace kv

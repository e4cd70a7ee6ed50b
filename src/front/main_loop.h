#pragma once
#include "state/game.h"

namespace kv {

// The screens between games: the end-of-game screen when `gameOverScreen` is set,
// then the title screen. Returns when the left button starts a game; Escape ends the
// program.
void Main_Loop(Game& g);

// One pass (one frame) of each screen, as Main_Loop runs them.
void endOfGamePass(Game& g);
void titlePass(Game& g);

}  // namespace kv

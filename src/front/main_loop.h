#pragma once
#include "state/game.h"

namespace kv {

// The value of a raw 16-bit pixel of strong blue: the screens' background.
inline constexpr Pixel titleBlue = 255;

// The screens between games: the end-of-game screen when `gameOverScreen` is set,
// then the title screen. Returns when the left button starts a game; Escape ends the
// program.
void Main_Loop(Game& g);

}  // namespace kv

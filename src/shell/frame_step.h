#pragma once
#include "state/game.h"

namespace kv {

inline constexpr Point pauseBannerAt{238, 305};  // centres the 549 x 158 banner

// One pass of play: every gameplay step in its fixed order and a page flip when not
// paused; then, paused or not, the keyboard: Escape, pause (P), resume (G) and the
// K+W chord that clears the level while paused.
void blt(Game& g);

}  // namespace kv

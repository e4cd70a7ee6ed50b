#pragma once
#include "state/game.h"

namespace kv {

// The main cycle: title screen, then games and end-of-game screens for ever. It ends
// only through the shutdown.
[[noreturn]] void Init(Game& g);

}  // namespace kv

#pragma once
#include "state/game.h"

namespace kv {

// The effect reset: ends every capsule, effect, gun and shot and puts one ball of the
// normal size back on a bat of the normal width (keeping the bat's centre), waiting
// for launch. Score, lives, bricks and ball positions are left alone.
void win(Game& g);

}  // namespace kv

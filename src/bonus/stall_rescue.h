#pragma once
// Help for a game in which nothing has been broken for a long time: after 2975 idle
// frames the mega ball, then a Wall capsule, then a Next capsule, each with a thunder
// flash.
#include "state/game.h"

namespace kv {

inline constexpr int32_t stallFrames = 2975;

void stallRescue(Game& g);

}  // namespace kv

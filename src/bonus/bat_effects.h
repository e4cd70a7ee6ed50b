#pragma once
// What the bat capsules do: one width step either way, and the glue switch.
#include "state/game.h"

namespace kv {

// Long: 10 pixels wider, 5 each side; Short: 10 narrower. Held balls keep their place
// on the bat in proportion. Nothing happens at 120 and at 60.
void batLonger(Game& g);
void batShorter(Game& g);

// Glue: on, or off with every ball let go when it was on.
void toggleGlue(Game& g);

}  // namespace kv

#pragma once
#include "platform/rect.h"
#include "state/game.h"

namespace kv {

inline constexpr int boxWipeSteps = 54;

// The corners of box `step` (0 .. 53) of the wipe: centred on (512, 384), growing
// 10 pixels to each side per step with the screen's 4:3 shape.
Rect boxWipeRect(int step);

// The box wipe between screens: 54 black boxes growing from the screen centre, one
// flip each. Reads no input.
void changerlevel(Game& g);

}  // namespace kv

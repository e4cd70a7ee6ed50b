#pragma once
// The rain and the thunder flash cover the screen with twelve copies of a 256-pixel
// image: four columns on three rows.
#include "platform/surface.h"

namespace kv {

void drawOverGrid(Surface& back, const Surface& image);

}  // namespace kv

/*
 * Tiles one image over the back buffer at 256-pixel steps, 4 columns by 3 rows, so a 256-pixel
 * image covers 1024 by 768.
 */
#include "bonus/effects_grid.h"

namespace kv {
namespace {
constexpr int gridStep = 256;
constexpr int gridColumns = 4;  // x = 0, 256, 512, 768
constexpr int gridRows = 3;     // y = 0, 256, 512
}  // namespace

void drawOverGrid(Surface& back, const Surface& image) {
    for (int row = 0; row < gridRows; ++row)
        for (int column = 0; column < gridColumns; ++column) back.blit(column * gridStep, row * gridStep, image);
}

}  // namespace kv

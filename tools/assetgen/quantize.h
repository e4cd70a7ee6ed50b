#pragma once
// Reduces an RGB image to a palette of 2, 16 or 256 colours for the 1, 4 and 8-bit
// bitmaps. Index 0 is always pure black and only pure black pixels get it, so the
// colour key survives; every other entry is kept visibly above black.
#include <cstdint>
#include <vector>

#include "image.h"

namespace kv::gen {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;      // exactly 1 << bitsPerPixel entries
    std::vector<uint8_t> indices;  // row-major, top row first
};

IndexedImage quantize(const Image& image, int bitsPerPixel);

}  // namespace kv::gen

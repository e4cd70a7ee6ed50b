#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/surface.h"

namespace kv {

class BitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes a BMP file (1, 4, 8 or 24 bits per pixel) into an RGB565 surface of
// width x height, scaling it (nearest neighbour) when its own size differs.
Surface decodeBitmap(std::span<const uint8_t> bmp, int width, int height);

// Decodes a BMP file at its own size.
Surface decodeBitmap(std::span<const uint8_t> bmp);

}  // namespace kv

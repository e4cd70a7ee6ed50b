#pragma once
// Encodes images as complete Windows BMP files: file header, 40-byte info header,
// a full palette for 1, 4 and 8 bits per pixel, and bottom-up rows padded to 4 bytes.
#include <cstdint>
#include <vector>

#include "image.h"
#include "quantize.h"

namespace kv::gen {

std::vector<uint8_t> encodeBmp(const IndexedImage& image, int bitsPerPixel);
std::vector<uint8_t> encodeBmp24(const Image& image);

// Quantizes when needed and encodes at the given depth (1, 4, 8 or 24).
std::vector<uint8_t> encodeBmp(const Image& image, int bitsPerPixel);

}  // namespace kv::gen

#pragma once
#include <string>

#include "icon_art.h"

namespace kv::icon {

// Writes an 8-bit RGBA PNG with no time stamp, so the same image gives the same bytes.
// Throws std::runtime_error naming the path.
void writeRgbaPng(const std::string& path, const RgbaImage& image);

}  // namespace kv::icon

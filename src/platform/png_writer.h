#pragma once
#include <string>

#include "platform/surface.h"

namespace kv {

// Writes the surface as an 8-bit RGB PNG. Throws std::runtime_error naming the path.
void writePng(const std::string& path, const Surface& surface);

}  // namespace kv

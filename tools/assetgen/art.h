#pragma once
// Paints every bitmap of the catalogue as an RGB image of the catalogue's size.
#include "assets/catalogue.h"
#include "image.h"

namespace kv::gen {

// Throws std::invalid_argument for a name no painter knows.
Image paintBitmap(const BitmapEntry& entry);

}  // namespace kv::gen

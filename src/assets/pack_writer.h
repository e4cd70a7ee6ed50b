#pragma once
// Builds the bytes of a resource pack (layout in assets/pack_format.h) from named
// items. Used by the asset generator; the tests use it to make small packs.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/pack_format.h"

namespace kv {

struct PackItem {
    pack::Kind kind;
    std::string name;  // 1..255 bytes
    std::vector<uint8_t> bytes;
};

// Throws std::invalid_argument for an empty or over-long name, or when the pack
// would not fit the format's 32-bit offsets.
std::vector<uint8_t> buildPack(const std::vector<PackItem>& items);

}  // namespace kv

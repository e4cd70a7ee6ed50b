#pragma once
// Layout of the resource pack file (all numbers little-endian):
//
//   8 bytes  magic "KVPACK01"
//   u32      entry count
//   entries  u8 kind, u8 name length, name bytes, u32 offset from file start, u32 size
//   data     the entries' bytes
//
// Bitmaps are whole BMP files, waves whole RIFF WAVE files, the font a TrueType file.
// Names keep the catalogue's spelling; look-ups ignore case.
#include <cstdint>
#include <string_view>

namespace kv::pack {

inline constexpr std::string_view magic = "KVPACK01";

enum class Kind : uint8_t { Bitmap = 1, Wave = 2, Font = 3 };

// The resource name of the font used for all text on screen.
inline constexpr std::string_view fontName = "FONT";

}  // namespace kv::pack

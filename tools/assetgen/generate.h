#pragma once
// Makes every resource of the catalogue as the bytes of its file.
#include <string>
#include <vector>

#include "assets/pack_writer.h"

namespace kv::gen {

// Bitmaps (BMP files) in catalogue order, then waves (RIFF WAVE files) in catalogue
// order, then the font file read from `fontPath` under the name "FONT".
std::vector<PackItem> generateAll(const std::string& fontPath);

// Writes `bytes` to `path` through a temporary file renamed into place, so the path
// never holds a partial file. Throws std::runtime_error on failure.
void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace kv::gen

#pragma once
// A 64-bit digest of a frame's pixels, to tell whether two runs showed the very same
// pictures (a changed pixel changes the digest, short of a one-in-2^64 accident).
#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace kv {

uint64_t frameDigest(const Surface& frame);
// The digest as sixteen lower-case hexadecimal digits.
std::string digestText(uint64_t digest);

}  // namespace kv

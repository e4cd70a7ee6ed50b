#include "platform/frame_digest.h"

#include <cstdio>
#include <cstring>

namespace kv {

// Four pixels at a time, each word mixed in by multiplication and a shift so that the
// place of a change counts as much as its value; the size goes in first.
uint64_t frameDigest(const Surface& frame) {
    constexpr uint64_t mul = 0x9E3779B97F4A7C15ull;
    uint64_t h = (static_cast<uint64_t>(frame.width()) << 32) ^ static_cast<uint64_t>(frame.height());
    const std::vector<Pixel>& p = frame.pixels();
    const size_t words = p.size() / 4;
    for (size_t i = 0; i < words; ++i) {
        uint64_t w = 0;
        std::memcpy(&w, p.data() + 4 * i, sizeof w);
        h = (h ^ w) * mul;
        h ^= h >> 29;
    }
    for (size_t i = 4 * words; i < p.size(); ++i) {
        h = (h ^ p[i]) * mul;
        h ^= h >> 29;
    }
    return h;
}

std::string digestText(uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace kv

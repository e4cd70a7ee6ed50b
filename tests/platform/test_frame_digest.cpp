// The frame digest must tell apart pictures that differ in a single pixel anywhere, and
// pictures of different sizes holding the same pixels.
#include <gtest/gtest.h>

#include <set>

#include "platform/frame_digest.h"

namespace kv {
namespace {

TEST(FrameDigest, OnePixelChangedAnywhereGivesAnotherDigest) {
    Surface base(37, 5, 0x1234);
    std::set<uint64_t> seen{frameDigest(base)};
    EXPECT_EQ(frameDigest(Surface(base)), frameDigest(base));
    for (const auto& [x, y, value] : {std::tuple{0, 0, 0x1235}, {36, 4, 0x1235}, {3, 2, 0x0000}, {4, 2, 0x0000},
                                      {35, 4, 0x1235}, {0, 1, 0x1234 ^ 0x8000}}) {
        Surface changed = base;
        changed.set(x, y, static_cast<Pixel>(value));
        EXPECT_TRUE(seen.insert(frameDigest(changed)).second) << x << "," << y;
    }
    EXPECT_NE(frameDigest(Surface(5, 37, 0x1234)), frameDigest(base));
    EXPECT_EQ(digestText(0x00ab'cdef'0123'4567ull), "00abcdef01234567");
}

}  // namespace
}  // namespace kv

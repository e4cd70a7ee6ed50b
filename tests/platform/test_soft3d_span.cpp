// The four- and eight-pixel span routines must draw exactly the same pixels and depths
// for every combination of render states, on spans of every length and alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/soft3d_span.h"

namespace kv::soft3d {
namespace {

constexpr int rowWidth = 61;  // odd, so spans end at the row's last pixel in every alignment
constexpr int rows = 4;
constexpr int texSize = 8;

struct Target {
    std::vector<Pixel> pixels;
    std::vector<float> depth;
};

Target startingTarget(std::mt19937& rng) {
    Target t;
    std::uniform_int_distribution<int> pixel(0, 0xFFFF);
    std::uniform_real_distribution<float> depth(0.0f, 1.0f);
    for (int i = 0; i < rowWidth * rows; ++i) {
        t.pixels.push_back(static_cast<Pixel>(pixel(rng)));
        t.depth.push_back(depth(rng));
    }
    return t;
}

std::vector<uint32_t> texels(std::mt19937& rng) {
    // Rows of texSize + 1 texels ending with a copy of their first, then a copy of row 0.
    std::vector<uint32_t> t(static_cast<size_t>((texSize + 1) * (texSize + 1)));
    for (int y = 0; y < texSize; ++y) {
        for (int x = 0; x < texSize; ++x) t[static_cast<size_t>(y * (texSize + 1) + x)] = static_cast<uint32_t>(rng());
        t[static_cast<size_t>(y * (texSize + 1) + texSize)] = t[static_cast<size_t>(y * (texSize + 1))];
    }
    for (int x = 0; x <= texSize; ++x) t[static_cast<size_t>(texSize * (texSize + 1) + x)] = t[static_cast<size_t>(x)];
    return t;
}

TEST(SoftSpan, FourAndEightLanesDrawTheSamePixels) {
    if (!pickSpan8(true, true, true, true)) {
        GTEST_SKIP() << "no eight-lane routines on this processor";
    }
    std::mt19937 rng(2024);
    const std::vector<uint32_t> tex = texels(rng);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), slope(-0.02f, 0.02f), coord(-3000.0f, 3000.0f);
    int combinations = 0;
    for (int states = 0; states < 16; ++states) {
        const bool textured = states & 1, blend = states & 2, test = states & 4, write = states & 8;
        if (write && !test) continue;
        ++combinations;
        const SpanFn four = pickSpan4(textured, blend, test, write);
        const SpanFn eight = pickSpan8(textured, blend, test, write);
        for (int trial = 0; trial < 200; ++trial) {
            Target a = startingTarget(rng);
            Target b = a;
            const int j = trial % rows;
            const int i0 = static_cast<int>(rng() % rowWidth);
            const int i1 = i0 + static_cast<int>(rng() % static_cast<unsigned>(rowWidth - i0));
            // Values that stay within 0..1 (colours, alpha, depth) over the span, and
            // texture coordinates far out in both directions.
            float at[kAttrCount], dx[kAttrCount];
            for (int k = 0; k < kAttrCount; ++k) {
                at[k] = 0.2f + 0.6f * unit(rng);
                dx[k] = slope(rng) / static_cast<float>(i1 - i0 + 1);
            }
            at[kQ] = 0.5f + unit(rng);
            at[kUQ] = coord(rng) * at[kQ];
            at[kVQ] = coord(rng) * at[kQ];
            dx[kUQ] = 40.0f * slope(rng);
            dx[kVQ] = 40.0f * slope(rng);
            const TexAxis axis{texSize, texSize - 1};
            RasterSetup ra{a.pixels.data(), a.depth.data(), rowWidth, tex.data(), texSize + 1, axis, axis};
            RasterSetup rb{b.pixels.data(), b.depth.data(), rowWidth, tex.data(), texSize + 1, axis, axis};
            const uint64_t drawnA = four(ra, j, i0, i1, at, dx);
            const uint64_t drawnB = eight(rb, j, i0, i1, at, dx);
            ASSERT_EQ(drawnA, drawnB) << "states " << states << " trial " << trial;
            ASSERT_EQ(a.pixels, b.pixels) << "states " << states << " trial " << trial;
            ASSERT_EQ(a.depth, b.depth) << "states " << states << " trial " << trial;
            if (!test) {
                ASSERT_EQ(drawnA, static_cast<uint64_t>(i1 - i0 + 1));
            }
        }
    }
    EXPECT_EQ(combinations, 12);
}

}  // namespace
}  // namespace kv::soft3d

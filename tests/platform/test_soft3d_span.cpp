// The four-, eight- and sixteen-pixel span routines must draw exactly the same pixels
// and depths for every combination of render states, on spans of every length and
// alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/soft3d.h"
#include "platform/soft3d_span.h"

namespace kv::soft3d {
namespace {

// Odd, so spans end at the row's last pixel in every alignment, and longer than the
// 256-pixel stretches the routines work in.
constexpr int rowWidth = 301;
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

Texture randomTexture(std::mt19937& rng) {
    Texture t(texSize, texSize);
    for (int y = 0; y < texSize; ++y)
        for (int x = 0; x < texSize; ++x) t.set(x, y, static_cast<uint32_t>(rng()));
    return t;
}

TEST(SoftSpan, EveryWidthDrawsTheSamePixels) {
    if (widestSpan() < 8) {
        GTEST_SKIP() << "no wider routines on this processor";
    }
    std::mt19937 rng(2024);
    const Texture tex = randomTexture(rng);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), slope(-0.02f, 0.02f), coord(-3000.0f, 3000.0f);
    int combinations = 0;
    for (int states = 0; states < 16; ++states) {
        const bool textured = states & 1, blend = states & 2, test = states & 4, write = states & 8;
        if (write && !test) continue;
        ++combinations;
        const SpanFn four = pickSpan4(textured, blend, test, write);
        std::vector<SpanFn> wider{pickSpan8(textured, blend, test, write)};
        if (widestSpan() == 16) wider.push_back(pickSpan16(textured, blend, test, write));
        for (int trial = 0; trial < 200; ++trial) {
            const Target start = startingTarget(rng);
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
            auto draw = [&](SpanFn span, Target& t) {
                RasterSetup rs{t.pixels.data(), t.depth.data(), rowWidth, tex.data(), tex.stride(), tex.blocks(), axis, axis};
                return span(rs, j, i0, i1, at, dx);
            };
            Target a = start;
            const uint64_t drawnA = draw(four, a);
            for (SpanFn span : wider) {
                Target b = start;
                const uint64_t drawnB = draw(span, b);
                ASSERT_EQ(drawnA, drawnB) << "states " << states << " trial " << trial;
                ASSERT_EQ(a.pixels, b.pixels) << "states " << states << " trial " << trial;
                ASSERT_EQ(a.depth, b.depth) << "states " << states << " trial " << trial;
            }
            if (!test) {
                ASSERT_EQ(drawnA, static_cast<uint64_t>(i1 - i0 + 1));
            }
        }
    }
    EXPECT_EQ(combinations, 12);
}

}  // namespace
}  // namespace kv::soft3d

#pragma once
// The pixel loop of the software 3D device: one routine per combination of render
// states, drawing one row of a triangle. It comes in three widths, four pixels at a
// time (any x86-64 or ARM processor), eight (x86-64 with AVX2) and sixteen (x86-64 with
// AVX-512), the widest the processor runs chosen at run time. All compute every pixel
// with the same operations in the same order, so they draw exactly the same pixels.
#include <cstdint>

#include "platform/surface.h"

namespace kv::soft3d {

// One texture axis: its size, and size - 1 when that is a power of two (else -1).
struct TexAxis {
    int size;
    int mask;
};

// The values interpolated across a triangle, in this order.
enum Attr { kZ, kQ, kUQ, kVQ, kR, kG, kB, kA, kAttrCount };

struct RasterSetup {
    Pixel* pixels;
    float* depth;
    int stride;              // in pixels, for colour and depth alike
    const uint32_t* texels;  // rows of width + 1 texels, see Texture::data()
    int texStride;
    const uint32_t* blocks;  // 2 x 2 blocks, see Texture::blocks()
    TexAxis texW, texH;
};

// Draws the pixels i0 .. i1 of row j. The values start at `at` (at the centre of pixel
// i0) and change by `dx` per pixel; colours and alpha are 0..1, texture coordinates are
// scaled to 1/256 texel and divided by w. Returns the number of pixels drawn.
using SpanFn = uint64_t (*)(const RasterSetup& rs, int j, int i0, int i1, const float* at, const float* dx);

// The widest routine this processor runs for the given states.
SpanFn pickSpan(bool textured, bool blend, bool depthTest, bool depthWrite);

// The routines of one width. pickSpan8 and pickSpan16 give nullptr where they were not
// built; only call them when the processor has AVX2 or AVX-512 (BW) respectively.
SpanFn pickSpan4(bool textured, bool blend, bool depthTest, bool depthWrite);
SpanFn pickSpan8(bool textured, bool blend, bool depthTest, bool depthWrite);
SpanFn pickSpan16(bool textured, bool blend, bool depthTest, bool depthWrite);

// The widths this processor runs, widest first (16, 8, 4 or fewer).
int widestSpan();

}  // namespace kv::soft3d

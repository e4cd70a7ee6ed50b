#pragma once
// The pixel loop of the software 3D device: one routine per combination of render
// states, drawing one row of a triangle. It comes in two widths, four pixels at a time
// (any x86-64 or ARM processor) and eight at a time (x86-64 with AVX2, chosen at run
// time). Both compute every pixel with the same operations in the same order, so they
// draw exactly the same pixels.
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
    TexAxis texW, texH;
};

// Draws the pixels i0 .. i1 of row j. The values start at `at` (at the centre of pixel
// i0) and change by `dx` per pixel; colours and alpha are 0..1, texture coordinates are
// scaled to 1/256 texel and divided by w. Returns the number of pixels drawn.
using SpanFn = uint64_t (*)(const RasterSetup& rs, int j, int i0, int i1, const float* at, const float* dx);

// The widest routine this processor runs for the given states.
SpanFn pickSpan(bool textured, bool blend, bool depthTest, bool depthWrite);

// The routines of one width. pickSpan8 gives nullptr where it was not built.
SpanFn pickSpan4(bool textured, bool blend, bool depthTest, bool depthWrite);
SpanFn pickSpan8(bool textured, bool blend, bool depthTest, bool depthWrite);

}  // namespace kv::soft3d

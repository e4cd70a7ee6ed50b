#pragma once
// The span routines, written once for any number of lanes with the compiler's portable
// vector types. Included only by the soft3d_span_N.cpp files, which are compiled for
// different instruction sets: everything here has internal linkage, so no file's
// machine code can stand in for another's at link time.
#include <algorithm>
#include <cstring>

#if defined(__AVX2__) || defined(__AVX512F__)
#include <immintrin.h>
#endif

#include "platform/soft3d_span.h"

namespace kv::soft3d {
namespace {

template <int N>
struct Lanes;

template <>
struct Lanes<4> {
    using F = float __attribute__((vector_size(16)));
    using I = int32_t __attribute__((vector_size(16)));
    using U = uint32_t __attribute__((vector_size(16)));
    using U64 = uint64_t __attribute__((vector_size(32)));
    using Pix = uint16_t __attribute__((vector_size(8)));
    using Halves = uint16_t __attribute__((vector_size(16)));
    static constexpr F index{0, 1, 2, 3};
};

template <>
struct Lanes<16> {
    using F = float __attribute__((vector_size(64)));
    using I = int32_t __attribute__((vector_size(64)));
    using U = uint32_t __attribute__((vector_size(64)));
    using Pix = uint16_t __attribute__((vector_size(32)));
    using Halves = uint16_t __attribute__((vector_size(64)));
    static constexpr F index{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

template <>
struct Lanes<8> {
    using F = float __attribute__((vector_size(32)));
    using I = int32_t __attribute__((vector_size(32)));
    using U = uint32_t __attribute__((vector_size(32)));
    using U64 = uint64_t __attribute__((vector_size(64)));
    using Pix = uint16_t __attribute__((vector_size(16)));
    using Halves = uint16_t __attribute__((vector_size(32)));
    static constexpr F index{0, 1, 2, 3, 4, 5, 6, 7};
};

template <int N>
struct SpanMath {
    using L = Lanes<N>;
    using F = typename L::F;
    using I = typename L::I;
    using U = typename L::U;
    using H = typename L::Halves;

    // Loads and stores of n <= N values; n = N is one move.
    template <typename V, typename T>
    static V load(const T* p, int n) {
        V v{};
        if (n == N) {
            std::memcpy(&v, p, sizeof v);
        } else {
            for (int k = 0; k < n; ++k) v[k] = p[k];
        }
        return v;
    }
    template <typename V, typename T>
    static void store(T* p, V v, int n) {
        if (n == N) {
            std::memcpy(p, &v, sizeof v);
        } else {
            for (int k = 0; k < n; ++k) p[k] = v[k];
        }
    }

    static I loadPixels(const Pixel* p, int n) { return __builtin_convertvector(load<typename L::Pix>(p, n), I); }
    static void storePixels(Pixel* p, I v, int n) { store(p, __builtin_convertvector(v, typename L::Pix), n); }

    static bool anyLane(I m) {
#if defined(__AVX512F__)
        if constexpr (N == 16) {
            __m512i v;
            std::memcpy(&v, &m, sizeof v);
            return _mm512_test_epi32_mask(v, v) != 0;
        }
#endif
#if defined(__AVX2__)
        if constexpr (N == 8) {
            __m256i v;
            std::memcpy(&v, &m, sizeof v);
            return _mm256_testz_si256(v, v) == 0;
        }
#endif
        uint64_t h[N / 2];
        std::memcpy(h, &m, sizeof h);
        uint64_t any = 0;
        for (uint64_t x : h) any |= x;
        return any != 0;
    }

    // Floor to int of values known to be inside the int range.
    static I floorToInt(F v) {
        const I t = __builtin_convertvector(v, I);       // toward zero
        return t + (__builtin_convertvector(t, F) > v);  // a true lane is -1
    }

    // The texel at or before each scaled coordinate, wrapped round the axis, and the
    // weight of its right-hand (or lower) neighbour in 1/256. Not-a-number and values
    // beyond the int range read texel 0.
    static void texelPositions(F s, TexAxis a, I& i, I& f) {
        s = (s > -1.0e9f && s < 1.0e9f) ? s : F{};
        const I x = floorToInt(s);
        i = x >> 8;
        f = x & 255;
        if (a.mask >= 0) {
            i &= a.mask;
        } else {
            for (int k = 0; k < N; ++k) {
                i[k] %= a.size;
                if (i[k] < 0) i[k] += a.size;
            }
        }
    }

    // The 2 x 2 texel blocks whose top-left texels are (tu, tv): t00 and t10 are the
    // blocks' top-left and top-right texels, t01 and t11 the lower ones.
    static void gatherBlocks(const RasterSetup& rs, I tu, I tv, U& t00, U& t10, U& t01, U& t11) {
#if defined(__AVX512F__)
        if constexpr (N == 16) {
            // As for eight lanes below, with four 16-byte blocks in each register.
            const I o = tv * rs.texW.size + tu;
            const auto* b = reinterpret_cast<const __m128i*>(rs.blocks);
            auto quad = [&](int k) {
                __m512i v = _mm512_zextsi128_si512(_mm_loadu_si128(b + o[k]));
                v = _mm512_inserti32x4(v, _mm_loadu_si128(b + o[k + 4]), 1);
                v = _mm512_inserti32x4(v, _mm_loadu_si128(b + o[k + 8]), 2);
                return _mm512_inserti32x4(v, _mm_loadu_si128(b + o[k + 12]), 3);
            };
            const __m512i a0 = quad(0), a1 = quad(1), a2 = quad(2), a3 = quad(3);
            // (The all-lanes masked forms: the plain ones trip GCC 12's -Wuninitialized.)
            constexpr __mmask16 all16 = 0xFFFF;
            constexpr __mmask8 all8 = 0xFF;
            const __m512i lo01 = _mm512_maskz_unpacklo_epi32(all16, a0, a1);
            const __m512i hi01 = _mm512_maskz_unpackhi_epi32(all16, a0, a1);
            const __m512i lo23 = _mm512_maskz_unpacklo_epi32(all16, a2, a3);
            const __m512i hi23 = _mm512_maskz_unpackhi_epi32(all16, a2, a3);
            t00 = reinterpret_cast<U>(_mm512_maskz_unpacklo_epi64(all8, lo01, lo23));
            t10 = reinterpret_cast<U>(_mm512_maskz_unpackhi_epi64(all8, lo01, lo23));
            t01 = reinterpret_cast<U>(_mm512_maskz_unpacklo_epi64(all8, hi01, hi23));
            t11 = reinterpret_cast<U>(_mm512_maskz_unpackhi_epi64(all8, hi01, hi23));
            return;
        }
#endif
#if defined(__AVX2__)
        if constexpr (N == 8) {
            // One 16-byte block per pixel, then a 4 x 4 transpose in each half of the
            // registers (gather instructions are slow on many processors).
            const I o = tv * rs.texW.size + tu;
            const auto* b = reinterpret_cast<const __m128i*>(rs.blocks);
            auto pair = [&](int k) { return _mm256_set_m128i(_mm_loadu_si128(b + o[k + 4]), _mm_loadu_si128(b + o[k])); };
            const __m256i a0 = pair(0), a1 = pair(1), a2 = pair(2), a3 = pair(3);
            const __m256i lo01 = _mm256_unpacklo_epi32(a0, a1), hi01 = _mm256_unpackhi_epi32(a0, a1);
            const __m256i lo23 = _mm256_unpacklo_epi32(a2, a3), hi23 = _mm256_unpackhi_epi32(a2, a3);
            t00 = reinterpret_cast<U>(_mm256_unpacklo_epi64(lo01, lo23));
            t10 = reinterpret_cast<U>(_mm256_unpackhi_epi64(lo01, lo23));
            t01 = reinterpret_cast<U>(_mm256_unpacklo_epi64(hi01, hi23));
            t11 = reinterpret_cast<U>(_mm256_unpackhi_epi64(hi01, hi23));
            return;
        }
#endif
        if constexpr (N <= 8) {
            // Each block row is one 8-byte load.
            const I o = tv * rs.texStride + tu;
            typename L::U64 top, bottom;
            for (int k = 0; k < N; ++k) {
                uint64_t a, b;
                std::memcpy(&a, rs.texels + o[k], 8);
                std::memcpy(&b, rs.texels + o[k] + rs.texStride, 8);
                top[k] = a;
                bottom[k] = b;
            }
            t00 = __builtin_convertvector(top, U);
            t10 = __builtin_convertvector(top >> 32, U);
            t01 = __builtin_convertvector(bottom, U);
            t11 = __builtin_convertvector(bottom >> 32, U);
        }
    }

    // Weight w (0..256) in both 16-bit halves of each lane.
    static H halves(I w) {
        const U u = reinterpret_cast<U>(w);
        return reinterpret_cast<H>(u | (u << 16));
    }

    // The bilinear filter of the texels at (tu, tv) with right-hand and lower weights fu
    // and fv (in 1/256): red and blue, then alpha and green, as 0..255 in the 16-bit
    // halves of each lane. The weights of the four texels add up to 256, and each
    // channel is rounded once, exactly as the single-texel lookup does. fu and fv are
    // below 256, so their product fits the low 16-bit half.
    static void filter(const RasterSetup& rs, I tu, I tv, I fu, I fv, U& rb, U& ag) {
        U t00, t10, t01, t11;
        gatherBlocks(rs, tu, tv, t00, t10, t01, t11);
        const I fuv = reinterpret_cast<I>(reinterpret_cast<H>(fu) * reinterpret_cast<H>(fv));
        const I w11 = fuv >> 8, w10 = fu - w11, w01 = fv - w11, w00 = 256 - fu - fv + w11;
        const H h00 = halves(w00), h10 = halves(w10), h01 = halves(w01), h11 = halves(w11);
        const U m = U{} + 0x00FF00FFu;
        auto lo = [&](U x) { return reinterpret_cast<H>(x & m); };
        auto hi = [&](U x) { return reinterpret_cast<H>((x >> 8) & m); };
        rb = reinterpret_cast<U>((lo(t00) * h00 + lo(t10) * h10 + lo(t01) * h01 + lo(t11) * h11 + 0x80) >> 8);
        ag = reinterpret_cast<U>((hi(t00) * h00 + hi(t10) * h10 + hi(t01) * h01 + hi(t11) * h11 + 0x80) >> 8);
    }
};

// Draws the pixels i0 .. i1 of row j (see SpanFn). A pixel's values are computed from
// the span's start as at + (its distance from i0) x dx, never by running sums, so that
// they do not depend on how many pixels are worked at once.
//
// A row is worked in stretches of up to 256 pixels, each in three passes over its
// groups of N pixels: the depth test and the texel positions, then the texture filter,
// then the colour, blending and writing. Worked in one pass, each group is one long
// chain of dependent steps (a division, texel addresses, loads, filtering, blending)
// that the processor can hardly overlap with the next group's; in passes the chains
// are short and independent, and groups overlap. Headless, the title screen takes
// about a sixth less processor time this way.
template <int N, bool Textured, bool Blend, bool DepthTest, bool DepthWrite>
uint64_t drawSpan(const RasterSetup& rs, int j, int i0, int i1, const float* at, const float* dx) {
    using M = SpanMath<N>;
    using F = typename M::F;
    using I = typename M::I;
    using U = typename M::U;
    Pixel* prow = rs.pixels + static_cast<ptrdiff_t>(j) * rs.stride;
    float* zrow = rs.depth + static_cast<ptrdiff_t>(j) * rs.stride;
    // With a texture the colour is kept divided by 255, ready to multiply the texel's
    // 0..255 channels.
    float base[kAttrCount], slope[kAttrCount];
    for (int k = 0; k < kAttrCount; ++k) {
        const float scale = Textured && k >= kR ? 1.0f / 255.0f : 1.0f;
        base[k] = at[k] * scale;
        slope[k] = dx[k] * scale;
    }
    auto value = [&](int k, F t) { return base[k] + t * slope[k]; };
    // What the passes find for each group of a stretch: the lanes drawn, the texel
    // positions and weights, then the filtered texels.
    struct Group {
        I live, tu, tv, fu, fv;
        U rb, ag;
    };
    constexpr int stretch = 256;
    Group groups[stretch / N];
    I drawn{};  // minus the number of pixels drawn, per lane
    for (int s0 = i0; s0 <= i1; s0 += stretch) {
        const int s1 = std::min(i1, s0 + stretch - 1);
        const int count = (s1 - s0) / N + 1;
        // Short groups still read and write N pixels while the row has them: the pixels
        // past the span are written back unchanged.
        auto place = [&](int g, int& i, int& n, int& reach, F& t) {
            i = s0 + g * N;
            n = std::min(N, s1 - i + 1);
            reach = i + N <= rs.stride ? N : n;
            t = static_cast<float>(i - i0) + Lanes<N>::index;
        };
        int i, n, reach;
        F t;
        for (int g = 0; g < count; ++g) {
            place(g, i, n, reach, t);
            Group& group = groups[g];
            group.live = Lanes<N>::index < static_cast<float>(n);
            if constexpr (DepthTest) group.live &= value(kZ, t) <= M::template load<F>(zrow + i, reach);
            if constexpr (Textured) {
                if (!M::anyLane(group.live)) continue;
                const F q = value(kQ, t);
                const F w = 1.0f / (q > 1e-30f ? q : F{} + 1e-30f);
                M::texelPositions(value(kUQ, t) * w, rs.texW, group.tu, group.fu);
                M::texelPositions(value(kVQ, t) * w, rs.texH, group.tv, group.fv);
            }
        }
        if constexpr (Textured) {
            for (int g = 0; g < count; ++g) {
                Group& group = groups[g];
                if (M::anyLane(group.live)) M::filter(rs, group.tu, group.tv, group.fu, group.fv, group.rb, group.ag);
            }
        }
        for (int g = 0; g < count; ++g) {
            const Group& group = groups[g];
            const I live = group.live;
            if (!M::anyLane(live)) continue;
            place(g, i, n, reach, t);
            F sr = value(kR, t), sg = value(kG, t), sb = value(kB, t), sa = value(kA, t);
            if constexpr (Textured) {
                sr *= __builtin_convertvector(reinterpret_cast<I>(group.rb >> 16), F);
                sb *= __builtin_convertvector(reinterpret_cast<I>(group.rb & 0xFFu), F);
                sg *= __builtin_convertvector(reinterpret_cast<I>(group.ag & 0xFFu), F);
                sa *= __builtin_convertvector(reinterpret_cast<I>(group.ag >> 16), F);
            }
            // Colour and alpha are within 0..1 here: vertex colours are clamped, and
            // inside a triangle the interpolated values stay between the vertices'. Each
            // channel goes to its nearest 565 level: x 31 (or 63) + 0.5, truncated;
            // blending works on that scale directly, the destination's levels weighted
            // by 1 - alpha.
            const I dst = M::loadPixels(prow + i, reach);
            F r5f, g6f, b5f;
            if constexpr (Blend) {
                const F ia = 1.0f - sa;
                r5f = sr * (sa * 31.0f) + __builtin_convertvector((dst >> 11) & 31, F) * ia;
                g6f = sg * (sa * 63.0f) + __builtin_convertvector((dst >> 5) & 63, F) * ia;
                b5f = sb * (sa * 31.0f) + __builtin_convertvector(dst & 31, F) * ia;
            } else {
                r5f = sr * 31.0f;
                g6f = sg * 63.0f;
                b5f = sb * 31.0f;
            }
            const I r5 = __builtin_convertvector(r5f + 0.5f, I);
            const I g6 = __builtin_convertvector(g6f + 0.5f, I);
            const I b5 = __builtin_convertvector(b5f + 0.5f, I);
            const I out = (r5 << 11) | (g6 << 5) | b5;
            M::storePixels(prow + i, live ? out : dst, reach);
            if constexpr (DepthTest && DepthWrite) {
                const F zb = M::template load<F>(zrow + i, reach);
                M::template store<F>(zrow + i, live ? value(kZ, t) : zb, reach);
            }
            drawn += live;
        }
    }
    int64_t total = 0;
    for (int k = 0; k < N; ++k) total -= drawn[k];
    return static_cast<uint64_t>(total);
}

template <int N, bool T, bool B>
SpanFn pickDepth(bool test, bool write) {
    if (!test) return &drawSpan<N, T, B, false, false>;
    return write ? &drawSpan<N, T, B, true, true> : &drawSpan<N, T, B, true, false>;
}

template <int N>
SpanFn pickSpanOfWidth(bool textured, bool blend, bool test, bool write) {
    if (textured) return blend ? pickDepth<N, true, true>(test, write) : pickDepth<N, true, false>(test, write);
    return blend ? pickDepth<N, false, true>(test, write) : pickDepth<N, false, false>(test, write);
}

}  // namespace
}  // namespace kv::soft3d

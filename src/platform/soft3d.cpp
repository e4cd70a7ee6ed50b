#include "platform/soft3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

// Sub-pixel precision of snapped vertex positions: 1/16 pixel.
constexpr int subBits = 4;
constexpr int64_t subScale = int64_t{1} << subBits;
constexpr float subScaleF = static_cast<float>(subScale);
constexpr int64_t subHalf = subScale / 2;

// Triangles are clipped in x and y only where they leave a band four times the size of
// the viewport (in normalised coordinates); the scissor to the viewport does the rest.
// This keeps most off-screen overlap away from the clipper and bounds snapped positions.
constexpr float guardBand = 4.0f;
// w is kept above this, so a projection without a near plane cannot divide by zero.
constexpr float minW = 1e-5f;

constexpr int clipPlaneCount = 7;

int64_t floorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}
int64_t ceilDiv(int64_t n, int64_t d) {
    return -floorDiv(-n, d);
}

float clamp01(float x) {
    return std::min(1.0f, std::max(0.0f, x));
}

// Floor of a float known to be well inside the int range.
[[gnu::always_inline]] inline int floorToInt(float x) {
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}

// Texture coordinates are handled in 1/256 texel: a coordinate u on an axis of `size`
// texels becomes s = u x size x 256 - 128, so that s = 0 is the centre of texel 0 and
// s / 256 counts texel centres from there.
constexpr float texelFraction = 256.0f;

// One texture axis: its size, and size - 1 when that is a power of two (else -1).
struct TexAxis {
    int size;
    int mask;
};

TexAxis texAxis(int size) {
    return TexAxis{size, (size & (size - 1)) == 0 ? size - 1 : -1};
}

// The texel at or before the scaled coordinate s, with wrap-around, and the weight of
// its right-hand (or lower) neighbour in 1/256.
struct TexelPos {
    int i;
    uint32_t f;
};

[[gnu::always_inline]] inline TexelPos texelPos(float s, TexAxis a) {
    // Not-a-number and coordinates beyond the int range read texel 0 instead of
    // reaching an out-of-range conversion.
    if (!(s > -1.0e9f && s < 1.0e9f)) s = 0.0f;
    const int x = floorToInt(s);
    int i = x >> 8;  // floor division by 256, also below zero
    if (a.mask >= 0) {
        i &= a.mask;
    } else {
        i %= a.size;
        if (i < 0) i += a.size;
    }
    return TexelPos{i, static_cast<uint32_t>(x & 255)};
}

// Bilinear blend of four 0xAARRGGBB texels with weights fu, fv in 1/256, rounded to 8
// bits a channel. The four weights add up to exactly 256; red and blue, then alpha and
// green, are worked two at a time in the halves of a 32-bit word (at most
// 255 x 256 + 128 per half, so the halves never spill into each other).
[[gnu::always_inline]] inline uint32_t bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fu,
                                                uint32_t fv) {
    const uint32_t w11 = (fu * fv) >> 8, w10 = fu - w11, w01 = fv - w11, w00 = 256u - fu - fv + w11;
    constexpr uint32_t m = 0x00FF00FFu, half = 0x00800080u;
    const uint32_t rb = (t00 & m) * w00 + (t10 & m) * w10 + (t01 & m) * w01 + (t11 & m) * w11 + half;
    const uint32_t ag =
        ((t00 >> 8) & m) * w00 + ((t10 >> 8) & m) * w10 + ((t01 >> 8) & m) * w01 + ((t11 >> 8) & m) * w11 + half;
    return ((rb >> 8) & m) | (ag & ~m);
}

// Bilinear sample with wrap-around addressing at scaled coordinates (su, sv), as
// 0xAARRGGBB, from texels stored as Texture::data() describes.
[[gnu::always_inline]] inline uint32_t sampleTexels(const uint32_t* texels, int stride, TexAxis w, TexAxis h, float su,
                                                    float sv) {
    const TexelPos x = texelPos(su, w), y = texelPos(sv, h);
    const uint32_t* t = texels + static_cast<ptrdiff_t>(y.i) * stride + x.i;
    return bilinear(t[0], t[1], t[stride], t[stride + 1], x.f, y.f);
}

constexpr float inv255 = 1.0f / 255.0f;

template <typename CV>
float planeDistance(const CV& p, int plane) {
    switch (plane) {
        case 0: return p.w - minW;
        case 1: return p.z;                     // near: depth 0
        case 2: return p.w - p.z;               // far: depth 1
        case 3: return guardBand * p.w + p.x;   // left
        case 4: return guardBand * p.w - p.x;   // right
        case 5: return guardBand * p.w + p.y;   // bottom
        default: return guardBand * p.w - p.y;  // top
    }
}

template <typename CV>
unsigned outcode(const CV& p) {
    unsigned code = 0;
    for (int i = 0; i < clipPlaneCount; ++i) {
        if (planeDistance(p, i) < 0.0f) code |= 1u << i;
    }
    return code;
}

template <typename CV>
CV lerp(const CV& a, const CV& b, float t) {
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    return CV{l(a.x, b.x), l(a.y, b.y), l(a.z, b.z), l(a.w, b.w), l(a.r, b.r),
              l(a.g, b.g), l(a.b, b.b), l(a.a, b.a), l(a.u, b.u), l(a.v, b.v)};
}

// A vertex ready for rasterizing: snapped position in 1/16 pixels and the values to
// interpolate.
struct SV {
    int64_t X, Y;
    float attr[8];  // depth, 1/w, u/w, v/w, r, g, b, a
};

enum Attr { kZ, kQ, kUQ, kVQ, kR, kG, kB, kA, kAttrCount };

struct RasterSetup {
    Pixel* pixels;
    float* depth;
    int stride;              // in pixels, for colour and depth alike
    const uint32_t* texels;  // as Texture::data()
    int texStride;
    TexAxis texW, texH;
};

// The pixel loop works on four neighbouring pixels at a time with the compiler's
// portable vector types (plain SSE2 on x86-64, NEON on ARM); the texel fetches are the
// only per-pixel steps.
using f4 = float __attribute__((vector_size(16)));
using i4 = int32_t __attribute__((vector_size(16)));
using u4 = uint32_t __attribute__((vector_size(16)));
using u16x8 = uint16_t __attribute__((vector_size(16)));
using u16x4 = uint16_t __attribute__((vector_size(8)));
using u64x2 = uint64_t __attribute__((vector_size(16)));

constexpr i4 laneIndex{0, 1, 2, 3};
constexpr f4 laneOffset{0, 1, 2, 3};

inline f4 loadFloats(const float* p, int n) {
    f4 v{};
    if (n == 4) {
        std::memcpy(&v, p, sizeof v);
    } else {
        for (int k = 0; k < n; ++k) v[k] = p[k];
    }
    return v;
}

inline void storeFloats(float* p, f4 v, int n) {
    if (n == 4) {
        std::memcpy(p, &v, sizeof v);
    } else {
        for (int k = 0; k < n; ++k) p[k] = v[k];
    }
}

inline i4 loadPixels(const Pixel* p, int n) {
    u16x4 v{};
    if (n == 4) {
        std::memcpy(&v, p, sizeof v);
    } else {
        for (int k = 0; k < n; ++k) v[k] = p[k];
    }
    return __builtin_convertvector(v, i4);
}

inline void storePixels(Pixel* p, i4 v, int n) {
    const u16x4 w = __builtin_convertvector(v, u16x4);
    if (n == 4) {
        std::memcpy(p, &w, sizeof w);
    } else {
        for (int k = 0; k < n; ++k) p[k] = w[k];
    }
}

inline bool anyLane(i4 m) {
    const u64x2 h = reinterpret_cast<u64x2>(m);
    return (h[0] | h[1]) != 0;
}

// Floor to int of four floats known to be inside the int range.
inline i4 floorToInt(f4 v) {
    const i4 t = __builtin_convertvector(v, i4);      // toward zero
    return t + (__builtin_convertvector(t, f4) > v);  // a true lane is -1
}

// texelPos for four scaled coordinates.
inline void texelPositions(f4 s, TexAxis a, i4& i, i4& f) {
    s = (s > -1.0e9f && s < 1.0e9f) ? s : f4{};
    const i4 x = floorToInt(s);
    i = x >> 8;
    f = x & 255;
    if (a.mask >= 0) {
        i &= a.mask;
    } else {
        for (int k = 0; k < 4; ++k) {
            i[k] %= a.size;
            if (i[k] < 0) i[k] += a.size;
        }
    }
}

// The 2 x 2 texel blocks whose top-left texels sit at `offsets`: t00 and t10 are the
// top-left and top-right texels of the four blocks, t01 and t11 the lower ones. Each
// block row is one 8-byte load.
inline void gatherBlocks(const uint32_t* texels, int stride, i4 o, u4& t00, u4& t10, u4& t01, u4& t11) {
    uint64_t top[4], bottom[4];
    for (int k = 0; k < 4; ++k) {
        std::memcpy(&top[k], texels + o[k], 8);
        std::memcpy(&bottom[k], texels + o[k] + stride, 8);
    }
    const u4 top01 = reinterpret_cast<u4>(u64x2{top[0], top[1]}), top23 = reinterpret_cast<u4>(u64x2{top[2], top[3]});
    const u4 bot01 = reinterpret_cast<u4>(u64x2{bottom[0], bottom[1]});
    const u4 bot23 = reinterpret_cast<u4>(u64x2{bottom[2], bottom[3]});
    constexpr u4 firsts{0, 2, 4, 6}, seconds{1, 3, 5, 7};
    t00 = __builtin_shuffle(top01, top23, firsts);
    t10 = __builtin_shuffle(top01, top23, seconds);
    t01 = __builtin_shuffle(bot01, bot23, firsts);
    t11 = __builtin_shuffle(bot01, bot23, seconds);
}

// Weight w (0..256) in both 16-bit halves of each lane.
inline u16x8 halves(i4 w) {
    const u4 u = reinterpret_cast<u4>(w);
    return reinterpret_cast<u16x8>(u | (u << 16));
}

// Draws the pixels i0 .. i1 of row j; the values to interpolate start at `at` (at pixel
// i0) and change by `dx` per pixel.
template <bool Textured, bool Blend, bool DepthTest, bool DepthWrite>
uint64_t drawSpan(const RasterSetup& rs, int j, int i0, int i1, const float at[kAttrCount],
                  const float dx[kAttrCount]) {
    Pixel* prow = rs.pixels + static_cast<ptrdiff_t>(j) * rs.stride;
    float* zrow = rs.depth + static_cast<ptrdiff_t>(j) * rs.stride;
    // Values at the four pixels of the current group and their change per group.
    // With a texture the colour is kept divided by 255, ready to multiply the texel's
    // 0..255 channels.
    auto start = [&](int k) {
        const float scale = Textured && k >= kR ? 1.0f / 255.0f : 1.0f;
        return (at[k] + laneOffset * dx[k]) * scale;
    };
    auto step = [&](int k) {
        const float scale = Textured && k >= kR ? 1.0f / 255.0f : 1.0f;
        return f4{} + 4.0f * dx[k] * scale;
    };
    f4 z = start(kZ), q = start(kQ), uq = start(kUQ), vq = start(kVQ);
    f4 r = start(kR), g = start(kG), b = start(kB), a = start(kA);
    const f4 dz = step(kZ), dq = step(kQ), duq = step(kUQ), dvq = step(kVQ);
    const f4 dr = step(kR), dg = step(kG), db = step(kB), da = step(kA);
    i4 liveCount{};  // minus the number of pixels drawn, per lane
    for (int i = i0; i <= i1; i += 4) {
        const int n = std::min(4, i1 - i + 1);
        // Short groups still read and write four pixels while the row has them: the
        // pixels past the span are written back unchanged.
        const int reach = i + 4 <= rs.stride ? 4 : n;
        i4 live = n == 4 ? ~i4{} : laneIndex < n;
        f4 zb{};
        if constexpr (DepthTest) {
            zb = loadFloats(zrow + i, reach);
            live &= z <= zb;
        }
        if (anyLane(live)) {
            f4 sr = r, sg = g, sb = b, sa = a;
            if constexpr (Textured) {
                const f4 w = 1.0f / (q > 1e-30f ? q : f4{} + 1e-30f);
                i4 tu, fu, tv, fv;
                texelPositions(uq * w, rs.texW, tu, fu);
                texelPositions(vq * w, rs.texH, tv, fv);
                u4 t00, t10, t01, t11;
                gatherBlocks(rs.texels, rs.texStride, tv * rs.texStride + tu, t00, t10, t01, t11);
                // Bilinear weights in 1/256 adding up to 256, then red/blue and
                // alpha/green in 16-bit halves, exactly as `bilinear` does for one texel.
                // fu and fv are below 256, so their product fits the low 16-bit half.
                const i4 fuv = reinterpret_cast<i4>(reinterpret_cast<u16x8>(fu) * reinterpret_cast<u16x8>(fv));
                const i4 w11 = fuv >> 8, w10 = fu - w11, w01 = fv - w11, w00 = 256 - fu - fv + w11;
                const u16x8 h00 = halves(w00), h10 = halves(w10), h01 = halves(w01), h11 = halves(w11);
                constexpr u4 m{0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
                auto lo = [&](u4 t) { return reinterpret_cast<u16x8>(t & m); };
                auto hi = [&](u4 t) { return reinterpret_cast<u16x8>((t >> 8) & m); };
                const u16x8 rb = (lo(t00) * h00 + lo(t10) * h10 + lo(t01) * h01 + lo(t11) * h11 + 0x80) >> 8;
                const u16x8 ag = (hi(t00) * h00 + hi(t10) * h10 + hi(t01) * h01 + hi(t11) * h11 + 0x80) >> 8;
                const u4 rb32 = reinterpret_cast<u4>(rb), ag32 = reinterpret_cast<u4>(ag);
                sr *= __builtin_convertvector(reinterpret_cast<i4>(rb32 >> 16), f4);
                sb *= __builtin_convertvector(reinterpret_cast<i4>(rb32 & 0xFFu), f4);
                sg *= __builtin_convertvector(reinterpret_cast<i4>(ag32 & 0xFFu), f4);
                sa *= __builtin_convertvector(reinterpret_cast<i4>(ag32 >> 16), f4);
            }
            // Colour and alpha are within 0..1 here: vertex colours are clamped, and
            // inside a triangle the interpolated values stay between the vertices'.
            // Each channel goes to its nearest 565 level: x 31 (or 63) + 0.5, truncated;
            // blending works on that scale directly, the destination's levels weighted
            // by 1 - alpha.
            const i4 dst = loadPixels(prow + i, reach);
            f4 r5f, g6f, b5f;
            if constexpr (Blend) {
                const f4 ia = 1.0f - sa;
                r5f = sr * (sa * 31.0f) + __builtin_convertvector((dst >> 11) & 31, f4) * ia;
                g6f = sg * (sa * 63.0f) + __builtin_convertvector((dst >> 5) & 63, f4) * ia;
                b5f = sb * (sa * 31.0f) + __builtin_convertvector(dst & 31, f4) * ia;
            } else {
                r5f = sr * 31.0f;
                g6f = sg * 63.0f;
                b5f = sb * 31.0f;
            }
            const i4 r5 = __builtin_convertvector(r5f + 0.5f, i4);
            const i4 g6 = __builtin_convertvector(g6f + 0.5f, i4);
            const i4 b5 = __builtin_convertvector(b5f + 0.5f, i4);
            const i4 out = (r5 << 11) | (g6 << 5) | b5;
            storePixels(prow + i, live ? out : dst, reach);
            if constexpr (DepthTest && DepthWrite) storeFloats(zrow + i, live ? z : zb, reach);
            liveCount += live;
        }
        if constexpr (DepthTest) z += dz;
        if constexpr (Textured) {
            q += dq;
            uq += duq;
            vq += dvq;
        }
        r += dr;
        g += dg;
        b += db;
        a += da;
    }
    return static_cast<uint64_t>(-(liveCount[0] + liveCount[1] + liveCount[2] + liveCount[3]));
}

using SpanFn = uint64_t (*)(const RasterSetup&, int, int, int, const float*, const float*);

template <bool T, bool B>
SpanFn pickDepth(bool test, bool write) {
    if (!test) return &drawSpan<T, B, false, false>;
    return write ? &drawSpan<T, B, true, true> : &drawSpan<T, B, true, false>;
}

SpanFn pickSpan(bool textured, bool blend, bool test, bool write) {
    if (textured) return blend ? pickDepth<true, true>(test, write) : pickDepth<true, false>(test, write);
    return blend ? pickDepth<false, true>(test, write) : pickDepth<false, false>(test, write);
}

// Inverse transpose of the upper 3 x 3 of m: takes normals through the transform so
// they stay perpendicular to the transformed surface.
Matrix4 normalMatrixOf(const Matrix4& m) {
    const auto& a = m.m;
    // Cofactors of the 3 x 3 block.
    Matrix4 c;
    c.m[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    c.m[0][1] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    c.m[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    c.m[1][0] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    c.m[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    c.m[1][2] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    c.m[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    c.m[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    c.m[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const float det = a[0][0] * c.m[0][0] + a[0][1] * c.m[0][1] + a[0][2] * c.m[0][2];
    // (M^-1)^T = cofactors / det. A singular block keeps the cofactors as they are.
    const float k = std::fabs(det) > 1e-30f ? 1.0f / det : 1.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c.m[i][j] *= k;
    c.m[3][3] = 1.0f;
    return c;
}

}  // namespace

// ---- Texture ----

Texture::Texture(int width, int height, uint32_t argb) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    texels_.assign(static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1), argb);
}

void Texture::set(int x, int y, uint32_t argb) {
    texels_[index(x, y)] = argb;
    // Keep the wrap-around copies (last column, last row) in step.
    if (x == 0) texels_[index(width_, y)] = argb;
    if (y == 0) texels_[index(x, height_)] = argb;
    if (x == 0 && y == 0) texels_[index(width_, height_)] = argb;
}

Texture Texture::fromSurface(const Surface& s, uint8_t alpha) {
    Texture t(s.width(), s.height());
    for (int y = 0; y < t.height_; ++y) {
        for (int x = 0; x < t.width_; ++x) {
            const Rgb8 c = toRgb8(s.at(x, y));
            t.set(x, y, (uint32_t{alpha} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        }
    }
    return t;
}

Colour4 Texture::sample(float u, float v) const {
    if (empty()) return Colour4{1, 1, 1, 1};
    // Whole turns change nothing; taking them off keeps the scaled value small.
    if (u > -1.0e6f && u < 1.0e6f) u -= std::floor(u);
    if (v > -1.0e6f && v < 1.0e6f) v -= std::floor(v);
    const float su = u * static_cast<float>(width_) * texelFraction - 128.0f;
    const float sv = v * static_cast<float>(height_) * texelFraction - 128.0f;
    const uint32_t t = sampleTexels(texels_.data(), stride(), texAxis(width_), texAxis(height_), su, sv);
    return Colour4{static_cast<float>((t >> 16) & 255u) * inv255, static_cast<float>((t >> 8) & 255u) * inv255,
                   static_cast<float>(t & 255u) * inv255, static_cast<float>(t >> 24) * inv255};
}

// ---- Lighting ----

struct SoftDevice::LightingSetup {
    bool lighting;
    Colour4 base;  // emissive + ambient terms
    float alpha;
    int count;
    Vec3 toLight[maxLights];     // unit vectors toward each enabled light
    Colour4 diffuse[maxLights];  // light diffuse x material diffuse
};

SoftDevice::LightingSetup SoftDevice::lightingSetup() const {
    LightingSetup s{};
    s.lighting = states_.lighting;
    if (!s.lighting) return s;
    const Material& m = material_;
    Colour4 amb = ambientLight_;
    for (int i = 0; i < maxLights; ++i) {
        if (!lightOn_[i]) continue;
        const DirectionalLight& l = lights_[i];
        amb.r += l.ambient.r;
        amb.g += l.ambient.g;
        amb.b += l.ambient.b;
        s.toLight[s.count] = normalize(-l.direction);
        s.diffuse[s.count] =
            Colour4{l.diffuse.r * m.diffuse.r, l.diffuse.g * m.diffuse.g, l.diffuse.b * m.diffuse.b, 0};
        ++s.count;
    }
    s.base = Colour4{m.emissive.r + m.ambient.r * amb.r, m.emissive.g + m.ambient.g * amb.g,
                     m.emissive.b + m.ambient.b * amb.b, 0};
    s.alpha = clamp01(m.diffuse.a);
    return s;
}

Colour4 SoftDevice::shade(const LightingSetup& s, const Matrix4& normalMatrix, bool normalize, const Vertex3D& v) {
    if (!s.lighting) return Colour4{1, 1, 1, 1};
    Vec3 n = transformDirection(Vec3{v.nx, v.ny, v.nz}, normalMatrix);
    if (normalize) n = kv::normalize(n);
    Colour4 c = s.base;
    for (int i = 0; i < s.count; ++i) {
        const float k = dot(n, s.toLight[i]);
        if (k <= 0.0f) continue;
        c.r += k * s.diffuse[i].r;
        c.g += k * s.diffuse[i].g;
        c.b += k * s.diffuse[i].b;
    }
    return Colour4{clamp01(c.r), clamp01(c.g), clamp01(c.b), s.alpha};
}

Colour4 SoftDevice::lightVertex(const Vertex3D& v) const {
    return shade(lightingSetup(), normalMatrix_, states_.normalizeNormals, v);
}

// ---- Device state ----

SoftDevice::SoftDevice(Surface& target) : target_(&target) {
    depth_.assign(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()), 1.0f);
    viewport_ = Viewport{0, 0, target.width(), target.height(), 0.0f, 1.0f};
}

void SoftDevice::setRenderTarget(Surface& target) {
    const bool sameSize = target.width() == target_->width() && target.height() == target_->height();
    target_ = &target;
    if (!sameSize) {
        depth_.assign(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()), 1.0f);
    }
}

void SoftDevice::setTransform(TransformSlot slot, const Matrix4& m) {
    switch (slot) {
        case TransformSlot::World: world_ = m; break;
        case TransformSlot::View: view_ = m; break;
        case TransformSlot::Projection: projection_ = m; break;
    }
    worldViewProjection_ = world_ * view_ * projection_;
    normalMatrix_ = normalMatrixOf(world_);
}

const Matrix4& SoftDevice::transform(TransformSlot slot) const {
    switch (slot) {
        case TransformSlot::World: return world_;
        case TransformSlot::View: return view_;
        default: return projection_;
    }
}

void SoftDevice::setLight(int index, const DirectionalLight& light) {
    if (index >= 0 && index < maxLights) lights_[index] = light;
}

void SoftDevice::enableLight(int index, bool on) {
    if (index >= 0 && index < maxLights) lightOn_[index] = on;
}

bool SoftDevice::lightEnabled(int index) const {
    return index >= 0 && index < maxLights && lightOn_[index];
}

Rect SoftDevice::scissor() const {
    const Rect vp{viewport_.x, viewport_.y, viewport_.x + std::max(viewport_.width, 0),
                  viewport_.y + std::max(viewport_.height, 0)};
    return intersection(vp, target_->bounds());
}

void SoftDevice::clear(Pixel colour, float depth) {
    clearTarget(colour);
    clearDepth(depth);
}

namespace {

// Fills n values from p on with `value`, sixteen bytes at a time where it can.
template <typename T>
void fillRow(T* p, int n, T value) {
    constexpr int lanes = static_cast<int>(16 / sizeof(T));
    T pattern[lanes];
    for (int k = 0; k < lanes; ++k) pattern[k] = value;
    int i = 0;
    for (; i + lanes <= n; i += lanes) std::memcpy(p + i, pattern, sizeof pattern);
    for (; i < n; ++i) p[i] = value;
}

}  // namespace

void SoftDevice::clearTarget(Pixel colour) {
    const Rect r = scissor();
    for (int y = r.top; y < r.bottom; ++y) fillRow(target_->row(y) + r.left, r.width(), colour);
}

void SoftDevice::clearDepth(float depth) {
    const Rect r = scissor();
    const size_t stride = static_cast<size_t>(target_->width());
    for (int y = r.top; y < r.bottom; ++y) {
        fillRow(depth_.data() + static_cast<size_t>(y) * stride + r.left, r.width(), depth);
    }
}

// ---- Drawing ----

void SoftDevice::draw(Primitive kind, std::span<const Vertex3D> vertices) {
    if (vertices.size() < 3) return;
    // Every vertex is transformed and lit once, also where a strip shares it.
    const LightingSetup light = lightingSetup();
    transformed_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex3D& v = vertices[i];
        const Vec4 p = transformPoint(Vec3{v.x, v.y, v.z}, worldViewProjection_);
        const Colour4 c = shade(light, normalMatrix_, states_.normalizeNormals, v);
        transformed_[i] = ClipVertex{p.x, p.y, p.z, p.w, c.r, c.g, c.b, c.a, v.u, v.v};
    }
    const ClipVertex* t = transformed_.data();
    if (kind == Primitive::TriangleList) {
        for (size_t i = 0; i + 2 < vertices.size(); i += 3) drawTriangle(t[i], t[i + 1], t[i + 2]);
    } else {
        // Strip triangles alternate their winding; without culling only coverage
        // matters, so the vertex order is kept as it comes.
        for (size_t i = 0; i + 2 < vertices.size(); ++i) drawTriangle(t[i], t[i + 1], t[i + 2]);
    }
}

void SoftDevice::drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    using CV = ClipVertex;
    ++counters_.trianglesSubmitted;
    const CV in[3] = {a, b, c};
    for (const CV& p : in) {
        // A vertex with a non-finite coordinate makes the whole triangle meaningless.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w)) return;
    }
    const unsigned oc0 = outcode(in[0]), oc1 = outcode(in[1]), oc2 = outcode(in[2]);
    if (oc0 & oc1 & oc2) return;  // wholly outside one plane
    if ((oc0 | oc1 | oc2) == 0) {
        rasterize(a, b, c);
        return;
    }
    ++counters_.trianglesClipped;
    // Cut the polygon by each plane it crosses. A new point is always interpolated from
    // the inside end of the edge toward the outside end, so an edge shared by two
    // triangles is cut at exactly the same point in both.
    std::array<CV, 3 + clipPlaneCount + 2> poly{}, next{};
    int n = 3;
    std::copy(std::begin(in), std::end(in), poly.begin());
    const unsigned crossed = oc0 | oc1 | oc2;
    for (int plane = 0; plane < clipPlaneCount && n >= 3; ++plane) {
        if (!(crossed & (1u << plane))) continue;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const CV& p = poly[static_cast<size_t>(i)];
            const CV& q = poly[static_cast<size_t>((i + 1) % n)];
            const float dp = planeDistance(p, plane), dq = planeDistance(q, plane);
            const bool pin = dp >= 0.0f, qin = dq >= 0.0f;
            if (pin) next[static_cast<size_t>(m++)] = p;
            if (pin != qin) {
                next[static_cast<size_t>(m++)] = pin ? lerp(p, q, dp / (dp - dq)) : lerp(q, p, dq / (dq - dp));
            }
        }
        poly = next;
        n = m;
    }
    for (int i = 1; i + 1 < n; ++i) rasterize(poly[0], poly[static_cast<size_t>(i)], poly[static_cast<size_t>(i + 1)]);
}

void SoftDevice::rasterize(const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2) {
    const Rect sc = scissor();
    if (sc.empty()) return;
    const float halfW = static_cast<float>(viewport_.width) * 0.5f;
    const float halfH = static_cast<float>(viewport_.height) * 0.5f;
    const float zScale = viewport_.maxZ - viewport_.minZ;

    // Texture coordinates go over as u x width x 256 - 128 (see texelFraction), less
    // the whole turns of the first vertex: wrapping makes that shift invisible and it
    // keeps the numbers small on triangles far out in texture space.
    const bool textured = texture_ != nullptr && !texture_->empty();
    float uScale = 0, vScale = 0, uShift = 0, vShift = 0;
    if (textured) {
        uScale = static_cast<float>(texture_->width()) * texelFraction;
        vScale = static_cast<float>(texture_->height()) * texelFraction;
        if (p0.u > -1.0e6f && p0.u < 1.0e6f) uShift = std::floor(p0.u);
        if (p0.v > -1.0e6f && p0.v < 1.0e6f) vShift = std::floor(p0.v);
    }

    SV v[3];
    const ClipVertex* src[3] = {&p0, &p1, &p2};
    for (int k = 0; k < 3; ++k) {
        const ClipVertex& p = *src[k];
        const float q = 1.0f / p.w;
        const float sx = static_cast<float>(viewport_.x) + (1.0f + p.x * q) * halfW;
        const float sy = static_cast<float>(viewport_.y) + (1.0f - p.y * q) * halfH;
        v[k].X = std::llround(sx * subScaleF);
        v[k].Y = std::llround(sy * subScaleF);
        v[k].attr[kZ] = viewport_.minZ + p.z * q * zScale;
        v[k].attr[kQ] = q;
        v[k].attr[kUQ] = ((p.u - uShift) * uScale - 128.0f) * q;
        v[k].attr[kVQ] = ((p.v - vShift) * vScale - 128.0f) * q;
        v[k].attr[kR] = p.r;
        v[k].attr[kG] = p.g;
        v[k].attr[kB] = p.b;
        v[k].attr[kA] = p.a;
    }
    int64_t area = (v[1].X - v[0].X) * (v[2].Y - v[0].Y) - (v[2].X - v[0].X) * (v[1].Y - v[0].Y);
    if (area == 0) return;
    if (area < 0) {
        // Make every triangle turn the same way so "inside" is one sign of the edge
        // functions; with no culling both windings are drawn.
        std::swap(v[1], v[2]);
        area = -area;
    }

    // Pixel rows and columns whose centres (16 i + 8 in sub-pixels) can be covered.
    const int64_t minX = std::min({v[0].X, v[1].X, v[2].X}), maxX = std::max({v[0].X, v[1].X, v[2].X});
    const int64_t minY = std::min({v[0].Y, v[1].Y, v[2].Y}), maxY = std::max({v[0].Y, v[1].Y, v[2].Y});
    const int64_t iLo = std::max<int64_t>(ceilDiv(minX - subHalf, subScale), sc.left);
    const int64_t iHi = std::min<int64_t>(floorDiv(maxX - subHalf, subScale), sc.right - 1);
    const int64_t jLo = std::max<int64_t>(ceilDiv(minY - subHalf, subScale), sc.top);
    const int64_t jHi = std::min<int64_t>(floorDiv(maxY - subHalf, subScale), sc.bottom - 1);
    if (iLo > iHi || jLo > jHi) return;

    // Edge functions E(i, j) = ea i + eb j + ec at pixel (i, j), non-negative inside.
    // For the edge from p to q: E = (qx - px)(y - py) - (qy - py)(x - px) at the pixel's
    // centre. A centre exactly on an edge (E = 0) counts only for top and left edges,
    // done by lowering the others by one unit.
    int64_t ea[3], eb[3], ec[3];
    for (int k = 0; k < 3; ++k) {
        const SV& p = v[k];
        const SV& q = v[(k + 1) % 3];
        const int64_t dx = q.X - p.X, dy = q.Y - p.Y;
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        ea[k] = -dy * subScale;
        eb[k] = dx * subScale;
        ec[k] = dx * (subHalf - p.Y) - dy * (subHalf - p.X) + (topLeft ? 0 : -1);
    }

    // Attribute planes over pixel coordinates: value = value at vertex 0
    //   + gx (x - x0) + gy (y - y0), with (x0, y0) the snapped position of vertex 0.
    const double x0 = static_cast<double>(v[0].X) / subScale, y0 = static_cast<double>(v[0].Y) / subScale;
    const double x1 = static_cast<double>(v[1].X) / subScale - x0, y1 = static_cast<double>(v[1].Y) / subScale - y0;
    const double x2 = static_cast<double>(v[2].X) / subScale - x0, y2 = static_cast<double>(v[2].Y) / subScale - y0;
    const double det = x1 * y2 - x2 * y1;
    // The eight values as two groups of four, so a row's start values take a few
    // vector operations.
    float ddx[kAttrCount], ddy[kAttrCount];
    for (int k = 0; k < kAttrCount; ++k) {
        const double f0 = v[0].attr[k];
        const double f1 = v[1].attr[k] - f0, f2 = v[2].attr[k] - f0;
        ddx[k] = static_cast<float>((f1 * y2 - f2 * y1) / det);
        ddy[k] = static_cast<float>((f2 * x1 - f1 * x2) / det);
    }
    f4 base[2], gradX[2], gradY[2];
    std::memcpy(base, v[0].attr, sizeof base);
    std::memcpy(gradX, ddx, sizeof gradX);
    std::memcpy(gradY, ddy, sizeof gradY);

    RasterSetup rs{target_->pixels().data(),
                   depth_.data(),
                   target_->width(),
                   textured ? texture_->data() : nullptr,
                   textured ? texture_->stride() : 0,
                   texAxis(textured ? texture_->width() : 1),
                   texAxis(textured ? texture_->height() : 1)};
    const SpanFn span = pickSpan(textured, states_.alphaBlend, states_.depthTest, states_.depthWrite);

    uint64_t written = 0;
    // Per row, each edge bounds the span on one side: E(i) = ea i + f >= 0 gives
    // i >= -f / ea for ea > 0 and i <= -f / ea for ea < 0. The quotient is estimated in
    // floating point (off by at most one) and then settled exactly with the integer edge
    // function, so no pixel depends on rounding.
    double inv[3];
    for (int k = 0; k < 3; ++k) inv[k] = ea[k] != 0 ? 1.0 / static_cast<double>(ea[k]) : 0.0;
    // Truncation toward zero is off by at most one more; the settling loops take it.
    auto estimate = [](double x, int64_t lo, int64_t hi) {
        return static_cast<int64_t>(std::clamp(x, static_cast<double>(lo), static_cast<double>(hi)));
    };
    for (int64_t j = jLo; j <= jHi; ++j) {
        int64_t lo = iLo, hi = iHi;
        for (int k = 0; k < 3 && lo <= hi; ++k) {
            const int64_t f = eb[k] * j + ec[k];  // E at column 0 of this row
            const int64_t a = ea[k];
            if (a == 0) {
                if (f < 0) hi = lo - 1;
                continue;
            }
            const double x = -static_cast<double>(f) * inv[k];
            if (a > 0) {
                // First column inside, searched within lo .. hi + 1.
                int64_t c = estimate(x, lo, hi + 1);
                while (c <= hi && a * c + f < 0) ++c;
                while (c > lo && a * (c - 1) + f >= 0) --c;
                lo = c;
            } else {
                // Last column inside, searched within lo - 1 .. hi.
                int64_t c = estimate(x, lo - 1, hi);
                while (c >= lo && a * c + f < 0) --c;
                while (c < hi && a * (c + 1) + f >= 0) ++c;
                hi = c;
            }
        }
        if (lo > hi) continue;
        // Values at the first pixel centre of the span, from the plane through vertex 0.
        const float px = static_cast<float>(static_cast<double>(lo) + 0.5 - x0);
        const float py = static_cast<float>(static_cast<double>(j) + 0.5 - y0);
        const f4 start[2] = {base[0] + gradX[0] * px + gradY[0] * py, base[1] + gradX[1] * px + gradY[1] * py};
        float at[kAttrCount];
        std::memcpy(at, start, sizeof at);
        written += span(rs, static_cast<int>(j), static_cast<int>(lo), static_cast<int>(hi), at, ddx);
    }
    counters_.pixelsWritten += written;
}

}  // namespace kv

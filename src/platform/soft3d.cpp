#include "platform/soft3d.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/soft3d_span.h"

namespace kv {

namespace {

using soft3d::kZ, soft3d::kQ, soft3d::kUQ, soft3d::kVQ, soft3d::kR, soft3d::kG, soft3d::kB, soft3d::kA,
    soft3d::kAttrCount, soft3d::TexAxis;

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

// Draws covering less than this many pixels (by their bounding box) stay on one thread:
// handing half of them to the helper would cost more than it saves.
constexpr double splitArea = 32768.0;
// Split draws go by stripes of 2^stripeBits rows.
constexpr int stripeBits = 3;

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
    blocks_.assign(4 * static_cast<size_t>(width) * static_cast<size_t>(height), argb);
}

void Texture::set(int x, int y, uint32_t argb) {
    texels_[index(x, y)] = argb;
    // Keep the wrap-around copies (last column, last row) in step.
    if (x == 0) texels_[index(width_, y)] = argb;
    if (y == 0) texels_[index(x, height_)] = argb;
    if (x == 0 && y == 0) texels_[index(width_, height_)] = argb;
    // The texel is the top-left, top-right, lower-left and lower-right member of the
    // blocks starting at itself, to its left, above it and above-left of it.
    const int left = x == 0 ? width_ - 1 : x - 1, up = y == 0 ? height_ - 1 : y - 1;
    auto block = [this](int bx, int by) {
        return blocks_.data() + 4 * (static_cast<size_t>(by) * static_cast<size_t>(width_) + static_cast<size_t>(bx));
    };
    block(x, y)[0] = argb;
    block(left, y)[1] = argb;
    block(x, up)[2] = argb;
    block(left, up)[3] = argb;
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
    makeDepthBuffer();
    viewport_ = Viewport{0, 0, target.width(), target.height(), 0.0f, 1.0f};
}

void SoftDevice::setRenderTarget(Surface& target) {
    const bool sameSize = target.width() == target_->width() && target.height() == target_->height();
    target_ = &target;
    if (!sameSize) makeDepthBuffer();
}

// A depth buffer of the target's size cleared to 1: all rows stale with 1 to fill them.
void SoftDevice::makeDepthBuffer() {
    depth_.reset(new float[static_cast<size_t>(target_->width()) * static_cast<size_t>(target_->height())]);
    depthFill_ = 1.0f;
    rowGeneration_.assign(static_cast<size_t>(target_->height()), depthGeneration_ - 1);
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
    if (r == target_->bounds()) {
        // The surface fills only what was drawn over since it last was this colour.
        target_->fill(r, colour);
        return;
    }
    Pixel* const pixels = target_->pixelsForDrawing();
    target_->drawnOver(r);
    const int stride = target_->width();
    auto fillRows = [&](int first, int step) {
        for (int y = r.top + first; y < r.bottom; y += step)
            fillRow(pixels + static_cast<ptrdiff_t>(y) * stride + r.left, r.width(), colour);
    };
    if (!sharing() || static_cast<double>(r.width()) * r.height() < splitArea) {
        fillRows(0, 1);
        return;
    }
    // A whole screen is worth sharing: every other row on the helper thread.
    auto even = [&] { fillRows(0, 2); };
    auto odd = [&] { fillRows(1, 2); };
    if (!workers_) workers_ = std::make_unique<WorkerPair>();
    workers_->runBoth(even, odd);
}

void SoftDevice::clearDepth(float depth) {
    const Rect r = scissor();
    if (r == target_->bounds()) {
        // A new picture begins: the one before tells whether draws are worth sharing.
        if (pictureDrawn_) splitPolicy_.pictureDrawn(pictureMilliseconds_);
        pictureMilliseconds_ = 0;
        pictureDrawn_ = false;
        // Every row goes stale at once; each is filled when it is next drawn on (see
        // prepareDepthRow), by the thread that draws it, and rows never drawn cost
        // nothing.
        depthFill_ = depth;
        if (++depthGeneration_ == 0) {  // wrapped round: no row may look current by chance
            std::fill(rowGeneration_.begin(), rowGeneration_.end(), 0u);
            depthGeneration_ = 1;
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        prepareDepthRow(y);
        fillRow(depth_.get() + static_cast<size_t>(y) * static_cast<size_t>(target_->width()) + r.left, r.width(),
                depth);
    }
}

void SoftDevice::prepareDepthRow(int y) {
    uint32_t& generation = rowGeneration_[static_cast<size_t>(y)];
    if (generation == depthGeneration_) return;
    const size_t width = static_cast<size_t>(target_->width());
    fillRow(depth_.get() + static_cast<size_t>(y) * width, static_cast<int>(width), depthFill_);
    generation = depthGeneration_;
}

float SoftDevice::depthAt(int x, int y) const {
    if (rowGeneration_[static_cast<size_t>(y)] != depthGeneration_) return depthFill_;
    return depth_[static_cast<size_t>(y) * static_cast<size_t>(target_->width()) + static_cast<size_t>(x)];
}

// ---- Drawing ----

bool SoftDevice::sharing() const {
    switch (splitMode_) {
    case Split::Always: return true;
    case Split::Never: return false;
    case Split::WhenSlow: break;
    }
    return splitPolicy_.sharing();
}

bool SoftDevice::worthSplitting(std::span<const ClipVertex> vertices) const {
    const Rect sc = scissor();
    if (!sharing() || sc.height() < 2) return false;
    float left = 1, right = -1, bottom = 1, top = -1;
    for (const ClipVertex& v : vertices) {
        if (!(v.w > minW)) return true;  // reaches behind the eye: assume large
        const float x = v.x / v.w, y = v.y / v.w;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const double w = std::clamp(static_cast<double>(right - left), 0.0, 2.0) * 0.5 * viewport_.width;
    const double h = std::clamp(static_cast<double>(top - bottom), 0.0, 2.0) * 0.5 * viewport_.height;
    return w * h >= splitArea;
}

void SoftDevice::draw(Primitive kind, std::span<const Vertex3D> vertices) {
    if (vertices.size() < 3) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    drawTriangles(kind, vertices);
    pictureMilliseconds_ += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pictureDrawn_ = true;
}

void SoftDevice::drawTriangles(Primitive kind, std::span<const Vertex3D> vertices) {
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
    const bool list = kind == Primitive::TriangleList;
    const size_t triangles = list ? vertices.size() / 3 : vertices.size() - 2;
    counters_.trianglesSubmitted += triangles;
    // Strip triangles alternate their winding; without culling only coverage matters,
    // so the vertex order is kept as it comes.
    auto drawAll = [&](Band& band) {
        for (size_t k = 0; k < triangles; ++k) {
            const size_t i = list ? 3 * k : k;
            drawTriangle(t[i], t[i + 1], t[i + 2], band);
        }
    };
    auto merge = [this](const Band& band) {
        counters_.trianglesClipped += band.trianglesClipped;
        counters_.pixelsWritten += band.pixelsWritten;
        target_->drawnOver(band.drawn);
    };
    if (!worthSplitting(std::span<const ClipVertex>(t, vertices.size()))) {
        Band whole{-1, true, 0, 0};
        drawAll(whole);
        merge(whole);
        return;
    }
    // Rows are independent, so two threads draw alternate stripes of rows at the same
    // time, each with every triangle in order: the same pixels as one pass. Thin
    // stripes share the work evenly whatever part of the screen the model covers.
    Band even{0, true, 0, 0}, odd{1, false, 0, 0};
    auto drawEven = [&] { drawAll(even); };
    auto drawOdd = [&] { drawAll(odd); };
    if (!workers_) workers_ = std::make_unique<WorkerPair>();
    ++counters_.drawsSplit;
    workers_->runBoth(drawEven, drawOdd);
    merge(even);
    merge(odd);
}

void SoftDevice::drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, Band& band) {
    using CV = ClipVertex;
    const CV in[3] = {a, b, c};
    for (const CV& p : in) {
        // A vertex with a non-finite coordinate makes the whole triangle meaningless.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w)) return;
    }
    const unsigned oc0 = outcode(in[0]), oc1 = outcode(in[1]), oc2 = outcode(in[2]);
    if (oc0 & oc1 & oc2) return;  // wholly outside one plane
    if ((oc0 | oc1 | oc2) == 0) {
        rasterize(a, b, c, band);
        return;
    }
    if (band.countsClipping) ++band.trianglesClipped;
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
    for (int i = 1; i + 1 < n; ++i)
        rasterize(poly[0], poly[static_cast<size_t>(i)], poly[static_cast<size_t>(i + 1)], band);
}

void SoftDevice::rasterize(const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2, Band& band) {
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
    const Rect box{static_cast<int>(iLo), static_cast<int>(jLo), static_cast<int>(iHi + 1), static_cast<int>(jHi + 1)};
    band.drawn = band.drawn.empty() ? box
                                    : Rect{std::min(band.drawn.left, box.left), std::min(band.drawn.top, box.top),
                                           std::max(band.drawn.right, box.right), std::max(band.drawn.bottom, box.bottom)};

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
    float ddx[kAttrCount], ddy[kAttrCount];
    for (int k = 0; k < kAttrCount; ++k) {
        const double f0 = v[0].attr[k];
        const double f1 = v[1].attr[k] - f0, f2 = v[2].attr[k] - f0;
        ddx[k] = static_cast<float>((f1 * y2 - f2 * y1) / det);
        ddy[k] = static_cast<float>((f2 * x1 - f1 * x2) / det);
    }

    soft3d::RasterSetup rs{target_->pixelsForDrawing(),  // the draw reports band.drawn afterwards
                   depth_.get(),
                   target_->width(),
                   textured ? texture_->data() : nullptr,
                   textured ? texture_->stride() : 0,
                   textured ? texture_->blocks() : nullptr,
                   texAxis(textured ? texture_->width() : 1),
                   texAxis(textured ? texture_->height() : 1)};
    const soft3d::SpanFn span = soft3d::pickSpan(textured, states_.alphaBlend, states_.depthTest, states_.depthWrite);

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
        if (band.stripe >= 0 && ((j >> stripeBits) & 1) != band.stripe) continue;  // the other thread's row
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
        float at[kAttrCount];
        for (int k = 0; k < kAttrCount; ++k) at[k] = v[0].attr[k] + ddx[k] * px + ddy[k] * py;
        if (states_.depthTest) prepareDepthRow(static_cast<int>(j));
        written += span(rs, static_cast<int>(j), static_cast<int>(lo), static_cast<int>(hi), at, ddx);
    }
    band.pixelsWritten += written;
}

}  // namespace kv

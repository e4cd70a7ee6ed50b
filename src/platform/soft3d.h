#pragma once
// A small software 3D device that draws lit, textured triangles into an RGB565 surface:
// the title and end-of-game models are drawn with it into the back buffer.
//
// What it does, in pipeline order:
// - each vertex is transformed by world x view x projection (row vectors, see
//   soft3d_math.h) and lit in world space (or made white when lighting is off);
// - triangles (lists or strips, never culled) are clipped against the near and far
//   planes and a guard band around the viewport, divided by w and mapped to the
//   viewport: x from -1..1 to left..right, y from 1..-1 to top..bottom, depth from 0..1
//   to minZ..maxZ;
// - pixels whose centre (x + 0.5, y + 0.5) lies inside a triangle are drawn; a centre
//   exactly on an edge belongs to the triangle only if that edge is a top edge (flat,
//   with the triangle below it) or a left edge, so pixels on an edge shared by two
//   triangles are drawn once. Vertex positions are snapped to 1/16 pixel first;
// - colour and alpha are interpolated linearly across the screen (Gouraud), texture
//   coordinates with perspective correction;
// - depth test less-or-equal against a float depth buffer, then texture x colour,
//   alpha = texture alpha x vertex alpha, then optional blending
//   source x alpha + destination x (1 - alpha), then rounding to the nearest 565 level.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/soft3d_math.h"
#include "platform/split_policy.h"
#include "platform/surface.h"
#include "platform/worker_pair.h"

namespace kv {

// Position, normal and texture coordinates: eight floats in this order, the layout the
// game's model arrays use.
struct Vertex3D {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex3D) == 8 * sizeof(float));

// Red, green, blue, alpha, each nominally 0..1.
struct Colour4 {
    float r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Colour4&, const Colour4&) = default;
};

// Surface reflectance used by the lighting. Specular and power are kept for
// completeness; the device draws no highlights.
struct Material {
    Colour4 diffuse{1, 1, 1, 1};
    Colour4 ambient{0, 0, 0, 0};
    Colour4 specular{0, 0, 0, 0};
    Colour4 emissive{0, 0, 0, 0};
    float power = 0;
};

// A light infinitely far away shining along `direction` (need not be unit length).
struct DirectionalLight {
    Colour4 diffuse{1, 1, 1, 1};
    Colour4 ambient{0, 0, 0, 0};
    Vec3 direction{0, 0, 1};
};

// The part of the target drawn into, and the depth range it maps to.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
};

enum class TransformSlot { World, View, Projection };
enum class Primitive { TriangleList, TriangleStrip };

struct RenderStates {
    bool lighting = true;
    // Depth test (less-or-equal) and depth writes; off: neither.
    bool depthTest = true;
    // Writes of passing depths while the depth test is on.
    bool depthWrite = true;
    // Blends source x alpha + destination x (1 - alpha); off: the source replaces.
    bool alphaBlend = false;
    // Normals are brought back to unit length after the world transform. Off, they keep
    // the length the transform gives them, so a scaled model is lit more or less
    // strongly.
    bool normalizeNormals = true;
};

// An image with 8-bit red, green, blue and alpha, sampled with bilinear filtering and
// wrap-around addressing: u = 0 is the left edge of texel 0, u = 1 the right edge of the
// last texel, and coordinates outside 0..1 repeat the image.
class Texture {
public:
    Texture() = default;
    // A texture of the given size filled with one 0xAARRGGBB value.
    Texture(int width, int height, uint32_t argb = 0xFFFFFFFFu);
    // The pixels of a 565 surface (channels widened with their high bits repeated) with
    // one alpha for every texel.
    static Texture fromSurface(const Surface& s, uint8_t alpha = 255);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return texels_.empty(); }
    uint32_t at(int x, int y) const { return texels_[index(x, y)]; }
    void set(int x, int y, uint32_t argb);

    // Bilinear sample at (u, v): texel (i, j) has its centre at ((i + 0.5) / width,
    // (j + 0.5) / height). Weights have 1/256 steps and results 8 bits per channel
    // (rounded), returned as 0..1. Drawing samples the same way.
    Colour4 sample(float u, float v) const;

    // Storage for the drawing code: rows of width + 1 texels, each ending with a copy
    // of its first texel, followed by a copy of row 0. So the right-hand and lower
    // neighbours of every texel, wrapping round, sit at +1 and +stride().
    const uint32_t* data() const { return texels_.data(); }
    int stride() const { return width_ + 1; }
    // The same texels as 2 x 2 blocks, four values per texel (x, y) at 4 (y width + x):
    // the texel, its right-hand neighbour, the one below, the one below right, wrapping
    // round. A bilinear lookup then reads one 16-byte block.
    const uint32_t* blocks() const { return blocks_.data(); }

private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_ + 1) + static_cast<size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> texels_;  // 0xAARRGGBB
    std::vector<uint32_t> blocks_;
};

class SoftDevice {
public:
    static constexpr int maxLights = 8;

    // Draws into `target`; the viewport covers the whole target, the depth buffer has
    // the target's size and is cleared to 1. All transforms start as the identity.
    explicit SoftDevice(Surface& target);

    // Draws into another surface from now on (the depth buffer is kept when the size
    // is the same, otherwise made anew and cleared to 1). The viewport is clipped to
    // the new target.
    void setRenderTarget(Surface& target);
    Surface& renderTarget() { return *target_; }

    void setViewport(const Viewport& vp) { viewport_ = vp; }
    const Viewport& viewport() const { return viewport_; }

    void setTransform(TransformSlot slot, const Matrix4& m);
    const Matrix4& transform(TransformSlot slot) const;

    void setMaterial(const Material& m) { material_ = m; }
    const Material& material() const { return material_; }
    // Ambient light added for every vertex, before the material's ambient applies.
    void setAmbientLight(Colour4 c) { ambientLight_ = c; }

    // Lights 0 .. maxLights - 1; indices outside are ignored. A light acts only while
    // enabled.
    void setLight(int index, const DirectionalLight& light);
    void enableLight(int index, bool on);
    bool lightEnabled(int index) const;

    void setRenderStates(const RenderStates& s) { states_ = s; }
    const RenderStates& renderStates() const { return states_; }
    void setLighting(bool on) { states_.lighting = on; }
    void setDepthTest(bool on) { states_.depthTest = on; }
    void setAlphaBlend(bool on) { states_.alphaBlend = on; }

    // The texture multiplied into every pixel, or none (nullptr: white, alpha 1). The
    // texture must outlive its use.
    void setTexture(const Texture* t) { texture_ = t; }

    // Fills the viewport part of the target with `colour` and of the depth buffer with
    // `depth`.
    void clear(Pixel colour, float depth);
    void clearTarget(Pixel colour);
    void clearDepth(float depth);
    float depthAt(int x, int y) const;

    // Draws the triangles of `vertices`: a list takes them three by three (a remainder
    // is ignored), a strip makes one triangle of every three consecutive vertices.
    void draw(Primitive kind, std::span<const Vertex3D> vertices);

    // The colour and alpha a vertex gets from the current lighting, before
    // interpolation: with lighting on
    //   emissive + material ambient x (ambient light + sum of light ambients)
    //   + sum over enabled lights of max(0, N . -L) x light diffuse x material diffuse,
    // N the normal taken through the world transform, L the light's unit direction,
    // each channel clamped to 0..1, alpha the material's diffuse alpha; with lighting
    // off white with alpha 1.
    Colour4 lightVertex(const Vertex3D& v) const;

    // Large draws can be shared between two threads, each drawing alternate stripes of
    // rows (the pixels are the same either way). By default they are shared only while
    // pictures are slow to draw on one thread (SplitPolicy); a picture ends when the
    // whole depth buffer is cleared. Always and Never are for measuring and testing.
    enum class Split { WhenSlow, Always, Never };
    void setSplitDraws(Split mode) { splitMode_ = mode; }

    // Counts since construction or the last resetCounters.
    struct Counters {
        uint64_t trianglesSubmitted = 0;  // triangles handed to draw
        uint64_t trianglesClipped = 0;    // of those, the ones cut by a clip plane
        uint64_t pixelsWritten = 0;       // pixels that passed the depth test and were drawn
        uint64_t drawsSplit = 0;          // draws shared between two threads
    };
    const Counters& counters() const { return counters_; }
    void resetCounters() { counters_ = Counters{}; }

private:
    // A vertex after the transform and lighting: clip-space position, colour, texture
    // coordinates.
    struct ClipVertex {
        float x, y, z, w;
        float r, g, b, a;
        float u, v;
    };

    // The rows one thread draws, and what it counts and writes there.
    struct Band {
        int stripe;           // 0 or 1: the even or odd stripes of rows; -1: every row
        bool countsClipping;  // only one band counts the triangles it clips
        uint64_t trianglesClipped = 0;
        uint64_t pixelsWritten = 0;
        Rect drawn{};  // holds every pixel the band's triangles can have covered
    };

    struct LightingSetup;
    LightingSetup lightingSetup() const;
    static Colour4 shade(const LightingSetup& setup, const Matrix4& normalMatrix, bool normalize, const Vertex3D& v);
    bool sharing() const;
    void drawTriangles(Primitive kind, std::span<const Vertex3D> vertices);
    bool worthSplitting(std::span<const ClipVertex> vertices) const;
    void drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, Band& band);
    void rasterize(const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2, Band& band);
    Rect scissor() const;

    Surface* target_;
    // Left uninitialised when made: every row starts stale (below) and is filled when
    // first drawn on, so rows never drawn on take no memory at all.
    std::unique_ptr<float[]> depth_;
    // A row of the depth buffer whose generation is not depthGeneration_ holds
    // depthFill_ everywhere, whatever its memory says: clearing the whole buffer only
    // starts a new generation.
    float depthFill_ = 1.0f;
    uint32_t depthGeneration_ = 1;
    std::vector<uint32_t> rowGeneration_;
    void makeDepthBuffer();
    void prepareDepthRow(int y);
    Viewport viewport_;
    Matrix4 world_ = Matrix4::identity();
    Matrix4 view_ = Matrix4::identity();
    Matrix4 projection_ = Matrix4::identity();
    Matrix4 worldViewProjection_ = Matrix4::identity();
    Matrix4 normalMatrix_ = Matrix4::identity();
    Material material_;
    Colour4 ambientLight_{0, 0, 0, 0};
    DirectionalLight lights_[maxLights];
    bool lightOn_[maxLights] = {};
    RenderStates states_;
    const Texture* texture_ = nullptr;
    Counters counters_;
    std::vector<ClipVertex> transformed_;
    std::unique_ptr<WorkerPair> workers_;  // started by the first large draw
    Split splitMode_ = Split::WhenSlow;
    SplitPolicy splitPolicy_;
    double pictureMilliseconds_ = 0;  // the draws since the depth buffer was last cleared whole
    bool pictureDrawn_ = false;
};

}  // namespace kv

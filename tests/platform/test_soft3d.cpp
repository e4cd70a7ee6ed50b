#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/soft3d.h"

namespace kv {
namespace {

// Most tests draw on a 64 x 64 surface with every transform the identity, so a vertex's
// x and y are already -1..1 across the viewport: screen x = (1 + x) * 32 and
// screen y = (1 - y) * 32. `at` places a vertex at a screen position directly.
constexpr int side = 64;

Vertex3D at(float sx, float sy, float z = 0.5f, float u = 0, float v = 0) {
    return Vertex3D{sx / 32.0f - 1.0f, 1.0f - sy / 32.0f, z, 0, 0, -1, u, v};
}

constexpr Pixel pack(unsigned r5, unsigned g6, unsigned b5) {
    return static_cast<Pixel>((r5 << 11) | (g6 << 5) | b5);
}
unsigned red5(Pixel p) {
    return (p >> 11) & 31u;
}
unsigned green6(Pixel p) {
    return (p >> 5) & 63u;
}
unsigned blue5(Pixel p) {
    return p & 31u;
}

// A material that gives every vertex exactly `colour` (as emissive) and `alpha`.
Material flat(float r, float g, float b, float alpha) {
    Material m;
    m.diffuse = Colour4{0, 0, 0, alpha};
    m.ambient = Colour4{0, 0, 0, 0};
    m.emissive = Colour4{r, g, b, 0};
    return m;
}

// Two triangles covering the screen rectangle [x0, x1) x [y0, y1).
std::vector<Vertex3D> rectangle(float x0, float y0, float x1, float y1, float z = 0.5f) {
    return {at(x0, y0, z), at(x1, y0, z), at(x0, y1, z), at(x1, y0, z), at(x1, y1, z), at(x0, y1, z)};
}

int countPixels(const Surface& s, Pixel value) {
    int n = 0;
    for (Pixel p : s.pixels()) n += p == value ? 1 : 0;
    return n;
}

// ---- Lighting ----

TEST(SoftDevice, LightStraightOnGivesTheMaterialDiffuseAndSixtyDegreesHalfOfIt) {
    Surface s(side, side);
    SoftDevice dev(s);
    Material m;
    m.diffuse = Colour4{0.8f, 0.4f, 0.2f, 1.0f};
    dev.setMaterial(m);
    dev.setLight(0, DirectionalLight{Colour4{1, 1, 1, 1}, Colour4{}, Vec3{0, 0, 1}});
    dev.enableLight(0, true);

    const Vertex3D facing{0, 0, 0, 0, 0, -1, 0, 0};  // normal toward the light
    Colour4 c = dev.lightVertex(facing);
    EXPECT_NEAR(c.r, 0.8f, 1e-6f);
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    EXPECT_NEAR(c.b, 0.2f, 1e-6f);
    EXPECT_NEAR(c.a, 1.0f, 1e-6f);

    // The light turned 60 degrees away from the normal: cos 60 = 0.5.
    const float a = 60.0f * 3.14159265f / 180.0f;
    dev.setLight(0, DirectionalLight{Colour4{1, 1, 1, 1}, Colour4{}, Vec3{std::sin(a), 0, std::cos(a)}});
    c = dev.lightVertex(facing);
    EXPECT_NEAR(c.r, 0.4f, 1e-6f);
    EXPECT_NEAR(c.g, 0.2f, 1e-6f);
    EXPECT_NEAR(c.b, 0.1f, 1e-6f);

    // The same on screen, rounded to 565: (0.4 x 31, 0.2 x 63, 0.1 x 31) = (12.4, 12.6, 3.1).
    const auto quad = rectangle(8, 8, 56, 56);
    dev.draw(Primitive::TriangleList, quad);
    EXPECT_EQ(s.at(30, 30), pack(12, 13, 3));

    // Straight on: (0.8 x 31, 0.4 x 63, 0.2 x 31) = (24.8, 25.2, 6.2).
    dev.setLight(0, DirectionalLight{Colour4{1, 1, 1, 1}, Colour4{}, Vec3{0, 0, 1}});
    dev.clear(0, 1.0f);
    dev.draw(Primitive::TriangleList, quad);
    EXPECT_EQ(s.at(30, 30), pack(25, 25, 6));
}

TEST(SoftDevice, LightsFromBehindGiveNothingAndDisabledLightsDoNotCount) {
    Surface s(side, side);
    SoftDevice dev(s);
    dev.setLight(0, DirectionalLight{Colour4{1, 1, 1, 1}, Colour4{}, Vec3{0, 0, -1}});
    dev.enableLight(0, true);
    dev.setLight(1, DirectionalLight{Colour4{1, 1, 1, 1}, Colour4{}, Vec3{0, 0, 1}});
    const Vertex3D v{0, 0, 0, 0, 0, -1, 0, 0};
    EXPECT_EQ(dev.lightVertex(v), (Colour4{0, 0, 0, 1}));
    dev.enableLight(1, true);
    EXPECT_EQ(dev.lightVertex(v), (Colour4{1, 1, 1, 1}));
    EXPECT_TRUE(dev.lightEnabled(1));
    EXPECT_FALSE(dev.lightEnabled(2));
    EXPECT_FALSE(dev.lightEnabled(8));
}

TEST(SoftDevice, TheThreeTitleLightsOnTheCubeFaces) {
    Surface s(side, side);
    SoftDevice dev(s);
    Material m;
    m.diffuse = Colour4{1, 1, 1, 0.6f};
    m.ambient = Colour4{1, 1, 1, 0.6f};
    dev.setMaterial(m);
    dev.setLight(0, DirectionalLight{Colour4{1, 0, 0, 1}, Colour4{}, Vec3{-1, -1, 1}});
    dev.setLight(1, DirectionalLight{Colour4{0, 0, 1, 1}, Colour4{}, Vec3{1, -1, 1}});
    dev.setLight(2, DirectionalLight{Colour4{0, 1, 0, 1}, Colour4{}, Vec3{-1, 1, 1}});
    for (int i = 0; i < 3; ++i) dev.enableLight(i, true);

    // Face toward the camera, normal (0, 0, -1): every light at 1/sqrt(3).
    const float k = 1.0f / std::sqrt(3.0f);
    Colour4 c = dev.lightVertex(Vertex3D{0, 0, 0, 0, 0, -1, 0, 0});
    EXPECT_NEAR(c.r, k, 1e-6f);
    EXPECT_NEAR(c.g, k, 1e-6f);
    EXPECT_NEAR(c.b, k, 1e-6f);
    EXPECT_NEAR(c.a, 0.6f, 1e-6f) << "vertex alpha is the material's diffuse alpha";
    // Top face, normal (0, 1, 0): the red and blue lights shine down on it, the green
    // one up from below.
    c = dev.lightVertex(Vertex3D{0, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_NEAR(c.r, k, 1e-6f);
    EXPECT_NEAR(c.g, 0.0f, 1e-6f);
    EXPECT_NEAR(c.b, k, 1e-6f);
}

TEST(SoftDevice, NormalsFollowTheWorldTransform) {
    Surface s(side, side);
    SoftDevice dev(s);
    Material m;
    m.diffuse = Colour4{1, 1, 1, 1};
    dev.setMaterial(m);
    dev.setLight(0, DirectionalLight{Colour4{0.3f, 0.3f, 0.3f, 1}, Colour4{}, Vec3{0, 0, 1}});
    dev.enableLight(0, true);
    const Vertex3D v{0, 0, 0, 1, 0, 0, 0, 0};  // normal along +x: side-on to the light

    EXPECT_NEAR(dev.lightVertex(v).r, 0.0f, 1e-6f);
    // A quarter turn about y takes +x to -z, straight toward the light.
    dev.setTransform(TransformSlot::World, rotateY(1.57079633f));
    EXPECT_NEAR(dev.lightVertex(v).r, 0.3f, 1e-6f);
    // Scaling does not change the lighting while normals are normalised...
    dev.setTransform(TransformSlot::World, scaling(2, 2, 2) * rotateY(1.57079633f));
    EXPECT_NEAR(dev.lightVertex(v).r, 0.3f, 1e-6f);
    // ...without normalising, a model twice as big has normals half as long.
    RenderStates rs = dev.renderStates();
    rs.normalizeNormals = false;
    dev.setRenderStates(rs);
    EXPECT_NEAR(dev.lightVertex(v).r, 0.15f, 1e-6f);
}

TEST(SoftDevice, EmissiveAndAmbientAddUpAndClamp) {
    Surface s(side, side);
    SoftDevice dev(s);
    Material m;
    m.diffuse = Colour4{1, 1, 1, 0.25f};
    m.ambient = Colour4{0.5f, 1, 1, 1};
    m.emissive = Colour4{0.1f, 0.2f, 0.9f, 0};
    dev.setMaterial(m);
    dev.setAmbientLight(Colour4{0.2f, 0.2f, 0.2f, 0});
    dev.setLight(0, DirectionalLight{Colour4{0, 0, 0, 1}, Colour4{0.2f, 0.2f, 0.2f, 0}, Vec3{0, 0, 1}});
    dev.enableLight(0, true);
    // r = 0.1 + 0.5 x 0.4, g = 0.2 + 0.4, b = 0.9 + 0.4 clamped.
    const Colour4 c = dev.lightVertex(Vertex3D{0, 0, 0, 0, 0, -1, 0, 0});
    EXPECT_NEAR(c.r, 0.3f, 1e-6f);
    EXPECT_NEAR(c.g, 0.6f, 1e-6f);
    EXPECT_NEAR(c.b, 1.0f, 1e-6f);
    EXPECT_NEAR(c.a, 0.25f, 1e-6f);

    dev.setLighting(false);
    EXPECT_EQ(dev.lightVertex(Vertex3D{}), (Colour4{1, 1, 1, 1})) << "unlit vertices are white";
}

TEST(SoftDevice, GouraudShadingInterpolatesVertexColoursAcrossTheScreen) {
    // Left edge lit straight on (colour 1), right edge turned away (colour 0): across the
    // 64 pixels the red level falls linearly, (1 - (x + 0.5) / 64) x 31 at pixel x.
    Surface s(side, side);
    SoftDevice dev(s);
    Material m;
    m.diffuse = Colour4{1, 1, 1, 1};
    dev.setMaterial(m);
    dev.setLight(0, DirectionalLight{Colour4{1, 0, 0, 1}, Colour4{}, Vec3{0, 0, 1}});
    dev.enableLight(0, true);
    auto lit = [](float sx, float sy, float nz) { return Vertex3D{sx / 32 - 1, 1 - sy / 32, 0.5f, 0, 0, nz, 0, 0}; };
    dev.draw(Primitive::TriangleStrip,
             std::vector<Vertex3D>{lit(0, 0, -1), lit(64, 0, 1), lit(0, 64, -1), lit(64, 64, 1)});
    // x 0: 0.992 x 31 = 30.8 -> 31; x 16: 0.742 -> 23.0; x 40: 0.367 -> 11.4; x 63: 0.0078 -> 0.24.
    EXPECT_EQ(red5(s.at(0, 30)), 31u);
    EXPECT_EQ(red5(s.at(16, 30)), 23u);
    EXPECT_EQ(red5(s.at(40, 10)), 11u);
    EXPECT_EQ(red5(s.at(63, 50)), 0u);
    EXPECT_EQ(green6(s.at(16, 30)), 0u);
}

TEST(SoftDevice, ViewportDepthRangeScalesTheStoredDepth) {
    Surface s(side, side);
    SoftDevice dev(s);
    dev.setLighting(false);
    dev.setViewport(Viewport{0, 0, side, side, 0.5f, 1.0f});
    dev.draw(Primitive::TriangleList, rectangle(0, 0, 64, 64, 0.25f));
    EXPECT_NEAR(dev.depthAt(20, 20), 0.625f, 1e-6f) << "0.5 + 0.25 x (1 - 0.5)";
}

// ---- Depth ----

TEST(SoftDevice, NearerTriangleWinsWhateverTheDrawOrder) {
    const std::vector<Vertex3D> nearTri = {at(4, 4, 0.2f), at(60, 8, 0.2f), at(10, 60, 0.2f)};
    const std::vector<Vertex3D> farTri = {at(2, 30, 0.7f), at(62, 2, 0.7f), at(50, 62, 0.7f)};
    const Pixel red = pack(31, 0, 0), green = pack(0, 63, 0);
    for (bool nearFirst : {true, false}) {
        Surface s(side, side);
        SoftDevice dev(s);
        auto drawNear = [&] {
            dev.setMaterial(flat(1, 0, 0, 1));
            dev.draw(Primitive::TriangleList, nearTri);
        };
        auto drawFar = [&] {
            dev.setMaterial(flat(0, 1, 0, 1));
            dev.draw(Primitive::TriangleList, farTri);
        };
        if (nearFirst) {
            drawNear();
            drawFar();
        } else {
            drawFar();
            drawNear();
        }
        EXPECT_EQ(s.at(24, 24), red) << "near first: " << nearFirst;
        EXPECT_NEAR(dev.depthAt(24, 24), 0.2f, 1e-6f);
        EXPECT_EQ(s.at(55, 20), green) << "only the far triangle covers it";
        EXPECT_NEAR(dev.depthAt(55, 20), 0.7f, 1e-6f);
        EXPECT_EQ(s.at(1, 62), 0);
        EXPECT_EQ(dev.depthAt(1, 62), 1.0f);
    }

    // Depth test off: the later triangle covers the earlier one and no depth is written.
    Surface s(side, side);
    SoftDevice dev(s);
    dev.setDepthTest(false);
    dev.setMaterial(flat(0, 1, 0, 1));
    dev.draw(Primitive::TriangleList, farTri);
    dev.setMaterial(flat(1, 0, 0, 1));
    dev.draw(Primitive::TriangleList, nearTri);
    EXPECT_EQ(s.at(24, 24), red);
    dev.clear(0, 1.0f);
    dev.setMaterial(flat(1, 0, 0, 1));
    dev.draw(Primitive::TriangleList, nearTri);
    dev.setMaterial(flat(0, 1, 0, 1));
    dev.draw(Primitive::TriangleList, farTri);
    EXPECT_EQ(s.at(24, 24), green);
    EXPECT_EQ(dev.depthAt(24, 24), 1.0f);
}

TEST(SoftDevice, EqualDepthPassesAndDepthWritesCanBeOff) {
    Surface s(side, side);
    SoftDevice dev(s);
    const auto quad = rectangle(0, 0, 64, 64, 0.4f);
    dev.setMaterial(flat(1, 0, 0, 1));
    dev.draw(Primitive::TriangleList, quad);
    dev.setMaterial(flat(0, 0, 1, 1));
    dev.draw(Primitive::TriangleList, quad);
    EXPECT_EQ(s.at(10, 10), pack(0, 0, 31)) << "less-or-equal: the same depth draws again";

    RenderStates rs = dev.renderStates();
    rs.depthWrite = false;
    dev.setRenderStates(rs);
    dev.clear(0, 1.0f);
    dev.draw(Primitive::TriangleList, quad);
    EXPECT_EQ(s.at(10, 10), pack(0, 0, 31));
    EXPECT_EQ(dev.depthAt(10, 10), 1.0f);
}

// ---- Blending and texturing ----

TEST(SoftDevice, SixtyPercentWhiteOverTheTitleBlue) {
    Surface s(side, side, 255);  // the title screen's blue: r 0, g 7, b 31
    SoftDevice dev(s);
    dev.setAlphaBlend(true);
    dev.setMaterial(flat(1, 1, 1, 0.6f));
    dev.draw(Primitive::TriangleList, rectangle(0, 0, 32, 32));
    // r 0.6 x 31 = 18.6 -> 19; g (0.6 + 0.4 x 7/63) x 63 = 40.6 -> 41; b 31.
    EXPECT_EQ(s.at(10, 10), pack(19, 41, 31));
    EXPECT_EQ(s.at(10, 10), 0x9D3F);
    EXPECT_EQ(s.at(40, 40), 255) << "outside the rectangle";

    dev.setAlphaBlend(false);
    dev.clear(255, 1.0f);
    dev.draw(Primitive::TriangleList, rectangle(0, 0, 32, 32));
    EXPECT_EQ(s.at(10, 10), 0xFFFF) << "without blending the source replaces";
}

TEST(SoftDevice, TextureModulatesColourAndAlpha) {
    Surface s(side, side, 0);
    SoftDevice dev(s);
    Texture t(4, 4, 0x80FF8000u);  // alpha 128, red 255, green 128, blue 0
    dev.setTexture(&t);
    dev.setAlphaBlend(true);
    dev.setMaterial(flat(0.4f, 1, 1, 1));
    dev.draw(Primitive::TriangleList, rectangle(0, 0, 64, 64));
    // Source (0.4, 128/255, 0) with alpha 128/255 over black:
    // r 0.4 x 0.50196 x 31 = 6.22 -> 6, g 0.50196^2 x 63 = 15.87 -> 16.
    EXPECT_EQ(s.at(20, 20), pack(6, 16, 0));

    dev.setTexture(nullptr);
    dev.setAlphaBlend(false);
    dev.draw(Primitive::TriangleList, rectangle(0, 0, 64, 64, 0.4f));
    EXPECT_EQ(s.at(20, 20), pack(12, 63, 31)) << "no texture: the vertex colour alone (0.4 x 31 = 12.4)";
}

TEST(SoftDevice, BilinearSamplesAtTexelCentresBetweenTexelsAndAcrossTheWrap) {
    Texture t(4, 2, 0);
    // Row 0: red 0, 100, 200, 40; row 1: red 20, 60, 0, 0 (all alpha 255).
    const unsigned row0[4] = {0, 100, 200, 40}, row1[4] = {20, 60, 0, 0};
    for (int x = 0; x < 4; ++x) {
        t.set(x, 0, 0xFF000000u | (row0[x] << 16));
        t.set(x, 1, 0xFF000000u | (row1[x] << 16));
    }
    auto red = [&](float u, float v) { return t.sample(u, v).r * 255.0f; };
    EXPECT_NEAR(red(1.5f / 4, 0.5f / 2), 100.0f, 1e-3f) << "centre of texel (1, 0)";
    EXPECT_NEAR(red(2.0f / 4, 0.5f / 2), 150.0f, 1e-3f) << "halfway between texels 1 and 2";
    EXPECT_NEAR(red(2.0f / 4, 1.0f / 2), (100.0f + 200.0f + 60.0f + 0.0f) / 4, 1e-3f) << "corner of four";
    EXPECT_NEAR(red(0.0f, 0.5f / 2), 20.0f, 1e-3f) << "left edge: half texel 0, half texel 3";
    EXPECT_NEAR(red(1.0f + 1.5f / 4, 0.5f / 2), 100.0f, 1e-3f) << "coordinates repeat";
    EXPECT_NEAR(red(-1.0f + 2.0f / 4, 0.5f / 2), 150.0f, 1e-3f);
    EXPECT_NEAR(red(1.25f / 4, 0.5f / 2), 75.0f, 1e-3f) << "three quarters texel 1, one quarter texel 0";
    EXPECT_NEAR(t.sample(1.5f / 4, 0.5f / 2).a, 1.0f, 1e-6f);

    // From a surface: 565 white becomes 255 in every channel, with the given alpha.
    Surface src(2, 2, 0xFFFF);
    src.set(1, 0, pack(31, 0, 0));
    const Texture fromSurf = Texture::fromSurface(src, 153);
    EXPECT_EQ(fromSurf.at(0, 0), 0x99FFFFFFu);
    EXPECT_EQ(fromSurf.at(1, 0), 0x99FF0000u);
}

TEST(SoftDevice, TextureCoordinatesArePerspectiveCorrect) {
    Surface s(side, side);
    SoftDevice dev(s);
    dev.setLighting(false);
    dev.setTransform(TransformSlot::Projection, perspectiveFov(1.57079633f, 0.5f, 100.0f));
    // One row of 256 texels whose green is its index: green 0..1 tells u.
    Texture t(256, 1);
    for (int x = 0; x < 256; ++x) t.set(x, 0, 0xFF000000u | (static_cast<uint32_t>(x) << 8));
    dev.setTexture(&t);
    // A quad turned away: left edge at depth 1 (x = -1), right edge at depth 3 (x = 3).
    // Both edges project to the viewport's sides; u runs 0 -> 1 from left to right.
    const std::vector<Vertex3D> quad = {
        {-1, 1, 1, 0, 0, -1, 0, 0}, {3, 1, 3, 0, 0, -1, 1, 0}, {-1, -1, 1, 0, 0, -1, 0, 1}, {3, -1, 3, 0, 0, -1, 1, 1}};
    dev.draw(Primitive::TriangleStrip, quad);
    // Along the edge x = -1 + 4t, depth 1 + 2t, the screen position is
    // n = x / depth, so t = (n + 1) / (4 - 2n), and the texel is 256 t - 0.5.
    // Pixel 32 (n = 1/64): t = 0.25591, texel 65.01 -> green 65.01 / 255 x 63 = 16.06.
    // (A screen-linear u would be 32.5 / 64 = 0.508: green 32.)
    EXPECT_EQ(green6(s.at(32, 32)), 16u);
    // Pixel 8 (n = -0.734375): t = 0.048571, texel 11.93 -> 11.93 / 255 x 63 = 2.95.
    EXPECT_EQ(green6(s.at(8, 32)), 3u);
    // Pixel 48 (n = 0.515625): t = 0.51053, texel 130.19 -> 32.16 (screen-linear: 48).
    EXPECT_EQ(green6(s.at(48, 32)), 32u);
    EXPECT_EQ(red5(s.at(48, 32)), 0u);
    EXPECT_EQ(blue5(s.at(48, 32)), 0u);
}

// ---- Clipping ----

TEST(SoftDevice, TrianglesBeyondTheViewportAreClippedToIt) {
    Surface s(side, side, 0x1234);
    SoftDevice dev(s);
    dev.setLighting(false);
    dev.setViewport(Viewport{16, 8, 32, 40, 0, 1});
    dev.clear(0, 1.0f);
    // Corners inside the guard band (x, y up to 3.6, within +-4 of the viewport's -1..1),
    // then far beyond it (150): both must fill exactly the viewport.
    for (float reach : {1.2f, 50.0f}) {
        dev.clear(0, 1.0f);
        dev.resetCounters();
        const std::vector<Vertex3D> big = {{-reach, -reach, 0.5f, 0, 0, -1, 0, 0},
                                           {reach * 3, -reach, 0.5f, 0, 0, -1, 0, 0},
                                           {-reach, reach * 3, 0.5f, 0, 0, -1, 0, 0}};
        dev.draw(Primitive::TriangleList, big);
        EXPECT_EQ(dev.counters().pixelsWritten, 32u * 40u) << "reach " << reach;
        EXPECT_EQ(dev.counters().trianglesClipped, reach > 4 ? 1u : 0u);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool inside = x >= 16 && x < 48 && y >= 8 && y < 48;
                ASSERT_EQ(s.at(x, y), inside ? 0xFFFF : 0x1234) << x << "," << y << " reach " << reach;
            }
        }
    }
}

TEST(SoftDevice, TriangleThroughTheNearPlaneIsCutAndOneBehindTheCameraVanishes) {
    Surface s(side, side);
    SoftDevice dev(s);
    dev.setLighting(false);
    dev.setTransform(TransformSlot::Projection, perspectiveFov(1.57079633f, 1.0f, 100.0f));
    // A floor triangle under the eye (y = -0.5) from depth 5 to depth -5 behind it.
    const std::vector<Vertex3D> floor = {
        {-1, -0.5f, 5, 0, 0, -1, 0, 0}, {1, -0.5f, 5, 0, 0, -1, 0, 0}, {0, -0.5f, -5, 0, 0, -1, 0, 0}};
    dev.draw(Primitive::TriangleList, floor);
    EXPECT_EQ(dev.counters().trianglesClipped, 1u);
    EXPECT_GT(dev.counters().pixelsWritten, 0u);
    // The floor point (0, -0.5, 2) is inside the triangle and in front of the near
    // plane: it shows at x 0, y -0.25, i.e. screen (32, 40).
    EXPECT_EQ(s.at(32, 40), 0xFFFF);
    EXPECT_EQ(s.at(32, 20), 0) << "above the horizon nothing";
    // The floor's far edge (depth 5) is at screen y (1 + 0.1) x 32 = 35.2: nothing above.
    for (int x = 0; x < side; ++x) EXPECT_EQ(s.at(x, 34), 0) << x;

    dev.clear(0, 1.0f);
    dev.resetCounters();
    const std::vector<Vertex3D> behind = {
        {-1, -0.5f, -2, 0, 0, -1, 0, 0}, {1, -0.5f, -2, 0, 0, -1, 0, 0}, {0, 1, -5, 0, 0, -1, 0, 0}};
    dev.draw(Primitive::TriangleList, behind);
    const std::vector<Vertex3D> beyondFar = {
        {-1, -0.5f, 150, 0, 0, -1, 0, 0}, {1, -0.5f, 150, 0, 0, -1, 0, 0}, {0, 1, 200, 0, 0, -1, 0, 0}};
    dev.draw(Primitive::TriangleList, beyondFar);
    EXPECT_EQ(dev.counters().pixelsWritten, 0u);
    EXPECT_EQ(countPixels(s, 0), side * side);
}

TEST(SoftDevice, DegenerateAndNonFiniteTrianglesDrawNothing) {
    Surface s(side, side);
    SoftDevice dev(s);
    dev.setLighting(false);
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vertex3D> tris = {at(1, 1), at(30, 30), at(60, 60),  // a line
                                        at(5, 5), at(50, 5),  {inf, 0, 0.5f, 0, 0, -1, 0, 0},
                                        at(5, 5), at(50, 5),  {std::nanf(""), 0, 0.5f, 0, 0, -1, 0, 0}};
    dev.draw(Primitive::TriangleList, tris);
    dev.draw(Primitive::TriangleStrip, std::span(tris).first(2));
    EXPECT_EQ(dev.counters().pixelsWritten, 0u);
    EXPECT_EQ(countPixels(s, 0), side * side);
}

TEST(SoftDevice, TheTitleCubeFlightStaysInsideTheViewport) {
    // The cube through its whole title flight, also behind the camera and across the
    // near plane, drawn into a viewport inside a bigger surface: nothing may land
    // outside the viewport, and the flight shows the cube in most frames.
    Surface s(160, 120, 0x0841);
    SoftDevice dev(s);
    dev.setViewport(Viewport{16, 12, 128, 96, 0, 1});
    dev.setTransform(TransformSlot::View, lookAtLeftHanded({0, 0, -30}, {0, 0, 0}, {0, 1, 0}));
    dev.setTransform(TransformSlot::Projection, perspectiveFov(1.57f, 1.0f, 100.0f));
    Texture t(4, 4, 0xFFC08040u);
    dev.setTexture(&t);
    dev.setAlphaBlend(true);
    const float c = 10;
    const std::vector<Vertex3D> cube = {
        {-c, c, -c, 0, 0, -1, 0, 0},  {c, c, -c, 0, 0, -1, 1, 0},   {-c, -c, -c, 0, 0, -1, 0, 1},
        {c, -c, -c, 0, 0, -1, 1, 1},  {-c, c, c, 0, 0, 1, 1, 0},    {-c, -c, c, 0, 0, 1, 1, 1},
        {c, c, c, 0, 0, 1, 0, 0},     {c, -c, c, 0, 0, 1, 0, 1},    {-c, c, c, 0, 1, 0, 0, 0},
        {c, c, c, 0, 1, 0, 1, 0},     {-c, c, -c, 0, 1, 0, 0, 1},   {c, c, -c, 0, 1, 0, 1, 1},
        {-c, -c, c, 0, -1, 0, 0, 0},  {-c, -c, -c, 0, -1, 0, 0, 1}, {c, -c, c, 0, -1, 0, 1, 0},
        {c, -c, -c, 0, -1, 0, 1, 1},  {c, c, -c, 1, 0, 0, 0, 0},    {c, c, c, 1, 0, 0, 1, 0},
        {c, -c, -c, 1, 0, 0, 0, 1},   {c, -c, c, 1, 0, 0, 1, 1},    {-c, c, -c, -1, 0, 0, 1, 0},
        {-c, -c, -c, -1, 0, 0, 1, 1}, {-c, c, c, -1, 0, 0, 0, 0},   {-c, -c, c, -1, 0, 0, 0, 1}};
    float scale = 0.5f, offset = 49, angle = 25;
    int framesShowingIt = 0;
    for (int frame = 1; frame <= 600; frame += 3) {
        // A coarse version of the flight: grow while coming in, shrink, go far back
        // through the camera, return.
        if (frame <= 200) {
            scale = 0.5f + 0.005f * static_cast<float>(frame);
            offset = 49 - 0.25f * static_cast<float>(frame);
        } else if (frame <= 400) {
            scale = 1.5f - 0.01f * static_cast<float>(std::max(0, frame - 300));
        } else if (frame <= 500) {
            offset = -1 - 0.5f * static_cast<float>(frame - 400);
        } else {
            offset = -51 + static_cast<float>(frame - 500);
        }
        angle += 3;
        const float rad = angle * 3.14f / 180;
        dev.setTransform(TransformSlot::World, scaling(scale, scale, scale) * rotateZ(rad) * rotateX(rad) *
                                                   translation(offset, offset + 1, offset + 1));
        dev.clear(0, 1.0f);
        dev.resetCounters();
        for (size_t i = 0; i < cube.size(); i += 4) dev.draw(Primitive::TriangleStrip, std::span(cube).subspan(i, 4));
        framesShowingIt += dev.counters().pixelsWritten > 0 ? 1 : 0;
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const bool inside = x >= 16 && x < 144 && y >= 12 && y < 108;
                if (!inside) {
                    ASSERT_EQ(s.at(x, y), 0x0841) << "frame " << frame << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(framesShowingIt, 100);
    EXPECT_LT(framesShowingIt, 200) << "some frames have the cube off screen or behind the camera";
}

// ---- Primitives and fill rule ----

TEST(SoftDevice, StripDrawsWhatTheEquivalentListDraws) {
    // A zig-zag strip of six vertices with varied depth, colour (through the normals)
    // and texture coordinates, against the four triangles written out as a list.
    const std::vector<Vertex3D> strip = {
        {-0.9f, 0.8f, 0.3f, 0, 0, -1, 0.0f, 0.0f}, {-0.6f, -0.7f, 0.6f, 1, 0, 0, 0.1f, 1.0f},
        {-0.1f, 0.9f, 0.2f, 0, -1, 0, 0.4f, 0.1f}, {0.2f, -0.8f, 0.9f, 0, 0, -1, 0.6f, 0.9f},
        {0.7f, 0.6f, 0.5f, -1, 0, -1, 0.8f, 0.0f}, {0.95f, -0.2f, 0.4f, 0, 1, 0, 1.0f, 0.7f}};
    std::vector<Vertex3D> list;
    for (size_t i = 0; i + 2 < strip.size(); ++i) {
        // Every other strip triangle turns the other way; the list says so explicitly.
        if (i % 2 == 0) {
            list.insert(list.end(), {strip[i], strip[i + 1], strip[i + 2]});
        } else {
            list.insert(list.end(), {strip[i + 1], strip[i], strip[i + 2]});
        }
    }
    Texture t(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t.set(x, y, 0xFF000000u | static_cast<uint32_t>(((x * 30) << 16) | ((y * 30) << 8) | 128));
    auto render = [&](Primitive kind, const std::vector<Vertex3D>& v, Surface& s) {
        SoftDevice dev(s);
        dev.setLight(0, DirectionalLight{Colour4{1, 0.5f, 0.25f, 1}, Colour4{}, Vec3{-1, 1, 2}});
        dev.enableLight(0, true);
        dev.setTexture(&t);
        dev.draw(kind, v);
        std::vector<float> depth;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) depth.push_back(dev.depthAt(x, y));
        return std::pair{dev.counters(), depth};
    };
    Surface a(side, side), b(side, side);
    const auto [countsA, depthA] = render(Primitive::TriangleStrip, strip, a);
    const auto [countsB, depthB] = render(Primitive::TriangleList, list, b);
    EXPECT_EQ(countsA.trianglesSubmitted, 4u);
    EXPECT_EQ(countsB.trianglesSubmitted, 4u);
    EXPECT_EQ(countsA.pixelsWritten, countsB.pixelsWritten);
    EXPECT_GT(countsA.pixelsWritten, 1000u);
    EXPECT_EQ(a.pixels(), b.pixels());
    for (size_t i = 0; i < depthA.size(); ++i) ASSERT_NEAR(depthA[i], depthB[i], 1e-6f) << i;
}

TEST(SoftDevice, SquareOfTwoTrianglesCoversItsAreaOnce) {
    Surface s(side, side, 0);
    SoftDevice dev(s);
    dev.setDepthTest(false);
    dev.setAlphaBlend(true);
    // Half-transparent white over black gives 16/31 red once and 24/31 where drawn twice.
    dev.setMaterial(flat(1, 1, 1, 0.5f));
    dev.draw(Primitive::TriangleStrip, std::vector<Vertex3D>{at(10, 20), at(50, 20), at(10, 60), at(50, 60)});
    EXPECT_EQ(dev.counters().pixelsWritten, 40u * 40u);
    const Pixel once = pack(16, 32, 16);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool inside = x >= 10 && x < 50 && y >= 20 && y < 60;
            ASSERT_EQ(s.at(x, y), inside ? once : 0) << x << "," << y;
        }
    }
}

TEST(SoftDevice, CentresOnTheTopAndLeftEdgesAreInsideOnTheBottomAndRightOutside) {
    // A square whose sides run through pixel centres: x 10.5 .. 20.5, y 20.5 .. 30.5.
    // Its left column (x 10) and top row (y 20) are drawn, its right column (x 20) and
    // bottom row (y 30) are not: pixels 10..19 x 20..29.
    Surface s(side, side, 0);
    SoftDevice dev(s);
    dev.setLighting(false);
    dev.draw(Primitive::TriangleList, rectangle(10.5f, 20.5f, 20.5f, 30.5f));
    EXPECT_EQ(dev.counters().pixelsWritten, 100u);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool inside = x >= 10 && x < 20 && y >= 20 && y < 30;
            ASSERT_EQ(s.at(x, y), inside ? 0xFFFF : 0) << x << "," << y;
        }
    }
    // The same for a triangle with a flat top and a flat bottom edge, either winding.
    for (bool flip : {false, true}) {
        Surface t(side, side, 0);
        SoftDevice d(t);
        d.setLighting(false);
        std::vector<Vertex3D> tri = {at(40.5f, 4.5f), at(50.5f, 4.5f), at(40.5f, 14.5f)};
        if (flip) std::swap(tri[1], tri[2]);
        d.draw(Primitive::TriangleList, tri);
        EXPECT_EQ(t.at(40, 4), 0xFFFF) << "top-left corner on the top and left edges";
        EXPECT_EQ(t.at(49, 4), 0xFFFF) << "on the top edge";
        EXPECT_EQ(t.at(50, 4), 0) << "the right corner: on the hypotenuse";
        EXPECT_EQ(t.at(40, 13), 0xFFFF) << "on the left edge";
        EXPECT_EQ(t.at(40, 14), 0) << "the bottom corner";
        EXPECT_EQ(t.at(45, 9), 0) << "on the hypotenuse, a bottom-right edge";
        EXPECT_EQ(t.at(44, 9), 0xFFFF);
    }
}

TEST(SoftDevice, AnyFanOfAPolygonCoversTheSamePixelsOnce) {
    // An irregular convex heptagon cut into triangles in two ways: from an inner point
    // and from its first corner. Corners and inner point sit on pixel centres, so many
    // pixel centres lie exactly on the shared edges and at the shared inner corner.
    const float px[7] = {31.5f, 52.5f, 60.5f, 47.5f, 22.5f, 5.5f, 9.5f};
    const float py[7] = {3.5f, 9.5f, 33.5f, 58.5f, 61.5f, 40.5f, 12.5f};
    std::vector<Vertex3D> centreFan, cornerFan;
    for (int i = 0; i < 7; ++i) {
        const int j = (i + 1) % 7;
        centreFan.insert(centreFan.end(), {at(32.5f, 31.5f), at(px[i], py[i]), at(px[j], py[j])});
    }
    for (int i = 1; i + 1 < 7; ++i)
        cornerFan.insert(cornerFan.end(), {at(px[0], py[0]), at(px[i], py[i]), at(px[i + 1], py[i + 1])});

    auto render = [](const std::vector<Vertex3D>& tris, Surface& s) {
        SoftDevice dev(s);
        dev.setDepthTest(false);
        dev.setAlphaBlend(true);
        dev.setMaterial(flat(1, 1, 1, 0.5f));
        dev.draw(Primitive::TriangleList, tris);
        return dev.counters().pixelsWritten;
    };
    Surface a(side, side, 0), b(side, side, 0);
    const uint64_t na = render(centreFan, a), nb = render(cornerFan, b);
    const Pixel once = pack(16, 32, 16);
    EXPECT_EQ(na, static_cast<uint64_t>(countPixels(a, once))) << "no pixel of the centre fan drawn twice";
    EXPECT_EQ(nb, static_cast<uint64_t>(countPixels(b, once))) << "no pixel of the corner fan drawn twice";
    EXPECT_EQ(a.pixels(), b.pixels()) << "both cuts cover the same pixels";
    // About as many pixels as the heptagon's area (shoelace formula).
    double area = 0;
    for (int i = 0; i < 7; ++i) area += px[i] * py[(i + 1) % 7] - px[(i + 1) % 7] * py[i];
    area = std::fabs(area) / 2;
    EXPECT_NEAR(static_cast<double>(na), area, 40.0);
}

// ---- The title set-up end to end ----

TEST(SoftDevice, TitleCameraStretchesTheCubeFaceOverTheFourByThreeScreen) {
    // Camera at (0, 0, -30) looking at the origin, field of view 1.57, the 20-unit face
    // at z = -10 straight ahead: its corners land at x/depth = +-10/20 times
    // h = cos(0.785) / sin(0.785) = 1.000797, so screen x = 512 (1 +- 0.5004) and
    // y = 384 (1 -+ 0.5004): from (255.80, 191.85) to (768.20, 576.15), 512 x 384 pixels.
    Surface s(1024, 768, 255);
    SoftDevice dev(s);
    dev.setLighting(false);
    dev.setTransform(TransformSlot::View, lookAtLeftHanded({0, 0, -30}, {0, 0, 0}, {0, 1, 0}));
    dev.setTransform(TransformSlot::Projection, perspectiveFov(1.57f, 1.0f, 100.0f));
    const std::vector<Vertex3D> face = {{-10, 10, -10, 0, 0, -1, 0, 0},
                                        {10, 10, -10, 0, 0, -1, 1, 0},
                                        {-10, -10, -10, 0, 0, -1, 0, 1},
                                        {10, -10, -10, 0, 0, -1, 1, 1}};
    dev.draw(Primitive::TriangleStrip, face);
    EXPECT_EQ(dev.counters().pixelsWritten, 512u * 384u);
    EXPECT_EQ(s.at(256, 192), 0xFFFF);
    EXPECT_EQ(s.at(767, 575), 0xFFFF);
    EXPECT_EQ(s.at(255, 300), 255);
    EXPECT_EQ(s.at(768, 300), 255);
    EXPECT_EQ(s.at(500, 191), 255);
    EXPECT_EQ(s.at(500, 576), 255);
    // Depth at the centre: view depth 20, so 100/99 x (1 - 1/20).
    EXPECT_NEAR(dev.depthAt(512, 384), 100.0f / 99.0f * 0.95f, 1e-5f);
}

TEST(SoftDevice, RenderTargetCanChange) {
    Surface a(side, side), b(side, side);
    SoftDevice dev(a);
    dev.setLighting(false);
    dev.draw(Primitive::TriangleList, rectangle(0, 0, 8, 8));
    dev.setRenderTarget(b);
    dev.clearDepth(1.0f);
    dev.draw(Primitive::TriangleList, rectangle(8, 8, 16, 16));
    EXPECT_EQ(a.at(4, 4), 0xFFFF);
    EXPECT_EQ(a.at(12, 12), 0);
    EXPECT_EQ(b.at(12, 12), 0xFFFF);
    EXPECT_EQ(&dev.renderTarget(), &b);

    Surface big(100, 50);
    dev.setRenderTarget(big);
    EXPECT_EQ(dev.depthAt(99, 49), 1.0f) << "a new size gets a fresh depth buffer";
    dev.setViewport(Viewport{0, 0, 100, 50, 0, 1});
    dev.clear(0x4321, 0.5f);
    EXPECT_EQ(big.at(99, 49), 0x4321);
    EXPECT_EQ(dev.depthAt(99, 49), 0.5f);
}

// ---- Whole screens ----

// A screen-sized scene: overlapping, tilted, textured, lit and blended triangles, some
// through the near plane, as the title and end-of-game screens draw them.
void drawBusyScene(SoftDevice& dev, Surface& s) {
    Texture tex(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tex.set(x, y, 0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8 | 0x40u);
    dev.setTransform(TransformSlot::View, lookAtLeftHanded({0, 0, -30}, {0, 0, 0}, {0, 1, 0}));
    dev.setTransform(TransformSlot::Projection, perspectiveFov(1.57f, 1.0f, 100.0f));
    Material m;
    m.diffuse = Colour4{1, 1, 1, 0.6f};
    dev.setMaterial(m);
    dev.setLight(0, DirectionalLight{{1, 0.5f, 0.2f, 1}, {}, {-1, -1, 1}});
    dev.enableLight(0, true);
    dev.setTexture(&tex);
    s.fillAll(255);
    dev.clearDepth(1.0f);
    std::vector<Vertex3D> v;
    for (int k = 0; k < 40; ++k) {
        const float a = static_cast<float>(k) * 0.37f, z = -25.0f + static_cast<float>(k);
        for (int corner = 0; corner < 3; ++corner) {
            const float t = a + static_cast<float>(corner) * 2.1f;
            v.push_back(Vertex3D{24 * std::cos(t), 18 * std::sin(t), z + 3 * std::sin(2 * t), 0.3f, -0.2f, -1,
                                 std::cos(t) * 3, std::sin(t) * 3});
        }
    }
    dev.setAlphaBlend(true);
    dev.draw(Primitive::TriangleList, v);
    dev.setAlphaBlend(false);
    dev.draw(Primitive::TriangleStrip, std::span<const Vertex3D>(v).subspan(30, 20));
}

TEST(SoftDevice, DrawsSplitOverTwoThreadsGiveTheSamePixelsDepthsAndCounts) {
    Surface one(1024, 768), two(1024, 768);
    SoftDevice serial(one), split(two);
    serial.setSplitDraws(SoftDevice::Split::Never);
    split.setSplitDraws(SoftDevice::Split::Always);
    drawBusyScene(serial, one);
    drawBusyScene(split, two);
    EXPECT_GT(serial.counters().pixelsWritten, 500000u) << "the scene must cover the screen to be split";
    EXPECT_GT(serial.counters().trianglesClipped, 0u);
    EXPECT_EQ(one.pixels(), two.pixels());
    EXPECT_EQ(serial.counters().pixelsWritten, split.counters().pixelsWritten);
    EXPECT_EQ(serial.counters().trianglesClipped, split.counters().trianglesClipped);
    EXPECT_EQ(serial.counters().trianglesSubmitted, split.counters().trianglesSubmitted);
    EXPECT_EQ(serial.counters().drawsSplit, 0u);
    EXPECT_EQ(split.counters().drawsSplit, 2u);
    for (int y = 0; y < 768; y += 7)
        for (int x = 0; x < 1024; x += 5) ASSERT_EQ(serial.depthAt(x, y), split.depthAt(x, y)) << x << "," << y;
}

// Frames as the title draws them: two targets in turn, each cleared to the same colour
// and drawn over by a moving scene, so each clear only refills what the frame before on
// that target drew. Every frame must equal the same frame drawn on a surface that only
// holds the same pixels, also after a clear to another colour or of part of the target.
TEST(SoftDevice, FramesClearedToOneColourAndDrawnOverMatchFramesDrawnAfresh) {
    constexpr Pixel blue = 0x001F, grey = 0x7BEF;
    auto drawFrame = [](SoftDevice& dev, int frame) {
        dev.setLighting(false);
        dev.clearDepth(1.0f);
        if (frame == 7) {  // part of the target only
            dev.setViewport(Viewport{100, 80, 500, 300, 0, 1});
            dev.clearTarget(grey);
            dev.setViewport(Viewport{0, 0, 1024, 768, 0, 1});
        } else {
            dev.clearTarget(frame == 4 ? grey : blue);
        }
        std::vector<Vertex3D> v;
        const float shift = 0.11f * static_cast<float>(frame % 6) - 0.3f;
        for (int k = 0; k < 3 + frame % 3; ++k) {
            const float x = shift + 0.2f * static_cast<float>(k) - 0.4f, y = 0.3f - 0.25f * static_cast<float>(k);
            v.push_back(Vertex3D{x, y, 0.5f, 0, 0, -1, 0, 0});
            v.push_back(Vertex3D{x + 0.5f, y + 0.1f, 0.5f, 0, 0, -1, 0, 0});
            v.push_back(Vertex3D{x + 0.1f, y - 0.6f, 0.5f, 0, 0, -1, 0, 0});
        }
        dev.draw(Primitive::TriangleList, v);
    };
    Surface targets[2] = {Surface(1024, 768), Surface(1024, 768)};
    SoftDevice dev(targets[0]);
    dev.setViewport(Viewport{0, 0, 1024, 768, 0, 1});
    for (int frame = 0; frame < 12; ++frame) {
        Surface& target = targets[frame % 2];
        // The reference starts from the same pixels, with no record of how they came.
        Surface fresh(1024, 768);
        fresh.pixels() = std::as_const(target).pixels();
        dev.setRenderTarget(target);
        drawFrame(dev, frame);
        SoftDevice reference(fresh);
        reference.setViewport(Viewport{0, 0, 1024, 768, 0, 1});
        drawFrame(reference, frame);
        const Surface& drawn = target;
        ASSERT_GT(countPixels(drawn, 0xFFFF), 1000) << "frame " << frame;
        ASSERT_TRUE(drawn.pixels() == std::as_const(fresh).pixels()) << "frame " << frame;
    }
}

// The depth buffer keeps track of what it drew since its last clear; each clear must
// still leave every value at the cleared depth.
TEST(SoftDevice, EveryDepthClearReachesEveryValue) {
    Surface s(side, side);
    SoftDevice dev(s);
    auto everyDepthIs = [&](float d) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (dev.depthAt(x, y) != d) return false;
        return true;
    };
    dev.draw(Primitive::TriangleList, rectangle(10, 10, 30, 30, 0.25f));
    ASSERT_FALSE(everyDepthIs(1.0f));
    dev.clearDepth(1.0f);
    EXPECT_TRUE(everyDepthIs(1.0f));
    dev.clearDepth(0.75f);  // another value: all of it
    EXPECT_TRUE(everyDepthIs(0.75f));
    dev.draw(Primitive::TriangleList, rectangle(40, 5, 60, 50, 0.5f));
    dev.clearDepth(0.75f);
    EXPECT_TRUE(everyDepthIs(0.75f));
    // A clear of part of the screen, then of all of it.
    dev.setViewport(Viewport{0, 0, 32, 32, 0, 1});
    dev.clearDepth(0.5f);
    dev.setViewport(Viewport{0, 0, side, side, 0, 1});
    dev.clearDepth(0.75f);
    EXPECT_TRUE(everyDepthIs(0.75f));
}

}  // namespace
}  // namespace kv

// The software 3D device drawing whole 1024 x 768 frames the way the title and
// end-of-game screens do: depth clear, background fill, then the model.
//  - slabWords: a stand-in for the end-of-game words, 864 triangles (front, back and
//    sides of a 92 x 17 slab cut into strips), drawn one triangle per call at scale 0.5
//    and turned 30 degrees about each axis, lit by the three title lights, textured,
//    opaque (the end-of-game screen switches blending off).
//  - titleCubeLargest: the cube at its largest (scale 1.5), turned. The argument picks
//    the states: bit 0 texture, bit 1 alpha blending, bit 2 depth test; 7 is the title
//    screen's own set-up, the others show what each stage costs.
//  - spanWidth: the pixel loop alone at each width the processor runs (argument 4, 8 or
//    16), textured, blended and depth-tested, over a whole 1024 x 768 frame: what the Windows build, which
//    has only the four-pixel routines, gives up.
//  - denseGridFrame: 900 textured, lit, blended triangles in two overlapping tilted layers
//    covering about half of the screen, depth-tested against each other.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/soft3d.h"
#include "platform/soft3d_span.h"

namespace {

using kv::Vertex3D;

constexpr float degrees = 3.14f / 180.0f;

kv::Texture makeTexture() {
    kv::Texture t(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint32_t r = static_cast<uint32_t>(x), g = static_cast<uint32_t>(y);
            const uint32_t b = ((x / 32 + y / 32) % 2) ? 255u : 64u;
            t.set(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
        }
    }
    return t;
}

// Camera, projection, material, lights and states of the title scene.
void setUpTitleScene(kv::SoftDevice& dev) {
    dev.setTransform(kv::TransformSlot::View, kv::lookAtLeftHanded({0, 0, -30}, {0, 0, 0}, {0, 1, 0}));
    dev.setTransform(kv::TransformSlot::Projection, kv::perspectiveFov(1.57f, 1.0f, 100.0f));
    kv::Material m;
    m.diffuse = kv::Colour4{1, 1, 1, 0.6f};
    m.ambient = kv::Colour4{1, 1, 1, 0.6f};
    dev.setMaterial(m);
    dev.setLight(0, kv::DirectionalLight{{1, 0, 0, 1}, {}, {-1, -1, 1}});
    dev.setLight(1, kv::DirectionalLight{{0, 0, 1, 1}, {}, {1, -1, 1}});
    dev.setLight(2, kv::DirectionalLight{{0, 1, 0, 1}, {}, {-1, 1, 1}});
    for (int i = 0; i < 3; ++i) dev.enableLight(i, true);
    dev.setAlphaBlend(true);
}

void frameStart(kv::SoftDevice& dev, kv::Surface& back) {
    dev.clear(0, 1.0f);
    back.fillAll(255);
}

// A slab 92 wide, 17.4 high, 4.3 deep: 144 quads on each face and 144 side quads
// (288 triangles each), 864 triangles as a list of independent triangles.
std::vector<Vertex3D> slab() {
    const float x0 = -45.79f, x1 = 46.84f, y0 = -8.7f, y1 = 8.76f, zf = -2.15f, zb = 2.13f;
    const int cols = 48, rows = 3;
    std::vector<Vertex3D> v;
    auto quad = [&](const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, const Vertex3D& d) {
        v.insert(v.end(), {a, b, c, b, d, c});
    };
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? zf : zb, nz = face == 0 ? 1.0f : -1.0f, u = static_cast<float>(face);
        auto vert = [&](float x, float y) { return Vertex3D{x, y, z, 0, 0, nz, u, (y - y0) / (y1 - y0)}; };
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const float xa = x0 + (x1 - x0) * static_cast<float>(c) / cols;
                const float xb = x0 + (x1 - x0) * static_cast<float>(c + 1) / cols;
                const float ya = y0 + (y1 - y0) * static_cast<float>(r) / rows;
                const float yb = y0 + (y1 - y0) * static_cast<float>(r + 1) / rows;
                quad(vert(xa, yb), vert(xb, yb), vert(xa, ya), vert(xb, ya));
            }
        }
    }
    // Side walls: top and bottom, 72 quads each.
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? y1 : y0, ny = side == 0 ? 0.6f : -0.6f;
        for (int c = 0; c < 72; ++c) {
            const float xa = x0 + (x1 - x0) * static_cast<float>(c) / 72;
            const float xb = x0 + (x1 - x0) * static_cast<float>(c + 1) / 72;
            const Vertex3D a{xa, y, zf, 0, ny, 0.4f, 0, 0}, b{xb, y, zf, 0, ny, 0.4f, 0, 0};
            const Vertex3D cc{xa, y, zb, 0, ny, -0.4f, 1, 0}, d{xb, y, zb, 0, ny, -0.4f, 1, 0};
            quad(a, b, cc, d);
        }
    }
    return v;
}

std::vector<Vertex3D> cube() {
    // The title cube: one strip of four vertices per face.
    const float s = 10;
    return {{-s, s, -s, 0, 0, -1, 0, 0},  {s, s, -s, 0, 0, -1, 1, 0},   {-s, -s, -s, 0, 0, -1, 0, 1},
            {s, -s, -s, 0, 0, -1, 1, 1},  {-s, s, s, 0, 0, 1, 1, 0},    {-s, -s, s, 0, 0, 1, 1, 1},
            {s, s, s, 0, 0, 1, 0, 0},     {s, -s, s, 0, 0, 1, 0, 1},    {-s, s, s, 0, 1, 0, 0, 0},
            {s, s, s, 0, 1, 0, 1, 0},     {-s, s, -s, 0, 1, 0, 0, 1},   {s, s, -s, 0, 1, 0, 1, 1},
            {-s, -s, s, 0, -1, 0, 0, 0},  {-s, -s, -s, 0, -1, 0, 0, 1}, {s, -s, s, 0, -1, 0, 1, 0},
            {s, -s, -s, 0, -1, 0, 1, 1},  {s, s, -s, 1, 0, 0, 0, 0},    {s, s, s, 1, 0, 0, 1, 0},
            {s, -s, -s, 1, 0, 0, 0, 1},   {s, -s, s, 1, 0, 0, 1, 1},    {-s, s, -s, -1, 0, 0, 1, 0},
            {-s, -s, -s, -1, 0, 0, 1, 1}, {-s, s, s, -1, 0, 0, 0, 0},   {-s, -s, s, -1, 0, 0, 0, 1}};
}

// Two tilted 15 x 15 grids of quads (450 triangles each) at different depths.
std::vector<Vertex3D> denseGrid() {
    std::vector<Vertex3D> v;
    const int n = 15;
    for (int layer = 0; layer < 2; ++layer) {
        const float z = layer == 0 ? -5.0f : 5.0f, shift = layer == 0 ? -4.0f : 4.0f;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                auto p = [&](int i, int j) {
                    const float x = -20.0f + 40.0f * static_cast<float>(i) / n + shift;
                    const float y = -16.0f + 32.0f * static_cast<float>(j) / n;
                    const float u = static_cast<float>(i) / n, vv = static_cast<float>(j) / n;
                    return Vertex3D{x, y, z + 0.4f * x, -0.3f, 0.2f, -1, u, vv};
                };
                v.insert(v.end(), {p(c, r), p(c + 1, r), p(c, r + 1), p(c + 1, r), p(c + 1, r + 1), p(c, r + 1)});
            }
        }
    }
    return v;
}

void report(benchmark::State& state, const kv::SoftDevice& dev, uint64_t frames) {
    if (frames == 0) return;
    state.counters["pixels/frame"] =
        benchmark::Counter(static_cast<double>(dev.counters().pixelsWritten) / static_cast<double>(frames));
    state.counters["triangles/frame"] =
        benchmark::Counter(static_cast<double>(dev.counters().trianglesSubmitted) / static_cast<double>(frames));
}

void slabWords(benchmark::State& state) {
    kv::Surface back(1024, 768);
    kv::SoftDevice dev(back);
    setUpTitleScene(dev);
    const kv::Texture tex = makeTexture();
    dev.setTexture(&tex);
    const std::vector<Vertex3D> model = slab();
    dev.setAlphaBlend(false);
    const float a = 30.0f * degrees;
    dev.setTransform(kv::TransformSlot::World,
                     kv::scaling(0.5f, 0.5f, 0.5f) * kv::rotateZ(a) * kv::rotateX(a) * kv::rotateY(a));
    uint64_t frames = 0;
    for (auto _ : state) {
        frameStart(dev, back);
        for (size_t i = 0; i + 2 < model.size(); i += 3) {
            dev.draw(kv::Primitive::TriangleStrip, std::span(model).subspan(i, 3));
        }
        benchmark::DoNotOptimize(back.pixels().data());
        ++frames;
    }
    report(state, dev, frames);
}

void titleCubeLargest(benchmark::State& state) {
    kv::Surface back(1024, 768);
    kv::SoftDevice dev(back);
    setUpTitleScene(dev);
    const kv::Texture tex = makeTexture();
    const int64_t states = state.range(0);
    if (states & 1) dev.setTexture(&tex);
    dev.setAlphaBlend((states & 2) != 0);
    dev.setDepthTest((states & 4) != 0);
    const std::vector<Vertex3D> model = cube();
    const float a = 40.0f * degrees;
    dev.setTransform(kv::TransformSlot::World,
                     kv::scaling(1.5f, 1.5f, 1.5f) * kv::rotateZ(a) * kv::rotateX(a) * kv::translation(-1, 0, 0));
    uint64_t frames = 0;
    for (auto _ : state) {
        frameStart(dev, back);
        for (size_t i = 0; i < 24; i += 4) dev.draw(kv::Primitive::TriangleStrip, std::span(model).subspan(i, 4));
        benchmark::DoNotOptimize(back.pixels().data());
        ++frames;
    }
    report(state, dev, frames);
}

void denseGridFrame(benchmark::State& state) {
    kv::Surface back(1024, 768);
    kv::SoftDevice dev(back);
    setUpTitleScene(dev);
    const kv::Texture tex = makeTexture();
    dev.setTexture(&tex);
    const std::vector<Vertex3D> model = denseGrid();
    uint64_t frames = 0;
    for (auto _ : state) {
        frameStart(dev, back);
        dev.draw(kv::Primitive::TriangleList, model);
        benchmark::DoNotOptimize(back.pixels().data());
        ++frames;
    }
    report(state, dev, frames);
}

// The fixed cost of every frame: depth clear and background fill alone.
void clearOnly(benchmark::State& state) {
    kv::Surface back(1024, 768);
    kv::SoftDevice dev(back);
    for (auto _ : state) {
        frameStart(dev, back);
        benchmark::DoNotOptimize(back.pixels().data());
    }
}

}  // namespace

BENCHMARK(slabWords)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(titleCubeLargest)->Unit(benchmark::kMillisecond)->ArgName("states")->Arg(7)->Arg(5)->Arg(1)->Arg(0);
BENCHMARK(denseGridFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(clearOnly)->Unit(benchmark::kMillisecond)->Repetitions(3);
void spanWidth(benchmark::State& state) {
    using namespace kv::soft3d;
    const int width = static_cast<int>(state.range(0));
    if (width > widestSpan()) {
        state.SkipWithError("this processor does not run that width");
        return;
    }
    // Depth is tested but not written, so every frame draws every pixel again.
    const SpanFn span = width == 16 ? pickSpan16(true, true, true, false)
                        : width == 8 ? pickSpan8(true, true, true, false)
                                     : pickSpan4(true, true, true, false);
    constexpr int w = 1024, h = 768;
    std::vector<kv::Pixel> pixels(w * h, 0x1234);
    std::vector<float> depth(w * h, 1.0f);
    const kv::Texture tex = makeTexture();
    const TexAxis axis{256, 255};
    const RasterSetup rs{pixels.data(), depth.data(), w, tex.data(), tex.stride(), tex.blocks(), axis, axis};
    const float at[kAttrCount] = {0.5f, 1.0f, 0.0f, 0.0f, 0.8f, 0.6f, 0.4f, 0.6f};
    const float dx[kAttrCount] = {-0.0001f, 0.0f, 64.0f, 16.0f, -0.0002f, 0.0001f, 0.0002f, 0.0f};
    for (auto _ : state) {
        std::uint64_t drawn = 0;
        for (int j = 0; j < h; ++j) drawn += span(rs, j, 0, w - 1, at, dx);
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(spanWidth)->Unit(benchmark::kMillisecond)->Arg(4)->Arg(8)->Arg(16);

BENCHMARK_MAIN();

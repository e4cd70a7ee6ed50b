// The framebuffer presenter's share of a frame: painting a whole frame into a window of
// 4-byte pixels (1280 x 1024, the frame enlarged, or 1024 x 768, one to one), and
// painting what changed from one frame of play on level 12 to the next (the comparison
// included), as a window sees them.
#include <benchmark/benchmark.h>

#include "headless_game.h"
#include "levels/layouts.h"
#include "platform/frame_painter.h"
#include "play/playfield.h"
#include "state/init_surfaces.h"

namespace {

// The window's pixel value for each RGB565 value, as an 8-bit-per-channel window has it.
std::vector<uint32_t> xrgbColours() {
    std::vector<uint32_t> table(1 << 16);
    for (size_t p = 0; p < table.size(); ++p) {
        const kv::Rgb8 c = kv::toRgb8(static_cast<kv::Pixel>(p));
        table[p] = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
    return table;
}

struct Window {
    int width, height;
    std::vector<uint32_t> pixels;
    explicit Window(int w) : width(w), height(w == 1280 ? 1024 : w * 3 / 4), pixels(static_cast<size_t>(width) * height) {}
    kv::WindowPixels memory() { return kv::WindowPixels{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4, 4}; }
};

// The game as the benchmarks run it, with level 12 laid out.
struct Level12 : bench::HeadlessGame {
    kv::Game& g = *game;

    Level12() {
        kv::InitSurfaces(g);
        kv::niveau12(g);
    }
};

void paintWholeFrame(benchmark::State& state) {
    Level12 f;
    kv::drawPlayfield(f.g);
    kv::flipDisplay(f.g);
    Window window(static_cast<int>(state.range(0)));
    kv::FramePainter painter(xrgbColours());
    for (auto _ : state) benchmark::DoNotOptimize(painter.paintAll(f.display->frontBuffer(), window.memory()));
}

// Drawing the frame, then bringing its changes to the window.
void drawAndPaintChangesOfPlay(benchmark::State& state) {
    Level12 f;
    Window window(1280);
    kv::FramePainter painter(xrgbColours());
    painter.paintAll(f.display->frontBuffer(), window.memory());
    for (auto _ : state) {
        kv::drawPlayfield(f.g);
        kv::flipDisplay(f.g);
        benchmark::DoNotOptimize(painter.paintChanges(f.display->frontBuffer(), window.memory()));
    }
    // How much of the screen a frame of play draws over (and so copies and compares).
    const kv::TileDamage& drawn = f.display->frontBuffer().damage();
    state.counters["drawnShare"] = static_cast<double>(drawn.count()) / (drawn.tilesWide() * drawn.tilesHigh());
}

}  // namespace

BENCHMARK(paintWholeFrame)->Arg(1280)->Arg(1024)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(drawAndPaintChangesOfPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();

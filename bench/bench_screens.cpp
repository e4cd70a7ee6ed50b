// Whole passes of the 3D screens as the game runs them, with real pictures, the real
// font and the real models: background fill, 3D clears, capsules, table text, the model
// and the headless flip.
//  - titleLargestCube: title passes 200 to 300 of the cube cycle, where the cube is at
//    its largest (scale 1.5) and turns slowly, with the 23 capsules and the table.
//  - endOfGame: end-of-game passes with the name being typed, the 864-triangle words at
//    scale 0.5 turning about all three axes, lit, depth-tested and opaque.
#include <benchmark/benchmark.h>

#include <memory>

#include "front/main_loop.h"
#include "front/title_scene.h"
#include "headless_game.h"
#include "persist/best_players.h"

namespace {

constexpr int largestCubeFirst = 200, largestCubeLast = 300;

struct Screens : bench::HeadlessGame {
    Screens() {
        kv::Game& g = *game;
        kv::Init3D(g);
        g.s.flow.running = true;
    }

    // The set-up the game makes when it shows the end-of-game screen.
    void endOfGame() {
        kv::Game& g = *game;
        g.s.flow.gameOverScreen = true;
        g.s.flow.nameEntry = true;
        g.s.flow.entryText = std::string(kv::namePrompt) + "AB";
        g.s.title.modelScale = kv::Vector3{0.5f, 0.5f, 0.5f};
        g.s.title.modelOffset = kv::Vector3{0, 0, 0};
        g.textColour = kv::Rgb8{255, 255, 255};
        kv::loadEndOfGameTexture(g);
        g.device3d->setLighting(true);
        g.device3d->setDepthTest(true);
        g.device3d->setAlphaBlend(false);
    }
};

void titleLargestCube(benchmark::State& state) {
    Screens screens;
    kv::Game& g = *screens.game;
    g.device3d->setSplitDraws(state.range(0) != 0 ? kv::SoftDevice::Split::Always : kv::SoftDevice::Split::Never);
    while (g.s.title.titleFrame < largestCubeFirst) kv::titlePass(g);
    const kv::TitleState start = g.s.title;
    g.device3d->resetCounters();
    for (auto _ : state) {
        if (g.s.title.titleFrame > largestCubeLast) {
            state.PauseTiming();
            g.s.title = start;
            state.ResumeTiming();
        }
        kv::titlePass(g);
    }
    state.counters["cube_scale"] = start.modelScale.x;
    state.counters["pixels_per_frame"] = benchmark::Counter(
        static_cast<double>(g.device3d->counters().pixelsWritten) / static_cast<double>(state.iterations()));
}

void endOfGame(benchmark::State& state) {
    Screens screens;
    screens.endOfGame();
    kv::Game& g = *screens.game;
    g.device3d->resetCounters();
    for (auto _ : state) kv::endOfGamePass(g);
    const double frames = static_cast<double>(state.iterations());
    state.counters["triangles_per_frame"] =
        benchmark::Counter(static_cast<double>(g.device3d->counters().trianglesSubmitted) / frames);
    state.counters["pixels_per_frame"] =
        benchmark::Counter(static_cast<double>(g.device3d->counters().pixelsWritten) / frames);
}

}  // namespace

BENCHMARK(titleLargestCube)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(endOfGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();

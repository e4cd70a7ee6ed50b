// One frame of the help page (F1) as a paused game shows it: the paused picture dimmed,
// the controls and the 23 capsules scaled from their art with their words, presented
// headless. The first frame also makes the page's font; the loop measures the frames after.
#include <benchmark/benchmark.h>

#include "front/help_page.h"
#include "front/title_scene.h"
#include "headless_game.h"

namespace {

void helpPageFrame(benchmark::State& state) {
    bench::HeadlessGame setup;
    kv::Game& g = *setup.game;
    kv::Init3D(g);  // loads the 23 capsule animations
    kv::openHelpPage(g);
    kv::showHelpPage(g);
    for (auto _ : state) {
        kv::showHelpPage(g);
        benchmark::DoNotOptimize(g.helpPicture.pixels().data());
    }
}

}  // namespace

BENCHMARK(helpPageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();

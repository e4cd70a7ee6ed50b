// One presented frame in headless mode: the background blit and the flip, and the
// whole playfield of the largest level (12).
#include <benchmark/benchmark.h>

#include "levels/layouts.h"
#include "play/playfield.h"
#include "state/firstcome.h"
#include "state/init_surfaces.h"

namespace {

// Members are initialised in declaration order, so the headless display and the store opened from
// KV_PACK_FILE exist before the constructor wires their addresses into g and then runs firstcome
// and InitSurfaces.
struct Fixture {
    std::unique_ptr<kv::Display> display = kv::createHeadlessDisplay();
    kv::ResourceStore store = kv::ResourceStore::open(KV_PACK_FILE);
    kv::Game g;

    Fixture() {
        g.display = display.get();
        g.store = &store;
        kv::firstcome(g);
        kv::InitSurfaces(g);
    }
};

void backgroundBlitAndFlip(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.display->backBuffer().blit(0, 0, f.g.sprites.background, false);
        kv::flipDisplay(f.g);
    }
}

void playfieldOfLevel12AndFlip(benchmark::State& state) {
    Fixture f;
    // The level is laid out once, before the loop, so only drawing and flipping are timed.
    kv::niveau12(f.g);
    for (auto _ : state) {
        kv::drawPlayfield(f.g);
        kv::flipDisplay(f.g);
    }
}

void layOutLevel12(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        kv::niveau12(f.g);
        // Reading the unbreakable-brick list after each layout keeps the compiler from discarding
        // niveau12's work as unused.
        benchmark::DoNotOptimize(f.g.s.bricks.bricks[kv::Incassable].last);
    }
}

}  // namespace

BENCHMARK(backgroundBlitAndFlip)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(playfieldOfLevel12AndFlip)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(layOutLevel12)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_MAIN();

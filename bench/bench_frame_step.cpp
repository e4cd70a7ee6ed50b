// One whole frame step (`blt`: every sub-step and the drawing; the headless flip is a
// buffer exchange) in three situations, with a count of heap allocations made inside
// the frame step. Real sprites from the pack and the real loopback mixer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "headless_game.h"
#include "levels/layouts.h"
#include "shell/frame_step.h"
#include "state/init_surfaces.h"

namespace {
// Per thread: the music decoder's worker allocates in the background and must not count.
thread_local long allocations = 0;
}  // namespace

// Counts the allocations of the calling thread; the benchmark reads the count around
// the frame steps only. (GCC takes the malloc/free pair of a replaced operator new for a
// mismatch, hence the pragma.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scene : bench::HeadlessGame {
    kv::GameState start;

    explicit Scene(int level) {
        kv::Game& g = *game;
        kv::InitSurfaces(g);
        kv::layLevel(g, level);
        g.s.flow.running = true;
    }

    // Balls spread over the open middle of the field, flying in all directions.
    void launchBalls(int count, int size) {
        kv::BallState& b = game->s.balls;
        b.ballCount = count;
        b.ballWidth = b.ballHeight = size;
        b.ballLaunched = true;
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<size_t>(i);
            b.ballX[k] = 100 + 50.0 * i;
            b.ballY[k] = 450 + 10.0 * (i % 5);
            b.ballDX[k] = (i % 2 ? 2.0 : -2.0) + 0.1 * i;
            b.ballDY[k] = i % 3 ? -4.5 : 4.0;
            b.ballSpeed[k] = std::abs(b.ballDY[k]);
        }
    }

    void heaviest() {
        kv::GameState& s = game->s;
        launchBalls(16, 18);
        s.effects.megaActive = true;
        s.effects.rainActive = true;
        s.effects.thunderActive = true;
        s.effects.thunderCycles = 0;
        for (int k = 0; k < kv::capsuleKindCount; ++k) {
            kv::CapsuleSlot& c = s.capsules.capsules[static_cast<size_t>(k)];
            c.falling = true;
            c.x = 20 + 42.0 * k;
            c.y = 300 + 5.0 * k;
        }
        s.shots.gunActive = true;
        for (int v = 0; v < kv::volleySlots; ++v) {
            const auto i = static_cast<size_t>(v);
            s.shots.volleyBusy[i] = true;
            s.shots.volleyLeftX[i] = 300 + 100.0 * v;
            s.shots.volleyRightX[i] = 380 + 100.0 * v;
            s.shots.volleyY[i] = 700;
            for (size_t shot : {2 * i, 2 * i + 1}) {
                s.shots.shotAlive[shot] = true;
                s.shots.shotRise[shot] = 100.0 * v;
                s.shots.shotSpeed[shot] = 5;
            }
        }
    }

    void snapshot() { start = game->s; }
};

void runFrames(benchmark::State& state, Scene& scene) {
    scene.snapshot();
    long inside = 0;
    int sinceReset = 0;
    for (auto _ : state) {
        if (++sinceReset == 60) {  // start again from the same situation every second of play
            state.PauseTiming();
            scene.game->s = scene.start;
            sinceReset = 0;
            state.ResumeTiming();
        }
        const long before = allocations;
        kv::blt(*scene.game);
        inside += allocations - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(inside) / static_cast<double>(state.iterations()));
}

void level1OneBall(benchmark::State& state) {
    Scene scene(1);
    scene.launchBalls(1, 15);
    runFrames(state, scene);
}

void level12SixteenBalls(benchmark::State& state) {
    Scene scene(12);
    scene.launchBalls(16, 15);
    runFrames(state, scene);
}

void level12Heaviest(benchmark::State& state) {
    Scene scene(12);
    scene.heaviest();
    runFrames(state, scene);
}

}  // namespace

BENCHMARK(level1OneBall)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(level12SixteenBalls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(level12Heaviest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();

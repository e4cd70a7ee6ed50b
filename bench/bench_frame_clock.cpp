// The window's frame clock on its own: how close each frame comes to 1/60 s and how much
// processor time waiting costs (the CPU column: sleeping costs next to nothing, spinning
// would cost the whole frame). Each iteration is one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/frame_clock.h"

namespace {

void frameClockWait(benchmark::State& state) {
    using Clock = kv::FrameClock::Clock;
    kv::FrameClock clock;
    clock.wait();  // starts the clock
    auto last = Clock::now();
    double worst = 0.0, sum = 0.0;
    long frames = 0;
    for (auto _ : state) {
        clock.wait();
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        worst = std::max(worst, std::abs(ms - 1000.0 / 60.0));
        sum += ms;
        ++frames;
    }
    state.counters["mean_frame_ms"] = frames ? sum / static_cast<double>(frames) : 0.0;
    state.counters["worst_miss_ms"] = worst;
}
BENCHMARK(frameClockWait)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

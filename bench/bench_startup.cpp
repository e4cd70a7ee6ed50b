// Start-up to the first presented title frame, headless: reading the settings, the
// resource pack, opening the (loopback) sound device, creating the 21 sound buffers
// (the compressed music decodes in the background) and the title scene set-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "shell/runtime.h"

namespace {

void startupToFirstFrame(benchmark::State& state) {
    const auto config = std::filesystem::temp_directory_path() / "kelvarin-bench-config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    for (auto _ : state) {
        auto rt = std::make_unique<kv::Runtime>();
        rt->options.headless = true;
        rt->options.frames = 1;
        rt->options.resourcesFile = KV_PACK_FILE;
        const auto start = std::chrono::steady_clock::now();
        double firstFrame = 0;
        rt->onPresent = [&] {
            if (firstFrame == 0)
                firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        benchmark::DoNotOptimize(kv::runProgram(*rt));
        state.SetIterationTime(firstFrame);
    }
    std::filesystem::remove_all(config);
}

}  // namespace

BENCHMARK(startupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);
BENCHMARK_MAIN();

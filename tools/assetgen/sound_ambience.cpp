// Weather: looping rain and wind, and a roll of thunder.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "sounds.h"

namespace kv::gen {
namespace {

constexpr double twoPi = 6.28318530717958647692;

// Noise for a looping sound: the filters first run over the end of the sequence,
// so their state at the start is the state the end leaves behind and the loop
// point is seamless.
class LoopedNoise {
public:
    LoopedNoise(Rng& rng, size_t frames) : white_(frames) {
        for (double& v : white_) v = rng.uniform() * 2 - 1;
    }
    // Two cascaded one-pole low-passes; `cutoff(i)` may change along the loop.
    template <typename Cutoff>
    std::vector<double> lowPass(int rate, Cutoff cutoff) const {
        const size_t n = white_.size();
        const size_t warm = std::min<size_t>(n, 4096);
        double a1 = 0, a2 = 0;
        std::vector<double> out(n);
        for (size_t k = 0; k < warm + n; ++k) {
            const size_t i = (n - warm + k) % n;
            const double a = 1.0 - std::exp(-twoPi * cutoff(i) / rate);
            a1 += a * (white_[i] - a1);
            a2 += a * (a1 - a2);
            if (k >= warm) out[i] = a2;
        }
        return out;
    }

private:
    std::vector<double> white_;
};

}  // namespace

void composeAmbience(Track& track, std::string_view name) {
    const size_t n = track.frames();
    const double total = track.seconds();
    if (name == "rain") {
        Rng rng(0x9A1A);
        LoopedNoise noise(rng, n);
        const std::vector<double> hiss = noise.lowPass(track.rate(), [](size_t) { return 2800.0; });
        for (size_t i = 0; i < n; ++i) track.add(static_cast<long>(i), hiss[i] * 2.5, hiss[i] * 2.5);
        // Droplets: short high pings scattered over the loop (tails wrap round).
        Timbre drop;
        drop.envelope = {0.001, 0.02, 0.0, 0.005};
        for (int i = 0; i < 28; ++i)
            playGlide(track, rng.range(0, total), 0.01, rng.range(2500, 5200), rng.range(1500, 2500), drop,
                      rng.range(0.1, 0.3), 0);
        track.normalise(0.7);
    } else if (name == "wind") {
        Rng rng(0x31D);
        // Gusts: slow swells whose periods divide the loop length.
        auto gust = [&](size_t i) {
            const double t = static_cast<double>(i) / static_cast<double>(n);
            return 0.55 + 0.3 * std::sin(twoPi * t + 0.4) + 0.15 * std::sin(twoPi * 3 * t + 1.3);
        };
        for (int side = 0; side < 2; ++side) {
            LoopedNoise noise(rng, n);
            const std::vector<double> air =
                noise.lowPass(track.rate(), [&](size_t i) { return 250.0 + 700.0 * gust(i); });
            for (size_t i = 0; i < n; ++i) {
                const double v = air[i] * gust(i);
                track.add(static_cast<long>(i), side == 0 ? v : 0.0, side == 1 ? v : 0.0);
            }
        }
        track.normalise(0.75);
    } else if (name == "thunder") {
        Rng rng(0x7D);
        // A crack, then rolling rumbles that die away.
        playNoise(track, rng, 0, 0.05, 600, {0.002, 0.35, 0.0, 0.05}, 1.0, 0);
        for (int i = 0; i < 6; ++i) {
            const double start = 0.1 + i * rng.range(0.3, 0.6);
            const double fade = 1.0 - start / total;
            const double length = total - start - 0.15;
            playNoise(track, rng, start, length, rng.range(70, 160), {0.15, length - 0.15, 0.0, 0.1}, 2.2 * fade, 0);
        }
        track.normalise(0.9);
    } else {
        throw std::invalid_argument("no ambience called " + std::string(name));
    }
}

}  // namespace kv::gen

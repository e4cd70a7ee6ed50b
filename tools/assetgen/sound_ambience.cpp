// Weather: looping rain and wind, and a roll of thunder.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "sounds.h"
#include "synth_filter.h"

namespace kv::gen {
namespace {

// Noise for a looping sound: the filter first runs over the end of the sequence, so
// its state at the start is the state the end leaves behind and the loop point is
// seamless.
class LoopedNoise {
public:
    LoopedNoise(Rng& rng, size_t frames) : white_(frames) {
        for (double& v : white_) v = rng.uniform() * 2 - 1;
    }
    // Band-pass (band = true) or low-pass through a state-variable filter whose
    // cutoff `cutoff(i)` may change along the loop.
    template <typename Cutoff>
    std::vector<double> filtered(int rate, double q, bool band, Cutoff cutoff) const {
        const size_t n = white_.size();
        const size_t warm = std::min<size_t>(n, static_cast<size_t>(rate));
        StateVariableFilter filter;
        std::vector<double> out(n);
        for (size_t k = 0; k < warm + n; ++k) {
            const size_t i = (n - warm + k) % n;
            if (k % 8 == 0) filter.tune(cutoff(i), q, rate);
            const StateVariableFilter::Outputs o = filter.process(white_[i]);
            if (k >= warm) out[i] = band ? o.band : o.low;
        }
        return out;
    }

private:
    std::vector<double> white_;
};

void rain(Track& track) {
    const size_t n = track.frames();
    const double total = track.seconds();
    const int rate = track.rate();
    Rng rng(0x9A1A);
    // The steady hiss of rain on the ground: soft noise, bright but not harsh.
    LoopedNoise noise(rng, n);
    const std::vector<double> hiss = noise.filtered(rate, 0.6, true, [](size_t) { return 3200.0; });
    const std::vector<double> body = noise.filtered(rate, 0.7, false, [](size_t) { return 900.0; });
    for (size_t i = 0; i < n; ++i) {
        const double v = hiss[i] * 0.9 + body[i] * 0.35;
        track.add(static_cast<long>(i), v, v);
    }
    // Many small drops, so none stands out when the short loop repeats: each a tiny
    // chirp rising in pitch, as drops hitting water do, or a tick on a hard surface.
    const double dt = 1.0 / rate;
    for (int d = 0; d < 140; ++d) {
        const long first = std::lround(rng.range(0, total) * rate);
        const double f = rng.range(1400, 4200);
        const double level = 0.05 + 0.2 * std::pow(rng.uniform(), 3.0);
        const double decay = rng.range(180, 450);
        const bool chirp = rng.uniform() < 0.6;
        double phase = 0;
        const long count = std::lround(9.0 / decay * rate);
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) * dt;
            phase += f * (chirp ? 1 + 2.5 * t * decay / 9.0 : 1.0) * dt;
            const double v = fastSin(phase) * level * std::exp(-t * decay) * std::min(1.0, t * 8000);
            track.add(first + i, v, v);
        }
    }
}

void wind(Track& track) {
    const size_t n = track.frames();
    const int rate = track.rate();
    Rng rng(0x31D);
    // Gusts: slow swells whose periods divide the loop length, different on each side.
    auto gust = [&](size_t i, int side) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        return 0.6 + 0.2 * std::sin(twoPi * t + 0.4 + side * 0.9) + 0.12 * std::sin(twoPi * 3 * t + 1.3 - side) +
               0.06 * std::sin(twoPi * 7 * t + side * 2.1);
    };
    for (int side = 0; side < 2; ++side) {
        LoopedNoise noise(rng, n);
        // A resonant band that rises with each gust gives the howl; a low roar under it.
        const std::vector<double> howl =
            noise.filtered(rate, 4.0, true, [&](size_t i) { return 280.0 + 520.0 * gust(i, side); });
        const std::vector<double> roar = noise.filtered(rate, 0.7, false, [&](size_t i) { return 180.0 + 250.0 * gust(i, side); });
        for (size_t i = 0; i < n; ++i) {
            const double g = gust(i, side);
            const double v = (howl[i] * 1.2 + roar[i] * 0.8) * g;
            track.add(static_cast<long>(i), side == 0 ? v : 0.0, side == 1 ? v : 0.0);
        }
    }
}

void thunder(Track& track) {
    const size_t n = track.frames();
    const int rate = track.rate();  // very low: everything here is below ~900 Hz
    const double total = track.seconds();
    Rng rng(0x7D);
    // Loudness over time: the crack, then rolls of rumble arriving one after another
    // as the sound comes from farther along the lightning, all dying away.
    struct Roll {
        double at, rise, fall, level;
    };
    std::vector<Roll> rolls{{0.0, 0.01, 0.25, 1.0}};
    double at = 0.15;
    for (int i = 0; i < 6; ++i) {
        rolls.push_back({at, rng.range(0.08, 0.3), rng.range(0.5, 1.1), rng.range(0.45, 0.8) * (1.0 - at / total)});
        at += rng.range(0.25, 0.6);
    }
    auto loudness = [&](double t) {
        double v = 0;
        for (const Roll& r : rolls) {
            if (t < r.at) continue;
            const double u = t - r.at;
            v += r.level * std::min(1.0, u / r.rise) * std::exp(-std::max(0.0, u - r.rise) / r.fall);
        }
        return v * std::min(1.0, (total - t) / 0.6);  // reaches silence at the end
    };
    StateVariableFilter crack, rumble, sub, floor;
    rumble.tune(130, 0.8, rate);
    sub.tune(65, 0.9, rate);
    // Below about 45 Hz a rumble is felt rather than heard, and small speakers only
    // waste their travel on it.
    floor.tune(45, 0.7, rate);
    double brown = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The crack is brighter and darkens within half a second.
        if (i % 8 == 0) crack.tune(700 * std::exp(-t * 3) + 90, 0.7, rate);
        const double white = rng.uniform() * 2 - 1;
        brown = 0.9 * brown + 0.3 * white;
        const double bright = crack.process(white).low * std::exp(-t * 4);
        const double deep = rumble.process(brown).low * 1.4 + sub.process(brown).low * 1.2;
        const double v = floor.process((bright * 0.8 + deep) * loudness(t)).high;
        track.add(static_cast<long>(i), v, v);
    }
}

}  // namespace

void composeAmbience(Track& track, std::string_view name) {
    if (name == "rain") rain(track);
    else if (name == "wind") wind(track);
    else if (name == "thunder") thunder(track);
    else throw std::invalid_argument("no ambience called " + std::string(name));
}

}  // namespace kv::gen

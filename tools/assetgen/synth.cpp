#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::gen {
namespace {

constexpr double twoPi = 6.28318530717958647692;

long frameAt(const Track& track, double seconds) {
    return std::lround(seconds * track.rate());
}

// sin(2 pi x) from a table with linear interpolation: the synthesiser spends most
// of its time here, and the error (below 1e-6) is far under 16-bit resolution.
class SineTable {
public:
    static constexpr int size = 4096;
    SineTable() {
        for (int i = 0; i <= size; ++i) values_[static_cast<size_t>(i)] = std::sin(twoPi * i / size);
    }
    double operator()(double turns) const {
        // Truncation is a cheap floor for the non-negative phases used here.
        const double whole = static_cast<double>(static_cast<long long>(turns));
        double x = (turns - whole) * size;
        if (x < 0) x += size;
        const int i = std::min(static_cast<int>(x), size - 1);
        const double frac = x - i;
        return values_[static_cast<size_t>(i)] +
               (values_[static_cast<size_t>(i) + 1] - values_[static_cast<size_t>(i)]) * frac;
    }

private:
    std::array<double, size + 1> values_{};
};

const SineTable sineTable;

inline double fastSin(double turns) {
    return sineTable(turns);
}

}  // namespace

Track::Track(int rate, size_t frames, bool circular)
    : rate_(rate), circular_(circular), left_(frames, 0.0), right_(frames, 0.0) {}

void Track::add(long i, double left, double right) {
    const long n = static_cast<long>(left_.size());
    if (n == 0) return;
    if (circular_) {
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    left_[static_cast<size_t>(i)] += left;
    right_[static_cast<size_t>(i)] += right;
}

PanGains panGains(double pan) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * twoPi / 8.0;
    return PanGains{std::cos(angle), std::sin(angle)};
}

void Track::addPanned(long i, double value, double pan) {
    addGains(i, value, panGains(pan));
}

void Track::normalise(double peak) {
    double loudest = 0;
    for (size_t i = 0; i < left_.size(); ++i) loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
    if (loudest <= 0) return;
    const double k = peak / loudest;
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] *= k;
        right_[i] *= k;
    }
}

Audio Track::toAudio(int channels) const {
    Audio audio;
    audio.channels = channels;
    audio.rate = rate_;
    audio.samples.reserve(left_.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < left_.size(); ++i) {
        if (channels == 1) {
            audio.samples.push_back(static_cast<float>((left_[i] + right_[i]) * 0.5));
        } else {
            audio.samples.push_back(static_cast<float>(left_[i]));
            audio.samples.push_back(static_cast<float>(right_[i]));
        }
    }
    return audio;
}

double envelopeLevel(const Envelope& env, double t, double length) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < env.attack) return u / env.attack;
        if (u < env.attack + env.decay) return 1.0 - (1.0 - env.sustain) * (u - env.attack) / env.decay;
        return env.sustain;
    };
    if (t < length) return held(t);
    const double r = t - length;
    if (r >= env.release) return 0;
    return held(length) * (1.0 - r / env.release);
}

void playGlide(Track& track, double start, double length, double f0, double f1, const Timbre& timbre, double gain,
               double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, length + timbre.envelope.release);
    const double nyquist = track.rate() / 2.0;
    const double dt = 1.0 / track.rate();
    const double logRatio = std::log(f1 / f0);
    const PanGains gains = panGains(pan);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double env = envelopeLevel(timbre.envelope, t, length);
        if (env <= 0 && t > timbre.envelope.attack) break;
        double f = f0;
        if (logRatio != 0 && length > 0) f *= std::exp(logRatio * std::min(t / length, 1.0));
        if (timbre.vibratoDepth > 0) f *= 1.0 + timbre.vibratoDepth * fastSin(timbre.vibratoRate * t);
        phase += f * dt;
        phase -= std::floor(phase);
        // Partials by the recurrence sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x),
        // so each costs a multiply-add instead of a sine.
        const double twoCos = 2.0 * fastSin(phase + 0.25);
        double sinPrev = 0.0, sinHere = fastSin(phase);
        double v = 0;
        for (size_t h = 0; h < timbre.harmonics.size(); ++h) {
            if (f * static_cast<double>(h + 1) >= nyquist) break;
            v += timbre.harmonics[h] * sinHere;
            const double sinNext = twoCos * sinHere - sinPrev;
            sinPrev = sinHere;
            sinHere = sinNext;
        }
        track.addGains(first + i, v * env * gain, gains);
    }
}

void playNote(Track& track, double start, double length, double frequency, const Timbre& timbre, double gain,
              double pan) {
    playGlide(track, start, length, frequency, frequency, timbre, gain, pan);
}

void playNoise(Track& track, Rng& rng, double start, double length, double cutoff, const Envelope& env, double gain,
               double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, length + env.release);
    const double a = cutoff > 0 ? 1.0 - std::exp(-twoPi * cutoff / track.rate()) : 1.0;
    const PanGains gains = panGains(pan);
    double y = 0;
    for (long i = 0; i < count; ++i) {
        y += a * ((rng.uniform() * 2 - 1) - y);
        track.addGains(first + i, y * envelopeLevel(env, static_cast<double>(i) / track.rate(), length) * gain, gains);
    }
}

void playKick(Track& track, double start, double gain) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.3);
    const PanGains centre = panGains(0);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / track.rate();
        const double f = 45 + 85 * std::exp(-t * 30);
        phase += f / track.rate();
        const double v = fastSin(phase) * std::exp(-t * 11) * std::min(1.0, t * 800);
        track.addGains(first + i, v * gain, centre);
    }
}

void playSnare(Track& track, Rng& rng, double start, double gain) {
    Timbre body;
    body.envelope = {0.001, 0.08, 0.0, 0.02};
    playGlide(track, start, 0.1, 220, 160, body, gain * 0.5, 0.05);
    playNoise(track, rng, start, 0.02, 5000, {0.001, 0.12, 0.0, 0.05}, gain * 0.6, -0.05);
}

void playHat(Track& track, Rng& rng, double start, double gain, double pan) {
    // Noise minus its low-passed self leaves the hiss.
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.05);
    const double a = 1.0 - std::exp(-twoPi * 3000.0 / track.rate());
    const PanGains gains = panGains(pan);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double n = rng.uniform() * 2 - 1;
        low += a * (n - low);
        const double t = static_cast<double>(i) / track.rate();
        track.addGains(first + i, (n - low) * std::exp(-t * 70) * gain, gains);
    }
}

double noteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace kv::gen

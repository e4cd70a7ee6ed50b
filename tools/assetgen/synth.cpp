/*
 * Provides a table-based sine, a stereo Track that voices add samples into, equal-power panning,
 * an attack-decay-sustain-release envelope and MIDI-to-frequency conversion. Track keeps a second
 * pair of buffers for the reverb send, allocated on the first nonzero setSend, and each add also
 * writes into them, scaled by the send level in force at that moment. A circular track wraps every
 * index, so material past the end lands at the start; a non-circular one drops it.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::gen {
namespace {

// sin(2 pi x) from a table with linear interpolation: the error (below 1e-6) is far
// under 16-bit resolution.
class SineTable {
public:
    static constexpr int size = 4096;
    SineTable() {
        // The table holds size + 1 entries so interpolation at the last index can read i + 1
        // without wrapping.
        for (int i = 0; i <= size; ++i) values_[static_cast<size_t>(i)] = std::sin(twoPi * i / size);
    }
    double operator()(double turns) const {
        double x = (turns - std::floor(turns)) * size;
        // The min catches x rounding up to exactly size, as when turns is a tiny negative number
        // and turns - floor(turns) comes out as 1.
        const int i = std::min(static_cast<int>(x), size - 1);
        const double frac = x - i;
        return values_[static_cast<size_t>(i)] +
               (values_[static_cast<size_t>(i) + 1] - values_[static_cast<size_t>(i)]) * frac;
    }

private:
    std::array<double, size + 1> values_{};
};

const SineTable sineTable;

}  // namespace

double fastSin(double turns) {
    return sineTable(turns);
}

long frameAt(const Track& track, double seconds) {
    return std::lround(seconds * track.rate());
}

Track::Track(int rate, size_t frames, bool circular)
    : rate_(rate), circular_(circular), left_(frames, 0.0), right_(frames, 0.0) {}

long Track::wrap(long i) const {
    const long n = static_cast<long>(left_.size());
    // C++ % keeps the sign of i, so a negative remainder is shifted up: with 100 frames, -3
    // becomes 97 and 250 becomes 50.
    if (circular_) {
        i %= n;
        if (i < 0) i += n;
        return i;
    }
    return (i < 0 || i >= n) ? -1 : i;
}

void Track::add(long i, double left, double right) {
    // An empty track would make wrap divide by zero.
    if (left_.empty()) return;
    const long at = wrap(i);
    if (at < 0) return;
    const size_t k = static_cast<size_t>(at);
    left_[k] += left;
    right_[k] += right;
    if (sendLevel_ != 0) {
        sendLeft_[k] += left * sendLevel_;
        sendRight_[k] += right * sendLevel_;
    }
}

void Track::setSend(double level) {
    sendLevel_ = level;
    if (level != 0 && sendLeft_.empty()) {
        sendLeft_.assign(left_.size(), 0.0);
        sendRight_.assign(right_.size(), 0.0);
    }
}

PanGains panGains(double pan) {
    // Pan -1..1 maps to an angle of 0..π/2, so left² + right² stays 1: pan -1 is left only, 0
    // gives about 0.707 on each side.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * twoPi / 8.0;
    return PanGains{std::cos(angle), std::sin(angle)};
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
    // Zero attack or decay never divides, since those branches are skipped; a note released
    // mid-attack fades from the level it reached.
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

double noteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace kv::gen

/*
 * Finishes a mix. applyReverb feeds the mono average of a track's send buffers through two reverb
 * channels, each six parallel damped feedback combs followed by two all-passes in series, and adds
 * the scaled output to the track's left and right channels. The other functions work on
 * interleaved Audio: they measure peak and RMS, convert decibels, scale, and fade the edges.
 * limitPeaks builds a per-frame gain curve from the gain each over-ceiling frame needs, spreads it
 * as a minimum over +-4 ms and box-averages it. setLoudness scales to an RMS target first and
 * limits afterwards, so the ceiling holds on the final levels.
 */
#include "synth_mix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::gen {
namespace {

// Feedback comb with a one-pole low-pass in its loop: the main body of the tail.
class Comb {
public:
    // The delay in frames equals the buffer size; at least one slot keeps a delay that rounds to
    // zero frames readable and writable.
    explicit Comb(size_t length) : buffer_(std::max<size_t>(length, 1), 0.0) {}
    double process(double x, double feedback, double damping) {
        const double y = buffer_[at_];
        // One-pole low-pass of the echo: damping is the weight of the previous value, so 0 passes
        // the echo unchanged and values near 1 darken it.
        store_ = y * (1 - damping) + store_ * damping;
        // The filtered echo times feedback is written back with the new input; it comes out again
        // buffer.size() calls later.
        buffer_[at_] = x + store_ * feedback;
        if (++at_ == buffer_.size()) at_ = 0;
        return y;
    }

private:
    std::vector<double> buffer_;
    size_t at_ = 0;
    double store_ = 0;
};

// Schroeder all-pass: thickens the echoes without colouring them.
class AllPass {
public:
    explicit AllPass(size_t length) : buffer_(std::max<size_t>(length, 1), 0.0) {}
    double process(double x) {
        const double held = buffer_[at_];
        // The input is stored with half the delayed value fed back, and held - x is returned: an
        // all-pass with gain 0.5.
        buffer_[at_] = x + held * 0.5;
        if (++at_ == buffer_.size()) at_ = 0;
        return held - x;
    }

private:
    std::vector<double> buffer_;
    size_t at_ = 0;
};

class ReverbChannel {
public:
    ReverbChannel(int rate, double spreadSeconds) {
        static constexpr double combSeconds[] = {0.0297, 0.0371, 0.0411, 0.0437, 0.0253, 0.0339};
        static constexpr double allPassSeconds[] = {0.0051, 0.0127};
        // Delays are truncated to frames: at 44100 Hz the 0.0297 s comb holds 1309 frames.
        // spreadSeconds lengthens every delay of one channel, so the two sides echo at different
        // times.
        for (double s : combSeconds) combs_.emplace_back(static_cast<size_t>((s + spreadSeconds) * rate));
        for (double s : allPassSeconds) allPasses_.emplace_back(static_cast<size_t>((s + spreadSeconds) * rate));
    }
    double process(double x, const ReverbSettings& s) {
        double y = 0;
        // All six comb outputs are summed, then passed through the all-passes in order.
        for (Comb& c : combs_) y += c.process(x, s.feedback, s.damping);
        for (AllPass& a : allPasses_) y = a.process(y);
        return y;
    }

private:
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace

void applyReverb(Track& track, const ReverbSettings& settings) {
    const size_t n = track.frames();
    // Without send buffers the track is left unchanged.
    if (n == 0 || track.send(0).empty()) return;
    const int rate = track.rate();
    // The right channel's delays are 0.53 ms longer, about 23 frames at 44100 Hz; this offset is
    // the only difference between the sides.
    ReverbChannel left(rate, 0.0), right(rate, 0.00053);
    const std::vector<double>& sendL = track.send(0);
    const std::vector<double>& sendR = track.send(1);
    // A tail that decays by 60 dB within a few seconds: warming up over the last
    // four seconds of a loop leaves no audible difference at the seam.
    const size_t warm = track.circular() ? std::min(n, static_cast<size_t>(4 * rate)) : 0;
    std::vector<double>& outL = track.channel(0);
    std::vector<double>& outR = track.channel(1);
    // The 0.12 factor scales the summed output of the six combs.
    const double gain = settings.level * 0.12;
    for (size_t k = 0; k < warm + n; ++k) {
        // With n = 10 and warm = 4, i runs 6, 7, 8, 9 to prime the reverb, then 0..9 with output;
        // when the track is not circular warm is 0 and i equals k.
        const size_t i = (n - warm + k) % n;
        const double x = (sendL[i] + sendR[i]) * 0.5;
        const double l = left.process(x, settings);
        const double r = right.process(x, settings);
        // Warm-up frames only fill the delay lines; their output is discarded, so each frame is
        // written once.
        if (k >= warm) {
            outL[i] += l * gain;
            outR[i] += r * gain;
        }
    }
}

double peakOf(const Audio& audio) {
    double peak = 0;
    // Highest absolute sample over all channels; 0 for empty audio.
    for (float s : audio.samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

double rmsOf(const Audio& audio) {
    // Empty audio returns 0 instead of dividing by zero.
    if (audio.samples.empty()) return 0;
    double sum = 0;
    for (float s : audio.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

double toDecibels(double level) {
    // Levels are floored at 1e-12, so silence gives -240 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(level, 1e-12));
}

double fromDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

void scaleAudio(Audio& audio, double factor) {
    for (float& s : audio.samples) s = static_cast<float>(s * factor);
}

void normalisePeak(Audio& audio, double peak) {
    const double loudest = peakOf(audio);
    // Silent audio is left unchanged instead of dividing by zero.
    if (loudest > 0) scaleAudio(audio, peak / loudest);
}

void limitPeaks(Audio& audio, double ceiling, bool looped) {
    const size_t n = audio.frames();
    const size_t channels = static_cast<size_t>(audio.channels);
    if (n == 0) return;
    // 4 ms in frames, at least 1: 176 frames at 44100 Hz.
    const long reach = std::max(1L, std::lround(audio.rate * 0.004));
    const long count = static_cast<long>(n);
    auto index = [&](long j) -> size_t {
        // On a loop negative indices wrap: with count 100, j = -3 gives ((-3 % 100) + 100) % 100 =
        // 97. Otherwise indices clamp to the first or last frame.
        if (looped) return static_cast<size_t>(((j % count) + count) % count);
        return static_cast<size_t>(std::clamp(j, 0L, count - 1));
    };
    // Gain each frame may have at most, spread as a minimum over +-reach frames...
    std::vector<double> gain(n, 1.0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        double loudest = 0;
        for (size_t c = 0; c < channels; ++c)
            loudest = std::max(loudest, static_cast<double>(std::abs(audio.samples[i * channels + c])));
        if (loudest <= ceiling) continue;
        any = true;
        // A frame peaking at 1.25 under a ceiling of 1.0 needs gain 0.8, which is applied as a
        // minimum over its 2 * reach + 1 neighbours.
        const double need = ceiling / loudest;
        for (long j = static_cast<long>(i) - reach; j <= static_cast<long>(i) + reach; ++j) {
            // Out-of-range neighbours are skipped rather than clamped, so edge frames take no gain
            // from peaks beyond the ends.
            if (!looped && (j < 0 || j >= count)) continue;
            double& g = gain[index(j)];
            g = std::min(g, need);
        }
    }
    // Nothing exceeded the ceiling: the samples are untouched.
    if (!any) return;
    // ...then averaged over the same window: every value averaged at frame i is a
    // minimum that includes frame i, so the smooth curve never exceeds what i needs.
    const double width = static_cast<double>(2 * reach + 1);
    double sum = 0;
    // Running sum of the window centred on frame 0; clamped indices repeat the first gain when the
    // sound is not looped.
    for (long j = -reach; j <= reach; ++j) sum += gain[index(j)];
    for (size_t i = 0; i < n; ++i) {
        const double g = sum / width;
        for (size_t c = 0; c < channels; ++c) audio.samples[i * channels + c] *= static_cast<float>(g);
        const long ii = static_cast<long>(i);
        // Slides the window one frame: adds the gain entering at i + reach + 1 and drops the one
        // leaving at i - reach.
        sum += gain[index(ii + reach + 1)] - gain[index(ii - reach)];
    }
}

void setLoudness(Audio& audio, double rmsDecibels, double ceiling, bool looped) {
    const double rms = rmsOf(audio);
    // Silent audio is left unchanged rather than dividing by zero.
    if (rms <= 0) return;
    // A target of -18 dB is 0.126; an RMS of 0.05 then gives a factor of about 2.52.
    scaleAudio(audio, fromDecibels(rmsDecibels) / rms);
    limitPeaks(audio, ceiling, looped);
}

void fadeEdges(Audio& audio, double in, double out) {
    const size_t n = audio.frames();
    const size_t channels = static_cast<size_t>(audio.channels);
    // At least one frame, so a zero fade time does not divide by zero; it still silences the first
    // frame and, through toEnd, the last.
    const double inFrames = std::max(1.0, in * audio.rate);
    const double outFrames = std::max(1.0, out * audio.rate);
    for (size_t i = 0; i < n; ++i) {
        const double fromStart = static_cast<double>(i) / inFrames;
        // n - 1 - i makes the last frame's gain exactly 0.
        const double toEnd = static_cast<double>(n - 1 - i) / outFrames;
        const double g = std::min({1.0, fromStart, toEnd});
        if (g >= 1.0) continue;
        for (size_t c = 0; c < channels; ++c) audio.samples[i * channels + c] *= static_cast<float>(g);
    }
}

}  // namespace kv::gen

/*
 * Renders a note into a temporary buffer, then mixes it into the Track. playVoiceGlide sums
 * `unison` detuned copies made by renderCopy, which builds the raw tone in one of three ways:
 * reading a precomputed CycleTable, a two-operator phase-modulated sine, or additive partials by a
 * sine recurrence with per-partial damping. A second pass scales by 1/sqrt(copies), adds
 * band-passed breath noise, runs an optional low-pass retuned every 16 samples from the filter
 * envelope, soft-drives, applies the amplitude envelope and pans into the track. The breath noise
 * is seeded from the start frame and frequency.
 */
#include "synth_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "synth_filter.h"

namespace kv::gen {
namespace {

constexpr double invTwoPi = 1.0 / twoPi;

// Cheap deterministic noise for breath: the same note always breathes the same way.
class NoiseSource {
public:
    // Or-ing in 1 keeps the state odd, so a zero seed does not start from 0.
    explicit NoiseSource(uint32_t seed) : state_(seed | 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Linear congruential step; the top 24 bits (0..16777215) times 2/16777216, minus 1, lie
        // in -1..1.
        return static_cast<double>(state_ >> 8) * (2.0 / 16777216.0) - 1.0;
    }

private:
    uint32_t state_;
};

// One detuned copy of the raw tone (before filter and envelope), added into `out`.
// One cycle of a steady additive tone, band-limited for the highest pitch it will
// play. Long notes read it instead of summing their partials at every sample.
class CycleTable {
public:
    // The table has size + 1 entries; the last equals the first, so interpolation in the last
    // segment reads i + 1 without wrapping.
    static constexpr int size = 2048;
    CycleTable(const std::vector<double>& harmonics, double highestFrequency, double nyquist) : values_(size + 1) {
        // Partials stop below Nyquist for the highest pitch: 22050 / 1000 Hz allows 22 partials.
        const size_t partials = std::min(harmonics.size(), static_cast<size_t>(nyquist / highestFrequency));
        for (int i = 0; i <= size; ++i) {
            double v = 0;
            for (size_t h = 0; h < partials; ++h)
                v += harmonics[h] * fastSin(static_cast<double>((h + 1) * static_cast<size_t>(i) % size) / size);
            values_[static_cast<size_t>(i)] = v;
        }
    }
    double operator()(double phase) const {
        const double x = phase * size;
        // The min keeps a phase of exactly 1.0 in the last segment.
        const int i = std::min(static_cast<int>(x), size - 1);
        const double frac = x - i;
        return values_[static_cast<size_t>(i)] + (values_[static_cast<size_t>(i) + 1] - values_[static_cast<size_t>(i)]) * frac;
    }

private:
    std::vector<double> values_;
};

void renderCopy(std::vector<double>& out, int rate, double length, double f0, double f1, double ratio,
                double startPhase, const Instrument& in, const CycleTable* table) {
    const double dt = 1.0 / rate;
    const double nyquist = rate * 0.5;
    // logRatio is 0 when there is no glide or no length, which skips the exponential below.
    const double logRatio = (f1 != f0 && length > 0) ? std::log(f1 / f0) : 0.0;
    std::vector<double> amp = in.harmonics;
    std::vector<double> fade(amp.size(), 1.0);
    if (in.damping > 0)
        for (size_t h = 0; h < fade.size(); ++h) fade[h] = std::exp(-in.damping * static_cast<double>(h) * dt);
    const bool fm = in.fmRatio > 0;
    // FM spreads sidebands about (index + 1) modulator frequencies wide; on high
    // notes the depth is reduced so they stay under the Nyquist frequency instead
    // of folding back as off-key tones.
    const double top = std::max(f0, f1) * ratio;
    // With Nyquist 22050 Hz, a top frequency of 2205 Hz and fmRatio 1 this gives (10 - 1) / 1 - 1
    // = 8 as the deepest index allowed.
    const double widest = fm ? std::max(0.0, (nyquist / top - 1.0) / in.fmRatio - 1.0) : 0.0;
    // Dividing by 2 pi turns an index in radians into turns, the unit fastSin takes.
    double index = std::min(in.fmIndex, widest) * invTwoPi;
    const double indexFade = std::exp(-in.fmIndexDecay * dt);
    double phase = startPhase, modPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        double f = f0 * ratio;
        // The frequency follows f0 (f1/f0)^(t/length) and holds at f1 afterwards: 220 to 440 Hz
        // over 1 s is about 311 Hz at 0.5 s.
        if (logRatio != 0) f *= std::exp(logRatio * std::min(t / length, 1.0));
        if (in.vibratoDepth > 0) {
            // The vibrato depth ramps in linearly over vibratoDelay.
            const double depth = in.vibratoDelay > 0 ? in.vibratoDepth * std::min(1.0, t / in.vibratoDelay)
                                                     : in.vibratoDepth;
            f *= 1.0 + depth * fastSin(in.vibratoRate * t);
        }
        phase += f * dt;
        // Keeps the phase in 0..1 for the table lookup and for precision over long notes.
        phase -= std::floor(phase);
        double v = 0;
        if (table != nullptr) {
            v = (*table)(phase);
        } else if (fm) {
            modPhase += f * in.fmRatio * dt;
            modPhase -= std::floor(modPhase);
            v = fastSin(phase + index * fastSin(modPhase));
            index *= indexFade;
        } else {
            // Partials by the recurrence sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x),
            // so each costs a multiply-add instead of a sine.
            const double twoCos = 2.0 * fastSin(phase + 0.25);
            double sinPrev = 0.0, sinHere = fastSin(phase);
            // Recomputed from the current frequency, so partials that a rising glide or vibrato
            // would push past Nyquist are dropped.
            const size_t partials = std::min(amp.size(), static_cast<size_t>(nyquist / f));
            for (size_t h = 0; h < partials; ++h) {
                v += amp[h] * sinHere;
                const double sinNext = twoCos * sinHere - sinPrev;
                sinPrev = sinHere;
                sinHere = sinNext;
            }
            if (in.damping > 0)
                for (size_t h = 1; h < amp.size(); ++h) amp[h] *= fade[h];
        }
        out[i] += v;
    }
}

}  // namespace

void playVoiceGlide(Track& track, double start, double length, double f0, double f1, const Instrument& in,
                    double gain, double pan) {
    const int rate = track.rate();
    const Envelope& env = in.envelope;
    const long first = frameAt(track, start);
    const long count = frameAt(track, length + env.release);
    // A non-positive length or frequency renders nothing.
    if (count <= 0 || f0 <= 0 || f1 <= 0) return;
    std::vector<double> tone(static_cast<size_t>(count), 0.0);

    const int copies = std::max(1, in.unison);
    // Copies span plus and minus half of detuneCents, hence /2400 rather than /1200; vibrato can
    // raise the pitch by up to its depth.
    const double highest = std::max(f0, f1) * std::pow(2.0, in.detuneCents / 2400.0) * (1.0 + in.vibratoDepth);
    // FM and damping change the waveform over the note, so only steady tones use the table, and
    // only on notes longer than 4096 frames.
    const bool steady = in.fmRatio <= 0 && in.damping <= 0 && count > 2 * CycleTable::size;
    const CycleTable* table = nullptr;
    // The vector owns the table, keeping the pointer valid while the copies render.
    std::vector<CycleTable> held;
    if (steady) {
        held.emplace_back(in.harmonics, highest, rate * 0.5);
        table = &held.front();
    }
    for (int c = 0; c < copies; ++c) {
        // Copies are spread evenly over the detune: three copies at 10 cents sit at -5, 0 and +5
        // cents, each starting 0.29 turns further on.
        const double cents = copies == 1 ? 0.0 : in.detuneCents * (c / (copies - 1.0) - 0.5);
        renderCopy(tone, rate, length, f0, f1, std::pow(2.0, cents / 1200.0), 0.29 * c, in, table);
    }
    // Keeps the summed copies near the power of one: four copies are scaled by 0.5.
    const double copyGain = 1.0 / std::sqrt(static_cast<double>(copies));

    StateVariableFilter breathBand;
    breathBand.tune(std::min(2.0 * f0, rate * 0.4), 1.2, rate);
    NoiseSource noise(static_cast<uint32_t>(first * 2654435761u) ^ static_cast<uint32_t>(f0 * 977));

    StateVariableFilter filter;
    const bool filtered = in.cutoff > 0;
    const PanGains gains = panGains(pan);
    const double dt = 1.0 / rate;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double level = envelopeLevel(env, t, length);
        // Stops at the first silent frame after the attack; later frames are not mixed.
        if (level <= 0 && t > env.attack) break;
        double v = tone[static_cast<size_t>(i)] * copyGain;
        if (in.breath > 0) v += in.breath * breathBand.process(noise.next()).band;
        if (filtered) {
            // Retuning every 16 samples saves tan calls; the trapezoidal filter stays stable as
            // the cutoff steps.
            if (i % 16 == 0)
                filter.tune(in.cutoff + in.cutoffTrack * f0 + in.cutoffSweep * envelopeLevel(in.filterEnvelope, t, length),
                            in.resonance, rate);
            v = filter.process(v).low;
        }
        // Dividing by drive keeps small signals at unity gain while limiting the output to
        // +-1/drive.
        if (in.drive > 0) v = std::tanh(v * in.drive) / in.drive;
        track.addGains(first + i, v * level * gain, gains);
    }
}

void playVoice(Track& track, double start, double length, double frequency, const Instrument& instrument,
               double gain, double pan) {
    playVoiceGlide(track, start, length, frequency, frequency, instrument, gain, pan);
}

std::vector<double> sawPartials(int count) {
    std::vector<double> p;
    // Entry k - 1 holds the amplitude of partial k.
    for (int k = 1; k <= count; ++k) p.push_back(1.0 / k);
    return p;
}

std::vector<double> squarePartials(int count) {
    std::vector<double> p;
    for (int k = 1; k <= count; ++k) p.push_back(k % 2 == 1 ? 1.0 / k : 0.0);
    return p;
}

std::vector<double> trianglePartials(int count) {
    std::vector<double> p;
    for (int k = 1; k <= count; ++k) p.push_back(k % 2 == 1 ? 1.0 / (k * k) : 0.0);
    return p;
}

}  // namespace kv::gen

/*
 * Renders each drum hit sample by sample straight into a Track, from the frame nearest `start` for
 * a fixed length in seconds. Each recipe mixes sine tones from fastSin with white noise shaped by
 * a StateVariableFilter, multiplies them by exponential decays and short linear ramps, and adds
 * the result through addGains at constant-power pan gains. Phases are summed in turns (frequency
 * times dt) because fastSin takes turns. Hits that use noise draw from the shared Rng once per
 * sample, so the order of calls decides which noise each hit gets.
 */
#include "synth_drums.h"

#include <cmath>

#include "synth_filter.h"

namespace kv::gen {
namespace {

// Maps rng.uniform() through 2x - 1, so a value in 0..1 lands in -1..1.
double noise(Rng& rng) {
    return rng.uniform() * 2 - 1;
}

}  // namespace

// The pitch starts at 48 + 110 = 158 Hz and falls towards 48 Hz at rate 38/s; after 0.05 s
// exp(-1.9) is about 0.15, giving about 64.5 Hz.
void playKick(Track& track, Rng& rng, double start, double gain) {
    const long first = frameAt(track, start);
    // frameAt of a duration gives its length in frames: 0.42 s at 44100 Hz is about 18522 frames.
    const long count = frameAt(track, 0.42);
    const double dt = 1.0 / track.rate();
    const PanGains centre = panGains(0);
    StateVariableFilter click;
    click.tune(2500, 0.7, track.rate());
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double f = 48 + 110 * std::exp(-t * 38);
        phase += f * dt;
        // min(1, t * 1500) ramps the body in over the first 0.67 ms, so the sine does not start
        // with a jump.
        const double body = fastSin(phase) * std::exp(-t * 8.5) * std::min(1.0, t * 1500);
        // Low-passed noise decaying at 300/s is down to exp(-3), about 5%, after 10 ms: only a
        // short click remains.
        const double tick = click.process(noise(rng)).low * std::exp(-t * 300) * 0.5;
        // tanh at 1.4 soft-clips the sum of body and click, keeping the kick's output within
        // -gain..gain.
        track.addGains(first + i, std::tanh(1.4 * (body + tick)) * gain, centre);
    }
}

void playSnare(Track& track, Rng& rng, double start, double gain, double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.3);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    StateVariableFilter wires;
    // Capping the cutoff at 0.3 of the rate keeps it within the filter's own 0.45 clamp at low
    // rates; at 11025 Hz it becomes 3307.5 Hz.
    wires.tune(std::min(4200.0, track.rate() * 0.3), 0.8, track.rate());
    double p1 = 0, p2 = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // The head tone starts 25% sharp at 231.25 Hz and settles to 185 Hz; p2 stays at 330 Hz.
        p1 += 185 * (1 + 0.25 * std::exp(-t * 60)) * dt;
        p2 += 330 * dt;
        const double head = (fastSin(p1) * 0.8 + fastSin(p2) * 0.4) * std::exp(-t * 28);
        const StateVariableFilter::Outputs w = wires.process(noise(rng));
        const double hiss = (w.band + 0.5 * w.high) * std::exp(-t * 17);
        track.addGains(first + i, (head * 0.55 + hiss * 0.9) * std::min(1.0, t * 2000) * gain, gains);
    }
}

void playClap(Track& track, Rng& rng, double start, double gain, double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.25);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    StateVariableFilter band;
    band.tune(std::min(1400.0, track.rate() * 0.3), 1.5, track.rate());
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // Three claps 11 ms apart, then the room's tail.
        const double burst = std::fmod(t, 0.011);
        // Before 33 ms fmod restarts the decay every 11 ms, giving bursts at 0, 11 and 22 ms; 5 ms
        // into a burst its level is exp(-1.5), about 0.22. The tail then starts at 0.7 and decays
        // at 22/s.
        const double level = t < 0.033 ? std::exp(-burst * 300) : std::exp(-(t - 0.033) * 22) * 0.7;
        track.addGains(first + i, band.process(noise(rng)).band * level * 1.6 * gain, gains);
    }
}

void playHat(Track& track, Rng& rng, double start, double gain, double pan, bool open) {
    const long first = frameAt(track, start);
    const double ring = open ? 0.35 : 0.06;
    const long count = frameAt(track, ring);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    StateVariableFilter high;
    high.tune(track.rate() * 0.3, 0.9, track.rate());
    const double decay = open ? 9.0 : 65.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // The factor stays 1 until 10 ms before `ring`, then falls linearly to 0 at the last
        // frame.
        const double fadeOut = std::min(1.0, (ring - t) * 100);  // ends at silence
        track.addGains(first + i, high.process(noise(rng)).high * std::exp(-t * decay) * fadeOut * gain, gains);
    }
}

void playCrash(Track& track, Rng& rng, double start, double gain, double pan) {
    const long first = frameAt(track, start);
    const double ring = 2.2;
    const long count = frameAt(track, ring);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    StateVariableFilter high;
    high.tune(track.rate() * 0.22, 0.7, track.rate());
    // A few inharmonic squares give the metal its colour under the hiss.
    static constexpr double partials[] = {523, 787, 1103, 1471, 1913};
    double phases[5] = {};
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        double metal = 0;
        for (int k = 0; k < 5; ++k) {
            phases[k] += partials[k] * dt;
            // Each partial is reduced to the sign of its sine, a square of +-0.2, so the five
            // together stay within -1..1.
            metal += fastSin(phases[k]) > 0 ? 0.2 : -0.2;
        }
        const double v = high.process(noise(rng) + metal * 0.4).high;
        // Decay at 2.2/s, a 1.25 ms ramp in, and a linear fade over the last 0.2 s that reaches 0
        // at `ring`.
        const double level = std::exp(-t * 2.2) * std::min(1.0, t * 800) * std::min(1.0, (ring - t) * 5);
        track.addGains(first + i, v * level * gain, gains);
    }
}

void playTom(Track& track, double start, double frequency, double gain, double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.45);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // The pitch starts 35% above `frequency` and bends down at 25/s: a 100 Hz tom starts at
        // 135 Hz.
        phase += frequency * (1 + 0.35 * std::exp(-t * 25)) * dt;
        const double v = (fastSin(phase) + 0.15 * fastSin(2 * phase)) * std::exp(-t * 9) * std::min(1.0, t * 1500);
        track.addGains(first + i, v * gain, gains);
    }
}

void playShaker(Track& track, Rng& rng, double start, double gain, double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.09);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    StateVariableFilter band;
    band.tune(track.rate() * 0.33, 1.0, track.rate());
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // The level rises linearly to 1 over 15 ms; max(0, ...) keeps the decay at exp(0) during
        // the rise, then it falls at 50/s.
        const double level = std::min(1.0, t / 0.015) * std::exp(-std::max(0.0, t - 0.015) * 50);
        track.addGains(first + i, band.process(noise(rng)).band * level * gain, gains);
    }
}

void playRim(Track& track, double start, double gain, double pan) {
    const long first = frameAt(track, start);
    const long count = frameAt(track, 0.06);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // With a fixed pitch and fastSin taking turns, 1650 * t is already the phase of a 1650 Hz
        // sine, so no accumulator is needed.
        const double v = (fastSin(1650 * t) * 0.7 + fastSin(510 * t) * 0.5) * std::exp(-t * 90);
        track.addGains(first + i, v * std::min(1.0, t * 3000) * gain, gains);
    }
}

}  // namespace kv::gen

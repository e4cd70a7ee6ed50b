#pragma once
// Pitched instruments: additive tones (optionally with partials that die away
// faster the higher they are, as in struck and plucked strings), two-operator FM
// tones for bells and electric pianos, detuned unison for pads, a low-pass filter
// that follows its own envelope, delayed vibrato, breath noise and soft drive.
#include <vector>

#include "synth.h"

namespace kv::gen {

struct Instrument {
    std::vector<double> harmonics{1.0};  // amplitude of partial 1, 2, 3...
    double damping = 0;                  // extra decay rate (1/s) of partial k, times k - 1
    Envelope envelope;

    double fmRatio = 0;       // > 0: a sine carrier phase-modulated at this frequency ratio
    double fmIndex = 0;       // modulation depth at the start of the note
    double fmIndexDecay = 0;  // 1/s: how fast the depth (brightness) fades

    double cutoff = 0;       // low-pass cutoff in Hz; 0 leaves the tone unfiltered
    double cutoffTrack = 0;  // cutoff added per Hz of the note's frequency
    double cutoffSweep = 0;  // cutoff added at the filter envelope's peak
    Envelope filterEnvelope;
    double resonance = 0.7;

    int unison = 1;          // detuned copies summed
    double detuneCents = 0;  // spread from the lowest copy to the highest

    double vibratoDepth = 0;  // fraction of the frequency
    double vibratoRate = 5;   // Hz
    double vibratoDelay = 0;  // seconds before the vibrato has fully come in

    double breath = 0;  // share of band-passed noise following the envelope
    double drive = 0;   // soft saturation; 0 is clean
};

// A note of `length` seconds (plus the release) starting at `start`.
void playVoice(Track& track, double start, double length, double frequency, const Instrument& instrument,
               double gain, double pan);
// The same with the pitch gliding exponentially from f0 to f1 over the note's length.
void playVoiceGlide(Track& track, double start, double length, double f0, double f1, const Instrument& instrument,
                    double gain, double pan);

// Amplitudes 1/k of a sawtooth, 1/k on odd partials of a square, 1/k^2 on odd
// partials of a triangle, each up to `count` partials.
std::vector<double> sawPartials(int count);
std::vector<double> squarePartials(int count);
std::vector<double> trianglePartials(int count);

}  // namespace kv::gen

#pragma once
// Small synthesiser for the generated sounds: a stereo mixing track (optionally
// circular, so whatever runs past the end wraps to the start and the sound loops
// without a seam) with an effect send, and envelopes.
// Instruments live in synth_voice.*, drums in synth_drums.*, reverb and levels in
// synth_mix.*.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rng.h"

namespace kv::gen {

constexpr double twoPi = 6.28318530717958647692;

// Interleaved samples in -1..1.
struct Audio {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    size_t frames() const { return channels == 0 ? 0 : samples.size() / static_cast<size_t>(channels); }
};

// Left and right gains for a position from -1 (left) to 1 (right), at constant power.
struct PanGains {
    double left, right;
};
PanGains panGains(double pan);

class Track {
public:
    Track(int rate, size_t frames, bool circular);

    int rate() const { return rate_; }
    bool circular() const { return circular_; }
    size_t frames() const { return left_.size(); }
    double seconds() const { return static_cast<double>(frames()) / rate_; }

    // Mixes a sample in at frame i; outside the track it wraps (circular) or is lost.
    // A share of it (see setSend) also goes to the effect send.
    void add(long i, double left, double right);
    void addGains(long i, double value, PanGains gains) { add(i, value * gains.left, value * gains.right); }

    // Share of everything added from now on that is also fed to the effect send
    // (the reverb input); 0 turns the send off.
    void setSend(double level);

    std::vector<double>& channel(int side) { return side == 0 ? left_ : right_; }
    const std::vector<double>& channel(int side) const { return side == 0 ? left_ : right_; }
    // The send buffers; empty until a send level was set.
    std::vector<double>& send(int side) { return side == 0 ? sendLeft_ : sendRight_; }

    // Stereo, or both sides averaged to one channel.
    Audio toAudio(int channels) const;

private:
    long wrap(long i) const;

    int rate_;
    bool circular_;
    double sendLevel_ = 0;
    std::vector<double> left_, right_;
    std::vector<double> sendLeft_, sendRight_;
};

struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.1;     // seconds from full level down to sustain
    double sustain = 0.7;   // level held until the note ends
    double release = 0.1;   // seconds to silence after the note ends
};

// Level at `t` seconds after a note of `length` seconds started.
double envelopeLevel(const Envelope& env, double t, double length);

// sin(2 pi x) from a table: the synthesiser spends much of its time here.
double fastSin(double turns);

// Equal-tempered frequency of a MIDI note number (69 = A 440 Hz).
double noteFrequency(double midi);

// Frame nearest to `seconds` on the track's clock.
long frameAt(const Track& track, double seconds);

}  // namespace kv::gen

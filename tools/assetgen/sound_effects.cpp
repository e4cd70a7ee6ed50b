// Short game sounds: bounces, breaks, pick-ups, shots, alerts and jingles.
//
// The game plays several of these faster or slower than they are stored (the wall
// bounce at 100000 Hz from 44100 Hz, the brick break at 10000 Hz, and so on), which
// scales every pitch and every duration. Each such effect is designed as it should
// be heard, and `Playback` turns those values into the ones to store.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "music_instruments.h"
#include "sounds.h"
#include "synth_drums.h"
#include "synth_filter.h"
#include "synth_voice.h"

namespace kv::gen {
namespace {

struct Playback {
    double speed;  // playback rate over stored rate
    double hz(double heard) const { return heard / speed; }
    double seconds(double heard) const { return heard * speed; }
    double perSecond(double heard) const { return heard / speed; }
};

Playback playedAt(double playbackRate, const Track& track) {
    return {playbackRate / track.rate()};
}

// An effect played faster than it is stored would put whatever it holds near its
// own Nyquist frequency above hearing, where the sound card's resampler can only
// fold it back down as hiss: such effects are low-passed to what stays audible.
void keepAudible(Track& track, const Playback& p) {
    const double cutoff = p.hz(16000);
    if (cutoff >= track.rate() * 0.45) return;
    for (int side = 0; side < 2; ++side) {
        StateVariableFilter filter;
        filter.tune(cutoff, 0.7, track.rate());
        for (double& v : track.channel(side)) v = filter.process(v).low;
    }
}

// One vibrating mode of a struck object: frequency ratio, level and decay rate (1/s).
struct Mode {
    double ratio, level, decay;
};

// A struck object: decaying sine modes over a base frequency whose pitch starts
// `bend` higher and settles at `bendRate` per second.
void strike(Track& track, double start, double frequency, std::initializer_list<Mode> modes, double gain,
            double pan, double bend = 0, double bendRate = 40) {
    const long first = frameAt(track, start);
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    for (const Mode& m : modes) {
        if (frequency * m.ratio * (1 + bend) >= track.rate() * 0.45) continue;
        double phase = 0;
        const long count = std::min(static_cast<long>(track.frames()), frameAt(track, 9.2 / m.decay));
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) * dt;
            phase += frequency * m.ratio * (1 + bend * std::exp(-t * bendRate)) * dt;
            const double v = fastSin(phase) * m.level * std::exp(-t * m.decay) * std::min(1.0, t * 4000);
            track.addGains(first + i, v * gain, gains);
        }
    }
}

// Noise through a band-pass, decaying exponentially: crackle, puffs and splinters.
void burst(Track& track, Rng& rng, double start, double centre, double q, double decay, double gain, double pan) {
    const long first = frameAt(track, start);
    const long count = std::min(static_cast<long>(track.frames()), frameAt(track, 9.2 / decay));
    const double dt = 1.0 / track.rate();
    const PanGains gains = panGains(pan);
    StateVariableFilter band;
    band.tune(centre, q, track.rate());
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double v = band.process(rng.uniform() * 2 - 1).band * std::exp(-t * decay) * std::min(1.0, t * 4000);
        track.addGains(first + i, v * gain, gains);
    }
}

}  // namespace

void composeEffect(Track& track, std::string_view name) {
    const double total = track.seconds();
    Rng rng(0xEFFEC700 + name.size() * 131 + static_cast<uint64_t>(name.front()));

    if (name == "rebondsurmur") {
        // Wall bounce, heard 2.27 times faster: a light, dry wooden tick near 1.1 kHz.
        const Playback p = playedAt(100000, track);
        strike(track, 0, p.hz(1100), {{1, 1, p.perSecond(95)}, {2.32, 0.45, p.perSecond(150)}, {4.1, 0.2, p.perSecond(220)}},
               1.0, 0, 0.08, p.perSecond(120));
        burst(track, rng, 0, p.hz(3500), 0.8, p.perSecond(400), 0.5, 0);
        keepAudible(track, p);
    } else if (name == "rebondsurraquette") {
        // Bat bounce, heard 2.27 times faster: a rounder, springy "bonk" whose pitch
        // drops into place, over a soft low thump.
        const Playback p = playedAt(100000, track);
        strike(track, 0, p.hz(560),
               {{1, 1, p.perSecond(22)}, {2, 0.35, p.perSecond(35)}, {3, 0.15, p.perSecond(50)}, {4.2, 0.06, p.perSecond(80)}},
               1.0, 0, 0.3, p.perSecond(45));
        strike(track, 0, p.hz(170), {{1, 0.7, p.perSecond(40)}}, 1.0, 0, 0.5, p.perSecond(60));
        burst(track, rng, 0, p.hz(2500), 0.7, p.perSecond(300), 0.25, 0);
        keepAudible(track, p);
    } else if (name == "rebondsurbriquenormal") {
        // Brick break, heard 4.4 times slower: a crunchy crack with a hollow knock and
        // a few splinters falling after it.
        const Playback p = playedAt(10000, track);
        burst(track, rng, 0, p.hz(2200), 0.6, p.perSecond(55), 1.2, 0);
        strike(track, 0, p.hz(720), {{1, 0.8, p.perSecond(55)}, {2.7, 0.45, p.perSecond(75)}, {5.1, 0.25, p.perSecond(95)}},
               1.0, 0);
        for (double heard : {0.018, 0.031, 0.047, 0.062})
            burst(track, rng, p.seconds(heard), p.hz(rng.range(2500, 4200)), 1.5, p.perSecond(160), 0.45,
                  rng.range(-0.4, 0.4));
    } else if (name == "loseballe") {
        // The ball doubles (heard 1.13 times faster): one tone splits into two that
        // glide apart, a fifth up and a fourth down, with a sparkle on top.
        const Playback p = playedAt(50000, track);
        Instrument split = instrumentFor(Sound::SquareLead);
        split.envelope = {0.005, 0.1, 0.8, p.seconds(0.12)};
        split.vibratoDepth = 0.012;
        split.vibratoRate = 9;
        split.vibratoDelay = 0.05;
        const double length = total - p.seconds(0.12) - 0.01;
        playVoiceGlide(track, 0, length, p.hz(660), p.hz(990), split, 0.5, -0.5);
        playVoiceGlide(track, 0, length, p.hz(660), p.hz(495), split, 0.5, 0.5);
        Instrument bell = instrumentFor(Sound::Bell);
        bell.envelope = {0.002, 0.3, 0, 0.05};
        playVoice(track, p.seconds(0.08), 0.05, p.hz(1980), bell, 0.25, -0.6);
        playVoice(track, p.seconds(0.16), 0.05, p.hz(2640), bell, 0.2, 0.6);
        keepAudible(track, p);
    } else if (name == "rebondsurbrique") {
        // Unbreakable brick, heard 2.2 times slower: a hard metallic clank with
        // inharmonic overtones, as of a struck steel plate.
        const Playback p = playedAt(20000, track);
        strike(track, 0, p.hz(1180),
               {{1, 1, p.perSecond(60)}, {2.76, 0.7, p.perSecond(75)}, {5.40, 0.45, p.perSecond(95)}, {8.93, 0.25, p.perSecond(120)}},
               1.0, 0);
        burst(track, rng, 0, p.hz(5000), 1.0, p.perSecond(250), 0.35, 0);
    } else if (name == "rebondinvisible") {
        // A hidden brick answers: a soft glassy double chime with a breath of air.
        Instrument glass = instrumentFor(Sound::Bell);
        glass.fmRatio = 2.76;
        glass.fmIndex = 1.4;
        glass.envelope = {0.003, 0.26, 0.0, 0.02};
        playVoice(track, 0, 0.26, noteFrequency(88), glass, 0.7, -0.35);
        playVoice(track, 0.06, 0.24, noteFrequency(95), glass, 0.55, 0.35);
        burst(track, rng, 0, 6000, 0.5, 25, 0.15, 0);
    } else if (name == "ramassebonus") {
        // Capsule caught: a quick rising arpeggio ending in a twinkling high chord.
        Instrument chime = instrumentFor(Sound::MusicBox);
        chime.envelope = {0.002, 0.5, 0.0, 0.05};
        const int run[] = {72, 76, 79, 84, 88};
        for (int i = 0; i < 5; ++i) playVoice(track, i * 0.055, 0.2, noteFrequency(run[i]), chime, 0.45, 0);
        Instrument glow = instrumentFor(Sound::Bell);
        glow.envelope = {0.003, total - 0.35, 0.0, 0.05};
        for (int n : {84, 88, 91}) playVoice(track, 0.28, total - 0.33, noteFrequency(n), glow, 0.22, 0);
        for (int i = 0; i < 6; ++i)
            playVoice(track, 0.34 + i * 0.09, 0.05, noteFrequency(96 + (i % 3) * 4), chime, 0.12 - i * 0.015, 0);
    } else if (name == "tirson") {
        // Shot, heard 2.27 times faster: a bright "pew" diving from 2.2 kHz to 450 Hz
        // with a puff of air at the muzzle.
        const Playback p = playedAt(50000, track);
        Instrument zap;
        zap.harmonics = {1, 0, 0.3, 0, 0.12};
        zap.envelope = {0.002, p.seconds(0.06), 0.5, p.seconds(0.03)};
        playVoiceGlide(track, 0, p.seconds(0.075), p.hz(2200), p.hz(450), zap, 0.9, 0);
        burst(track, rng, 0, p.hz(3000), 0.7, p.perSecond(90), 0.35, 0);
        keepAudible(track, p);
    } else if (name == "dedouble") {
        // A ball is lost (heard 1.13 times faster): three falling notes, then a last
        // one that sags and fades as its filter closes.
        const Playback p = playedAt(50000, track);
        Instrument sad = instrumentFor(Sound::SquareLead);
        sad.envelope = {0.008, 0.06, 0.8, 0.04};
        sad.vibratoDepth = 0;
        const int fall[] = {79, 76, 72};
        for (int i = 0; i < 3; ++i)
            playVoice(track, p.seconds(0.13 * i), p.seconds(0.1), p.hz(noteFrequency(fall[i])), sad, 0.6, 0);
        Instrument sag = sad;
        sag.envelope = {0.01, 0.1, 0.85, p.seconds(0.25)};
        sag.cutoffSweep = 2600;
        sag.filterEnvelope = {0.01, p.seconds(0.55), 0.0, 0.1};
        sag.vibratoDepth = 0.02;
        sag.vibratoRate = 6;
        sag.vibratoDelay = p.seconds(0.15);
        const double start = p.seconds(0.39);
        playVoiceGlide(track, start, total - start - p.seconds(0.27), p.hz(noteFrequency(71)),
                       p.hz(noteFrequency(64)), sag, 0.6, 0);
        keepAudible(track, p);
    } else if (name == "enter") {
        // A place among the best: a brass fanfare, three rising pick-up notes into
        // a held major chord under a cymbal, then a second, higher chord.
        Instrument brass = instrumentFor(Sound::Brass);
        brass.envelope = {0.02, 0.2, 0.8, 0.35};
        const int pickup[] = {67, 72, 76};
        for (int i = 0; i < 3; ++i) playVoice(track, i * 0.11, 0.08, noteFrequency(pickup[i]), brass, 0.22, 0.1 * i);
        for (int n : {60, 64, 67, 72, 79}) playVoice(track, 0.34, 0.5, noteFrequency(n), brass, 0.13, (n - 68) / 24.0);
        for (int n : {65, 69, 72, 77}) playVoice(track, 0.88, 0.16, noteFrequency(n), brass, 0.12, (n - 70) / 24.0);
        for (int n : {60, 64, 67, 72, 76, 84}) playVoice(track, 1.08, 0.85, noteFrequency(n), brass, 0.12, (n - 70) / 24.0);
        playKick(track, rng, 0.34, 0.5);
        playKick(track, rng, 1.08, 0.5);
        playCrash(track, rng, 0.34, 0.12, -0.3);
        playCrash(track, rng, 1.08, 0.14, 0.3);
        for (int i = 0; i < 6; ++i) playTom(track, 0.88 + i * 0.033, 110, 0.12 + 0.03 * i, 0);
    } else if (name == "exclamm") {
        // Sixteen balls at once: a rapid sparkling run up two octaves onto a bright chord.
        Instrument sparkle = instrumentFor(Sound::MusicBox);
        sparkle.envelope = {0.002, 0.15, 0.0, 0.03};
        const int run[] = {72, 76, 79, 84, 88, 91, 96};
        for (int i = 0; i < 7; ++i)
            playVoice(track, i * 0.025, 0.05, noteFrequency(run[i]), sparkle, 0.4, -0.6 + 0.2 * i);
        Instrument stab = instrumentFor(Sound::SquareLead);
        stab.envelope = {0.004, 0.08, 0.5, 0.06};
        for (int n : {84, 88, 91}) playVoice(track, 0.18, 0.08, noteFrequency(n), stab, 0.2, 0);
        burst(track, rng, 0, 7000, 0.6, 14, 0.2, 0);
    } else if (name == "finbonuss") {
        // The mega ball ends: power running down, a sawtooth sliding an octave and a
        // half lower while its filter closes.
        Instrument down = instrumentFor(Sound::SawLead);
        down.envelope = {0.005, 0.05, 0.9, 0.05};
        down.cutoff = 300;
        down.cutoffTrack = 1.0;
        down.cutoffSweep = 4000;
        down.filterEnvelope = {0.005, total - 0.06, 0.0, 0.05};
        down.vibratoDepth = 0;
        playVoiceGlide(track, 0, total - 0.06, 880, 330, down, 0.55, -0.2);
        playVoiceGlide(track, 0.03, total - 0.09, 660, 220, down, 0.4, 0.2);
    } else if (name == "bip") {
        // An unbreakable brick dissolves: a short soft blip sliding a little down.
        Instrument blip;
        blip.harmonics = {1, 0.25, 0.08};
        blip.envelope = {0.003, 0.1, 0.0, 0.02};
        playVoiceGlide(track, 0, 0.1, 1320, 990, blip, 0.8, 0);
    } else {
        throw std::invalid_argument("no effect called " + std::string(name));
    }
}

}  // namespace kv::gen

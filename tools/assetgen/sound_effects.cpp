// Short game sounds: bounces, pick-ups, shots, alerts and jingles.
#include <cmath>
#include <stdexcept>
#include <string>

#include "sounds.h"

namespace kv::gen {
namespace {

Timbre timbre(std::vector<double> harmonics, Envelope envelope) {
    Timbre t;
    t.harmonics = std::move(harmonics);
    t.envelope = envelope;
    return t;
}

// Envelope that rises quickly and dies away by `seconds` after the start.
Envelope pluck(double seconds) {
    return Envelope{0.002, seconds, 0.0, 0.005};
}

}  // namespace

void composeEffect(Track& track, std::string_view name) {
    const double total = track.seconds();
    Rng rng(0xEFFEC700 + name.size() * 131 + static_cast<uint64_t>(name.front()));
    double peak = 0.8;

    if (name == "rebondsurmur") {
        // Wall bounce: a dry, high tick.
        playGlide(track, 0, 0.02, 1400, 950, timbre({1, 0.35, 0.1}, pluck(total - 0.01)), 1.0, 0);
        playNoise(track, rng, 0, 0.004, 6000, pluck(0.012), 0.4, 0);
        peak = 0.7;
    } else if (name == "rebondsurraquette") {
        // Bat bounce: a rounder "boing" that drops slightly in pitch.
        Timbre t = timbre({1, 0.5, 0.25, 0.1}, pluck(total - 0.02));
        t.vibratoDepth = 0.02;
        t.vibratoRate = 18;
        playGlide(track, 0, total * 0.7, 540, 400, t, 1.0, 0);
        playGlide(track, 0, 0.06, 160, 90, timbre({1}, pluck(0.08)), 0.7, 0);
    } else if (name == "rebondsurbriquenormal") {
        // Brick break: a very short crisp crack.
        playNoise(track, rng, 0, 0.002, 7000, pluck(total * 0.8), 0.8, 0);
        playNote(track, 0, 0.002, 2100, timbre({1, 0.4}, pluck(total * 0.8)), 0.7, 0);
    } else if (name == "loseballe") {
        // A falling buzz.
        playGlide(track, 0, total - 0.08, 720, 140, timbre({1, 0, 0.33, 0, 0.2, 0, 0.14}, {0.005, 0.1, 0.8, 0.07}), 1.0,
                  0);
    } else if (name == "rebondsurbrique") {
        // Unbreakable brick: a metallic clink of two inharmonic partials.
        playNote(track, 0, 0.002, 2480, timbre({1}, pluck(total * 0.85)), 0.8, -0.1);
        playNote(track, 0, 0.002, 3710, timbre({1}, pluck(total * 0.6)), 0.6, 0.1);
    } else if (name == "rebondinvisible") {
        // Hidden brick revealed: a soft glassy chime.
        Timbre bell = timbre({1, 0, 0.3, 0, 0.1}, pluck(total - 0.02));
        playNote(track, 0, 0.005, noteFrequency(84), bell, 0.8, -0.3);
        playNote(track, 0.04, 0.005, noteFrequency(91), bell, 0.6, 0.3);
    } else if (name == "ramassebonus") {
        // Capsule caught: a quick rising arpeggio with a ringing top note.
        const int notes[] = {72, 76, 79, 84, 88};
        Timbre t = timbre({1, 0.45, 0.2, 0.1}, {0.004, 0.1, 0.5, 0.08});
        for (int i = 0; i < 5; ++i) {
            const double length = i == 4 ? total - 0.62 : 0.1;
            playNote(track, i * 0.12, length, noteFrequency(notes[i]), t, 0.8, 0);
        }
    } else if (name == "tirson") {
        // Shot: a bright downward zap.
        playGlide(track, 0, total - 0.03, 1900, 260, timbre({1, 0.5, 0.33, 0.25, 0.2}, {0.002, 0.05, 0.6, 0.02}), 1.0,
                  0);
    } else if (name == "dedouble") {
        // Ball lost: three sliding steps down and a long wobbling last note.
        Timbre t = timbre({1, 0.6, 0.3, 0.15}, {0.01, 0.05, 0.85, 0.06});
        playNote(track, 0.0, 0.18, noteFrequency(67), t, 0.9, 0);
        playNote(track, 0.22, 0.18, noteFrequency(66), t, 0.9, 0);
        playNote(track, 0.44, 0.18, noteFrequency(65), t, 0.9, 0);
        t.vibratoDepth = 0.025;
        t.vibratoRate = 6;
        t.envelope.release = 0.1;
        playNote(track, 0.66, total - 0.66 - 0.12, noteFrequency(64), t, 0.9, 0);
    } else if (name == "enter") {
        // Opening jingle: a rising major arpeggio closing on a full chord.
        Timbre brass = timbre({1, 0.7, 0.5, 0.35, 0.25, 0.15}, {0.02, 0.1, 0.75, 0.3});
        const int notes[] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            playNote(track, i * 0.15, 0.13, noteFrequency(notes[i]), brass, 0.5, -0.3 + 0.2 * i);
        for (int n : {60, 64, 67, 72, 76})
            playNote(track, 0.62, total - 0.62 - 0.35, noteFrequency(n), brass, 0.35, (n - 66) / 20.0);
        playKick(track, 0.62, 0.8);
    } else if (name == "exclamm") {
        // Alert: two square-ish beeps, the second higher.
        Timbre t = timbre({1, 0, 0.33, 0, 0.2}, {0.003, 0.02, 0.8, 0.02});
        playNote(track, 0, 0.12, 880, t, 0.8, -0.2);
        playNote(track, 0.16, total - 0.16 - 0.03, 1320, t, 0.8, 0.2);
    } else if (name == "finbonuss") {
        // A capsule's effect ends: two notes falling.
        Timbre t = timbre({1, 0.3, 0.1}, {0.003, 0.05, 0.7, 0.03});
        playNote(track, 0, 0.12, 1318.5, t, 0.8, 0.2);
        playNote(track, 0.16, total - 0.16 - 0.04, 659.3, t, 0.8, -0.2);
    } else if (name == "bip") {
        playNote(track, 0, total - 0.03, 1000, timbre({1, 0.15}, {0.005, 0.02, 0.8, 0.02}), 0.8, 0);
    } else {
        throw std::invalid_argument("no effect called " + std::string(name));
    }
    track.normalise(peak);
}

}  // namespace kv::gen

// Procedural music: a chord progression on an exact beat grid, with pad, bass,
// arpeggio, a seeded melody and drums. The grid divides the piece's length exactly
// and the track is circular, so the last bar flows into the first when it loops.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "sounds.h"

namespace kv::gen {
namespace {

enum class Drums { None, Light, Full };

struct Style {
    std::string_view name;
    uint64_t seed;
    int root;  // MIDI note of the key's tonic
    std::array<int, 7> scale;
    double bpm;
    Drums drums;
    std::array<int, 4> verse;  // scale degree of each bar's chord
    std::array<int, 4> chorus;
    double leadBrightness;  // 0 soft .. 1 buzzy
};

constexpr std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> lydian{0, 2, 4, 6, 7, 9, 11};

constexpr Style styles[] = {
    {"zorim", 0x2011A, 57, minor, 126, Drums::Full, {0, 5, 2, 6}, {3, 4, 0, 0}, 0.8},
    {"valtu", 0x7A17, 62, dorian, 112, Drums::Full, {0, 3, 0, 6}, {5, 6, 3, 4}, 0.5},
    {"brenx", 0xB2E9, 52, minor, 138, Drums::Full, {0, 0, 5, 6}, {3, 5, 4, 4}, 1.0},
    {"intro", 0x1E720, 60, lydian, 96, Drums::Light, {0, 1, 5, 4}, {3, 4, 0, 1}, 0.3},
    {"outro", 0x0707, 65, major, 84, Drums::None, {0, 5, 3, 4}, {1, 4, 0, 0}, 0.2},
};

// MIDI note of scale degree `degree` (any integer; 7 is the tonic an octave up).
int degreeNote(const Style& style, int degree) {
    const int octave = static_cast<int>(std::floor(degree / 7.0));
    const int index = degree - 7 * octave;
    return style.root + 12 * octave + style.scale[static_cast<size_t>(index)];
}

struct MelodyNote {
    double beat;    // from the start of the phrase
    double length;  // in beats
    int degree;
};

// A four-bar phrase: rhythm from a small set of lengths, pitch wandering by steps
// and landing on a chord tone at each bar's start.
std::vector<MelodyNote> makePhrase(const std::array<int, 4>& chords, Rng& rng) {
    static constexpr double lengths[] = {0.5, 0.5, 1, 1, 1, 1.5, 2};
    std::vector<MelodyNote> phrase;
    int degree = 7 + chords[0];
    for (int bar = 0; bar < 4; ++bar) {
        double beat = 0;
        while (beat < 4) {
            double length = lengths[rng.below(7)];
            if (beat + length > 4) length = 4 - beat;
            if (beat == 0) {
                const int chordTone = chords[static_cast<size_t>(bar)] + 2 * rng.below(3);
                degree = chordTone + (chordTone < 5 ? 7 : 0);
            } else {
                degree = std::clamp(degree + rng.below(5) - 2, 5, 14);
            }
            const bool rest = beat > 0 && rng.uniform() < 0.15;
            if (!rest) phrase.push_back({bar * 4 + beat, length, degree});
            beat += length;
        }
    }
    return phrase;
}

}  // namespace

void composeMusic(Track& track, std::string_view name) {
    const Style* found = nullptr;
    for (const Style& s : styles)
        if (s.name == name) found = &s;
    if (found == nullptr) throw std::invalid_argument("no music called " + std::string(name));
    const Style& style = *found;
    Rng rng(style.seed);

    // Whole bars that fill the length exactly; the tempo bends slightly to fit.
    const double total = track.seconds();
    const int bars = std::max(4, static_cast<int>(std::lround(total * style.bpm / 60.0 / 4.0)));
    const double beat = total / (bars * 4.0);

    Timbre pad;
    pad.harmonics = {1, 0.45, 0.3, 0.2, 0.12};
    pad.envelope = {beat * 1.2, beat, 0.8, beat * 1.5};
    pad.vibratoDepth = 0.003;
    pad.vibratoRate = 4.5;
    Timbre bass;
    bass.harmonics = {1, 0.6, 0.3, 0.15};
    bass.envelope = {0.005, beat * 0.4, 0.6, 0.05};
    Timbre arp;
    arp.harmonics = {1, 0.3, 0.15};
    arp.envelope = {0.003, beat * 0.4, 0.0, 0.05};
    Timbre lead;
    lead.harmonics = {1, 0.5 * style.leadBrightness + 0.1, 0.4 * style.leadBrightness, 0.3 * style.leadBrightness,
                      0.2 * style.leadBrightness};
    lead.envelope = {0.02, beat * 0.5, 0.7, beat * 0.4};
    lead.vibratoDepth = 0.006;
    lead.vibratoRate = 5.5;

    // Phrases A, B (verse chords) and C (chorus chords), in a fixed order.
    const std::vector<MelodyNote> phraseA = makePhrase(style.verse, rng);
    const std::vector<MelodyNote> phraseB = makePhrase(style.verse, rng);
    const std::vector<MelodyNote> phraseC = makePhrase(style.chorus, rng);
    static constexpr char order[] = "AABACCB-";  // '-' is a break without melody

    const bool drumsOn = style.drums != Drums::None;
    for (int bar = 0; bar < bars; ++bar) {
        const int phraseIndex = bar / 4;
        const char section = order[phraseIndex % 8];
        const bool chorus = section == 'C';
        const std::array<int, 4>& chords = chorus ? style.chorus : style.verse;
        const int chord = chords[static_cast<size_t>(bar % 4)];
        const double barStart = bar * 4 * beat;

        // Pad: the triad held through the bar.
        for (int i = 0; i < 3; ++i)
            playNote(track, barStart, 4 * beat, noteFrequency(degreeNote(style, chord + 2 * i)), pad, 0.07,
                     -0.5 + 0.5 * i);

        // Bass: the chord's root, in eighths with drums, half notes without.
        const double bassNote = noteFrequency(degreeNote(style, chord - 14));
        const double fifth = noteFrequency(degreeNote(style, chord - 10));
        if (drumsOn) {
            for (int e = 0; e < 8; ++e)
                playNote(track, barStart + e * beat / 2, beat * 0.4, e % 4 == 3 ? fifth : bassNote, bass, 0.22, 0);
        } else {
            playNote(track, barStart, beat * 1.8, bassNote, bass, 0.22, 0);
            playNote(track, barStart + 2 * beat, beat * 1.8, fifth, bass, 0.18, 0);
        }

        // Arpeggio: chord tones climbing over two octaves in eighths.
        static constexpr int steps[] = {0, 2, 4, 7, 9, 7, 4, 2};
        for (int e = 0; e < 8; ++e)
            playNote(track, barStart + e * beat / 2, beat * 0.3, noteFrequency(degreeNote(style, chord + 7 + steps[e])),
                     arp, 0.07, 0.6);

        // Melody.
        if (section != '-') {
            const std::vector<MelodyNote>& phrase = section == 'A' ? phraseA : (section == 'B' ? phraseB : phraseC);
            const double phraseStart = phraseIndex * 16 * beat;
            for (const MelodyNote& n : phrase) {
                if (static_cast<int>(n.beat / 4) != bar % 4) continue;
                playNote(track, phraseStart + n.beat * beat, n.length * beat * 0.9,
                         noteFrequency(degreeNote(style, n.degree)), lead, 0.16, -0.15);
            }
        }

        // Drums.
        for (int b = 0; b < 4; ++b) {
            const double t = barStart + b * beat;
            if (style.drums == Drums::Full) {
                if (b % 2 == 0) playKick(track, t, 0.55);
                if (b % 2 == 1) playSnare(track, rng, t, 0.35);
                playHat(track, rng, t, 0.12, 0.3);
                playHat(track, rng, t + beat / 2, 0.07, 0.3);
            } else if (style.drums == Drums::Light) {
                if (b == 0) playKick(track, t, 0.35);
                playHat(track, rng, t + beat / 2, 0.05, 0.4);
            }
        }
    }
    track.normalise(0.89);
}

}  // namespace kv::gen

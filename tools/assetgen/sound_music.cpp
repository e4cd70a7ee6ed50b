// Plays the written pieces (music_pieces.cpp) on the band (music_instruments.cpp):
// pad, bass, comping, arpeggio, melody with its double and drums, then a reverb
// over the whole mix. The sections fill the track exactly, so the tempo is set by
// the piece's length, and the track is circular: notes and reverb tails that ring
// past the end sound at the start, and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "music_notation.h"
#include "music_pieces.h"
#include "sounds.h"
#include "synth_drums.h"
#include "synth_mix.h"

namespace kv::gen {
namespace {

// Beat positions to seconds, with the off-beat eighth of every beat pushed late by
// the piece's swing.
struct Clock {
    // Set by composeMusic to the track's length over the beats of the whole form, so the last
    // section ends on the last frame.
    double secondsPerBeat;
    // Fraction of a beat the off-beat eighth moves late; 0 keeps eighths straight.
    double swing;
    double at(double beat) const {
        const double whole = std::floor(beat);
        double p = beat - whole;
        const double middle = 0.5 + swing;
        // The first half of each beat stretches to reach `middle` and the second half squeezes
        // into the rest, so whole beats and bar lengths stay put. With swing 0.1, middle is 0.6:
        // beat 2.25 maps to 2.3, 2.5 to 2.6 and 2.75 to 2.8.
        p = p < 0.5 ? p * middle / 0.5 : middle + (p - 0.5) * (1 - middle) / 0.5;
        return (whole + p) * secondsPerBeat;
    }
};

int noteAtOrAbove(int pitchClass, int lowest) {
    // The double modulo keeps the offset in 0..11 even when pitchClass is under lowest, where C++
    // % is negative: pitch class 7 with lowest 36 gives -29 % 12 = -5, then 7, so MIDI 43.
    return lowest + ((pitchClass - lowest) % 12 + 12) % 12;
}

// The chord's tones, each placed in the octave starting at `lowest`.
std::vector<int> voicing(const Chord& chord, int lowest) {
    std::vector<int> notes;
    for (int t : chord.tones) notes.push_back(noteAtOrAbove((chord.root + t) % 12, lowest));
    // Sorting gives an inversion rather than root position: C major {0, 4, 7} from 55 gives 60,
    // 64, 55, sorted to 55, 60, 64, the order playPad pans in.
    std::sort(notes.begin(), notes.end());
    return notes;
}

const Chord& chordAt(const std::vector<ChordSpan>& spans, double beat) {
    // Returns the first span whose end lies past `beat`, reading spans in order; the 1e-9 margin
    // sends a beat that lands on a boundary after rounding into the next span. Beats past the end
    // keep the last chord, and spans must not be empty.
    for (const ChordSpan& s : spans)
        if (beat < s.beat + s.beats - 1e-9) return s.chord;
    return spans.back().chord;
}

// FNV-1a of the name: each piece has its own, fixed drum noise.
uint64_t seedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ULL;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
    return h;
}

double hitGain(char c) {
    // Drum step letters: any character but X, x or o, including '.', gives 0, which playDrumBar
    // treats as no hit.
    switch (c) {
        case 'X': return 1.0;
        case 'x': return 0.7;
        case 'o': return 0.35;
        default: return 0.0;
    }
}

// Levels that sit each melody instrument just in front of the accompaniment.
double leadLevel(Sound sound) {
    switch (sound) {
        case Sound::SawLead: return 0.19;
        case Sound::SquareLead: return 0.165;
        case Sound::Brass: return 0.2;
        case Sound::Strings: return 0.19;
        case Sound::Bell: return 0.25;
        case Sound::EPiano: return 0.22;
        case Sound::Flute: return 0.27;
        case Sound::MusicBox: return 0.25;
        default: return 0.19;
    }
}

// A sine-like bass sounds louder than its peaks suggest, so it is played softer.
double bassLevel(Sound sound) {
    return sound == Sound::RoundBass ? 0.15 : 0.22;
}

// Renders sections one at a time onto the shared track, with one drum noise stream for the whole
// piece and accompaniment instruments built once. Each part sets the send before it plays, because
// samples feed the reverb at the level in force when added.
class Arranger {
public:
    // stepsPerBar_ counts sixteenth steps, four per beat, so a 4/4 bar takes 16-character
    // patterns.
    Arranger(Track& track, const Piece& piece, double secondsPerBeat)
        : track_(track),
          piece_(piece),
          clock_{secondsPerBeat, piece.swing},
          rng_(seedOf(piece.name)),
          stepsPerBar_(piece.beatsPerBar * 4),
          bass_(instrumentFor(piece.bass)),
          pad_(instrumentFor(piece.pad)),
          arp_(instrumentFor(piece.arp)),
          comp_(instrumentFor(piece.comp)) {}

    // `repeat` is set when the section has been heard before in the piece: its
    // melody then gains a harmony part.
    void play(const Section& s, const std::vector<ChordSpan>& chords, double startBeat, bool repeat) {
        // Bars come from where the last chord span ends, rounded and divided by the bar length, so
        // a partial final bar is dropped: chords ending at beat 16 in 4/4 give 4 bars.
        const int bars = static_cast<int>(std::lround(chords.back().beat + chords.back().beats)) / piece_.beatsPerBar;
        if (s.pad) playPad(chords, startBeat);
        for (int bar = 0; bar < bars; ++bar) {
            const double barBeat = static_cast<double>(bar * piece_.beatsPerBar);
            if (!s.bass.empty()) playBassBar(s.bass, chords, startBeat, barBeat);
            if (!s.arp.empty()) playArpBar(s.arp, chords, startBeat, barBeat);
            if (!s.comp.empty() && piece_.comp != Sound::None) playCompBar(s.comp, chords, startBeat, barBeat);
            if (s.drums != nullptr) {
                const bool last = bar == bars - 1;
                // A section with `fill` swaps in the piece's fill pattern for its last bar only;
                // piece_.fill is dereferenced, so such a piece needs one.
                playDrumBar(s.fill && last ? *piece_.fill : *s.drums, startBeat + barBeat);
            }
        }
        if (s.crash) {
            track_.setSend(0.2);
            playCrash(track_, rng_, clock_.at(startBeat), 0.14, -0.4);
        }
        if (!s.melody.empty()) playMelody(s, chords, startBeat, repeat);
        // Leaves the send off, so nothing added later feeds the reverb without setting its own
        // level.
        track_.setSend(0);
    }

private:
    double seconds(double fromBeat, double toBeat) const { return clock_.at(toBeat) - clock_.at(fromBeat); }

    void checkPattern(std::string_view pattern) const {
        // An empty pattern means the part is silent; any other must hold exactly one bar of steps.
        if (!pattern.empty() && pattern.size() != static_cast<size_t>(stepsPerBar_))
            throw std::invalid_argument("pattern \"" + std::string(pattern) + "\" does not fill one bar");
    }

    // Calls play(step, lengthInSteps) for every note of a one-bar pattern.
    template <typename Play>
    void forEachNote(std::string_view pattern, Play play) const {
        checkPattern(pattern);
        for (int i = 0; i < stepsPerBar_; ++i) {
            const char c = pattern[static_cast<size_t>(i)];
            // '.' is a rest and '-' holds the note before it; a '-' with no note before it is
            // skipped like a rest.
            if (c == '-' || c == '.') continue;
            int length = 1;
            while (i + length < stepsPerBar_ && pattern[static_cast<size_t>(i + length)] == '-') ++length;
            play(i, length, c);
        }
    }

    void playPad(const std::vector<ChordSpan>& chords, double startBeat) {
        track_.setSend(0.4);
        for (const ChordSpan& span : chords) {
            const std::vector<int> notes = voicing(span.chord, 55);
            const double t = clock_.at(startBeat + span.beat);
            const double length = seconds(startBeat + span.beat, startBeat + span.beat + span.beats);
            for (size_t k = 0; k < notes.size(); ++k) {
                // Tones spread evenly from -0.6 for the lowest to 0.6 for the highest: three notes
                // sit at -0.6, 0 and 0.6, and a single note stays centred.
                const double pan = notes.size() == 1 ? 0.0 : -0.6 + 1.2 * static_cast<double>(k) / (static_cast<double>(notes.size()) - 1.0);
                playVoice(track_, t, length, noteFrequency(notes[k]), pad_, 0.06, pan);
            }
        }
    }

    void playBassBar(std::string_view pattern, const std::vector<ChordSpan>& chords, double startBeat,
                     double barBeat) {
        track_.setSend(0);
        forEachNote(pattern, [&](int step, int length, char c) {
            const double beat = barBeat + step / 4.0;
            const Chord& chord = chordAt(chords, beat);
            // Bass notes from C2 to B2: low enough to carry the chords, high enough
            // for small speakers to still play them.
            const int root = noteAtOrAbove(chord.root, 36);
            int note = root;
            switch (c) {
                // 'R' plays the chord's bass note, which may differ from the root; '5' is a fifth
                // up, '3' the chord's second tone, '7' its fourth tone or a fifth for three or
                // fewer tones, 'O' an octave. '3' needs two tones.
                case 'R': note = noteAtOrAbove(chord.bass, 36); break;
                case '5': note = root + 7; break;
                case '3': note = root + chord.tones[1]; break;
                case '7': note = root + (chord.tones.size() > 3 ? chord.tones[3] : 7); break;
                case 'O': note = root + 12; break;
                default: throw std::invalid_argument("bad bass step in \"" + std::string(pattern) + "\"");
            }
            const double from = startBeat + beat;
            playVoice(track_, clock_.at(from), seconds(from, from + length / 4.0) * 0.85, noteFrequency(note), bass_,
                      bassLevel(piece_.bass), 0);
        });
    }

    void playArpBar(std::string_view pattern, const std::vector<ChordSpan>& chords, double startBeat,
                    double barBeat) {
        track_.setSend(0.35);
        forEachNote(pattern, [&](int step, int length, char c) {
            if (c < '0' || c > '9') throw std::invalid_argument("bad arpeggio step in \"" + std::string(pattern) + "\"");
            const double beat = barBeat + step / 4.0;
            const Chord& chord = chordAt(chords, beat);
            const int k = c - '0';
            const int count = static_cast<int>(chord.tones.size());
            // Digits index the chord's tones upward from the root at or above 62, wrapping an
            // octave higher past the last tone: over C major {0, 4, 7} the root is 72, digit 1
            // gives 76 and digit 4 gives 72 + 4 + 12 = 88.
            const int note = noteAtOrAbove(chord.root, 62) + chord.tones[static_cast<size_t>(k % count)] + 12 * (k / count);
            const double from = startBeat + beat;
            playVoice(track_, clock_.at(from), seconds(from, from + length / 4.0) * 0.8, noteFrequency(note), arp_,
                      0.09, 0.45);
        });
    }

    void playCompBar(std::string_view pattern, const std::vector<ChordSpan>& chords, double startBeat,
                     double barBeat) {
        track_.setSend(0.3);
        forEachNote(pattern, [&](int step, int length, char c) {
            const double beat = barBeat + step / 4.0;
            const std::vector<int> notes = voicing(chordAt(chords, beat), 57);
            const double from = startBeat + beat;
            const double gain = (c == 'X' ? 0.085 : 0.06);
            for (int n : notes)
                playVoice(track_, clock_.at(from), seconds(from, from + length / 4.0) * 0.9, noteFrequency(n), comp_,
                          gain, -0.35);
        });
    }

    void playMelody(const Section& s, const std::vector<ChordSpan>& chords, double startBeat, bool repeat) {
        const Instrument lead = instrumentFor(s.lead);
        const Instrument echo = instrumentFor(s.echo);
        const double level = leadLevel(s.lead);
        // Melody beats are relative to the section, like the chord spans, which is why the harmony
        // looks its chord up with n.beat and not with `from`.
        for (const MelodyNote& n : parseMelody(s.melody, piece_.beatsPerBar)) {
            const double from = startBeat + n.beat;
            const double t = clock_.at(from);
            const double length = seconds(from, from + n.length) * 0.92;
            track_.setSend(0.3);
            playVoice(track_, t, length, noteFrequency(n.midi), lead, level, -0.1);
            // The optional double plays each note shifted by echoShift semitones, at under half
            // its own level, panned right of the lead.
            if (s.echo != Sound::None) {
                track_.setSend(0.4);
                playVoice(track_, t, length, noteFrequency(n.midi + s.echoShift), echo, leadLevel(s.echo) * 0.45, 0.3);
            }
            if (repeat) {
                track_.setSend(0.35);
                playVoice(track_, t, length, noteFrequency(harmonyBelow(chordAt(chords, n.beat), n.midi)), lead,
                          level * 0.45, 0.35);
            }
        }
    }

    // The highest tone of the chord at least a minor third under the melody note:
    // a second voice that always agrees with the harmony.
    static int harmonyBelow(const Chord& chord, int melody) {
        // Searches the 12 notes from a minor third to 14 semitones below, covering every pitch
        // class, so only an empty tone list reaches the octave fallback. Melody 76 over C major
        // gives 72; % also gives 0 for negative multiples of 12.
        for (int note = melody - 3; note > melody - 15; --note)
            for (int t : chord.tones)
                if ((note - chord.root - t) % 12 == 0) return note;
        return melody - 12;
    }

    void playDrumBar(const DrumPattern& d, double barStart) {
        // Every part is checked each bar; empty parts pass and read as rests through `at`.
        for (std::string_view p : {d.kick, d.snare, d.hat, d.openHat, d.perc, d.toms}) checkPattern(p);
        for (int i = 0; i < stepsPerBar_; ++i) {
            const auto at = [&](std::string_view p) { return p.empty() ? '.' : p[static_cast<size_t>(i)]; };
            const double t = clock_.at(barStart + i / 4.0);
            if (const double g = hitGain(at(d.kick)); g > 0) {
                track_.setSend(0.05);
                playKick(track_, rng_, t, 0.38 * g);
            }
            if (const double g = hitGain(at(d.snare)); g > 0) {
                track_.setSend(0.25);
                playSnare(track_, rng_, t, 0.3 * g, 0.05);
            }
            // rng_ is one stream for the whole piece, so the draw here and in any hit that takes
            // it shift all later drum noise if hits are added or reordered.
            if (const double g = hitGain(at(d.hat)); g > 0) {
                track_.setSend(0.08);
                // A little unevenness, as a drummer's hand has.
                playHat(track_, rng_, t, 0.09 * g * rng_.range(0.85, 1.15), 0.35, false);
            }
            if (const double g = hitGain(at(d.openHat)); g > 0) {
                track_.setSend(0.1);
                playHat(track_, rng_, t, 0.07 * g, 0.35, true);
            }
            if (const double g = hitGain(at(d.perc)); g > 0) {
                track_.setSend(0.2);
                switch (piece_.percussion) {
                    case Percussion::Shaker: playShaker(track_, rng_, t, 0.12 * g, -0.4); break;
                    case Percussion::Clap: playClap(track_, rng_, t, 0.2 * g, -0.1); break;
                    case Percussion::Rim: playRim(track_, t, 0.18 * g, -0.3); break;
                }
            }
            const char tom = at(d.toms);
            // Toms '1' to '3' run from high (196 Hz) to low (110 Hz) and pan from 0.5 to -0.3;
            // other characters are silent.
            if (tom >= '1' && tom <= '3') {
                track_.setSend(0.25);
                static constexpr double pitches[] = {196, 147, 110};
                playTom(track_, t, pitches[tom - '1'], 0.32, 0.5 - 0.4 * (tom - '1'));
            }
        }
        track_.setSend(0);
    }

    Track& track_;
    const Piece& piece_;
    Clock clock_;
    Rng rng_;
    int stepsPerBar_;
    Instrument bass_, pad_, arp_, comp_;
};

const Section& sectionById(const Piece& piece, char id) {
    for (const Section& s : piece.sections)
        if (s.id == id) return s;
    throw std::invalid_argument(std::string("piece ") + std::string(piece.name) + " has no section " + id);
}

}  // namespace

// Works in two passes: the first lays the form's sections end to end in beats and checks each
// melody against its chords, the second plays them once the tempo is known. A 60 s track over 96
// beats gets 0.625 s a beat.
void composeMusic(Track& track, std::string_view name) {
    const Piece* piece = findPiece(name);
    if (piece == nullptr) throw std::invalid_argument("no music called " + std::string(name));

    struct Placed {
        const Section* section;
        std::vector<ChordSpan> chords;
        double beat;
    };
    std::vector<Placed> placed;
    double beats = 0;
    for (char id : piece->form) {
        const Section& s = sectionById(*piece, id);
        std::vector<ChordSpan> chords = parseChords(s.chords, piece->beatsPerBar);
        const double length = chords.back().beat + chords.back().beats;
        if (!s.melody.empty() && std::abs(melodyBeats(s.melody, piece->beatsPerBar) - length) > 1e-9)
            throw std::invalid_argument(std::string("melody and chords of section ") + id + " differ in length");
        placed.push_back({&s, std::move(chords), beats});
        beats += length;
    }

    Arranger arranger(track, *piece, track.seconds() / beats);
    // Ids played so far: a section is a repeat from its second appearance, so form "ABAB" adds
    // harmony to the last two.
    std::string heard;
    for (const Placed& p : placed) {
        arranger.play(*p.section, p.chords, p.beat, heard.find(p.section->id) != std::string::npos);
        heard += p.section->id;
    }
    applyReverb(track, {piece->reverb, 0.4, 1.0});
}

}  // namespace kv::gen

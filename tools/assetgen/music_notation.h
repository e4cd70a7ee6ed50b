#pragma once
// Text notation for the pieces, so melodies and chord charts read like a lead sheet.
//
// Melody: notes such as "e5:2", "c#5", "bb4:3" (name, accidental, octave, then the
// length in eighth notes after a colon; without one the previous length holds) and
// rests "r:2". "|" marks a bar line and must fall on a whole bar.
//
// Chords: bars separated by "|", each holding one or more chord symbols sharing the
// bar equally: "Am | F | C G | E7". Symbols: root, optional # or b, then "" (major),
// "m", "7", "m7", "maj7", "sus2", "sus4", "dim", "add9", optionally "/bass".
//
// Every malformed piece of text throws std::invalid_argument: the music is checked
// when it is made.
#include <string_view>
#include <vector>

namespace kv::gen {

struct MelodyNote {
    double beat;    // start, in beats from the start of the line
    double length;  // in beats
    int midi;       // MIDI note number
};

struct Chord {
    int root = 0;            // pitch class, 0 = C
    std::vector<int> tones;  // semitones above the root, ascending, starting with 0
    int bass = 0;            // pitch class the bass plays
};

struct ChordSpan {
    double beat;   // start, in beats from the start of the chart
    double beats;  // how long it lasts
    Chord chord;
};

// `beatsPerBar` checks the bar lines; the result is in time order.
std::vector<MelodyNote> parseMelody(std::string_view text, int beatsPerBar);
Chord parseChord(std::string_view symbol);
std::vector<ChordSpan> parseChords(std::string_view text, int beatsPerBar);

// Length of a melody line in beats (rests included).
double melodyBeats(std::string_view text, int beatsPerBar);

}  // namespace kv::gen

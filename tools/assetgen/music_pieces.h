#pragma once
// The written music: every piece as sections of chords, melody and rhythm
// patterns, and the order the sections are played in.
//
// Rhythm patterns cover one bar in sixteenth-note steps (16 in 4/4, 12 in 3/4).
// Drums: 'X' accent, 'x' normal, 'o' ghost, '.' silent; toms '1' high, '2' mid,
// '3' low. Bass: 'R' the chord's bass note, '5' fifth, '3' third, '7' seventh
// (the fifth when the chord has none), 'O' the root an octave up. Arpeggio: digit k
// is the k-th chord tone counting up from the root, octaves included. Comping:
// 'X' or 'x' strikes the chord. In bass, arpeggio and comping '-' holds the
// previous note and '.' is silent.
#include <span>
#include <string_view>

#include "music_instruments.h"

namespace kv::gen {

struct DrumPattern {
    std::string_view kick, snare, hat, openHat, perc, toms;
};

enum class Percussion { Shaker, Clap, Rim };

struct Section {
    char id = 0;
    std::string_view chords = {};  // see music_notation.h
    std::string_view melody = {};  // empty: no melody
    Sound lead = Sound::None;
    Sound echo = Sound::None;  // a second instrument doubling the melody, quieter
    int echoShift = 0;         // semitones between the melody and its double
    std::string_view bass = {};
    std::string_view arp = {};
    std::string_view comp = {};
    bool pad = false;
    const DrumPattern* drums = nullptr;
    bool fill = false;   // drum fill in the last bar, leading into the next section
    bool crash = false;  // cymbal on the first beat
};

struct Piece {
    std::string_view name;
    int beatsPerBar;
    double swing;  // how far (in beats) the off-beat eighth is pushed late
    Sound bass, pad, arp, comp;
    Percussion percussion;
    double reverb;  // reverb feedback: bigger rooms towards 1
    std::span<const Section> sections;
    std::string_view form;  // section ids in playing order
    const DrumPattern* fill;
};

// nullptr for a name that is no piece.
const Piece* findPiece(std::string_view name);

}  // namespace kv::gen

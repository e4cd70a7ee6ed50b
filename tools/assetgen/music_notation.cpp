/*
 * Turns lead-sheet text into notes and chords: words splits on spaces, parseLine walks the tokens
 * keeping a running beat count and a length that carries over, and parseMelody and melodyBeats sit
 * on top of it, the first adding a whole-bar check. parseChord reads a root, a quality and an
 * optional slash bass, and parseChords groups symbols into bars whose beats they share equally.
 * Every error goes through fail, which throws std::invalid_argument quoting the offending text.
 */
#include "music_notation.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kv::gen {
namespace {

// Splits on spaces only, skipping runs of them, so "a  b" gives {"a", "b"}; the views point into
// `text`, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// The message is `what` followed by the quoted text, e.g. bad length: "e5:x".
[[noreturn]] void fail(std::string_view what, std::string_view where) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(where) + "\"");
}

// Semitones above C of a natural note letter in either case; -1 for any other character.
int pitchClass(char letter) {
    switch (letter) {
        case 'c': case 'C': return 0;
        case 'd': case 'D': return 2;
        case 'e': case 'E': return 4;
        case 'f': case 'F': return 5;
        case 'g': case 'G': return 7;
        case 'a': case 'A': return 9;
        case 'b': case 'B': return 11;
        default: return -1;
    }
}

// Reads a root such as "C", "F#" or "Bb" from the front of `text`, removing it.
int takeRoot(std::string_view& text, std::string_view whole) {
    if (text.empty()) fail("missing note name", whole);
    int pc = pitchClass(text[0]);
    if (pc < 0) fail("bad note name", whole);
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '#') {
        ++pc;
        text.remove_prefix(1);
    } else if (!text.empty() && text[0] == 'b') {
        // No chord quality starts with b, so a b straight after the root is a flat.
        --pc;
        text.remove_prefix(1);
    }
    // Wraps accidentals round the octave: Cb gives (-1 + 12) % 12 = 11 and B# gives (12 + 12) % 12
    // = 0.
    return (pc + 12) % 12;
}

struct Parsed {
    std::vector<MelodyNote> notes;
    double beats = 0;
};

Parsed parseLine(std::string_view text, int beatsPerBar) {
    Parsed out;
    // Length in eighths, default 2 (one beat); a length given after ':' persists for later tokens
    // that omit one, rests included.
    double eighths = 2;
    for (std::string_view w : words(text)) {
        if (w == "|") {
            const double bars = out.beats / beatsPerBar;
            // The tolerance absorbs rounding from fractional lengths; in 4/4 a bar line after 6
            // beats is 1.5 bars and throws.
            if (std::abs(bars - std::round(bars)) > 1e-9) fail("bar line off the bar", text);
            continue;
        }
        std::string_view body = w;
        const size_t colon = w.find(':');
        if (colon != std::string_view::npos) {
            body = w.substr(0, colon);
            const std::string number(w.substr(colon + 1));
            size_t used = 0;
            try {
                eighths = std::stod(number, &used);
            } catch (const std::exception&) {
                fail("bad length", w);
            }
            // `used` catches trailing junk such as "2x"; zero and negative lengths throw, while
            // fractions such as "1.5" pass.
            if (used != number.size() || eighths <= 0) fail("bad length", w);
        }
        const double beats = eighths / 2;
        if (body == "r") {
            out.beats += beats;
            continue;
        }
        // Note: letter, optional accidental, octave digit.
        if (body.size() < 2) fail("bad note", w);
        int pc = pitchClass(body[0]);
        // Only lower-case letters are accepted for melody notes, unlike chord roots.
        if (pc < 0 || body[0] < 'a') fail("bad note", w);
        size_t at = 1;
        if (body[at] == '#') {
            ++pc;
            ++at;
        } else if (body[at] == 'b') {
            --pc;
            ++at;
        }
        // Exactly one octave digit from 0 to 8 must end the token, so "c10" and "c#" throw.
        if (at + 1 != body.size() || body[at] < '0' || body[at] > '8') fail("bad octave", w);
        const int octave = body[at] - '0';
        // MIDI number is 12 * (octave + 1) + pc: a4 gives 69 and c#5 gives 73; pc is not wrapped
        // here, so cb4 gives 59, the B below.
        out.notes.push_back({out.beats, beats, 12 * (octave + 1) + pc});
        out.beats += beats;
    }
    return out;
}

}  // namespace

std::vector<MelodyNote> parseMelody(std::string_view text, int beatsPerBar) {
    Parsed p = parseLine(text, beatsPerBar);
    const double bars = p.beats / beatsPerBar;
    // The last bar has no closing "|", so the total is checked here; a 14-beat melody in 4/4
    // throws.
    if (std::abs(bars - std::round(bars)) > 1e-9) fail("melody does not fill whole bars", text);
    return p.notes;
}

double melodyBeats(std::string_view text, int beatsPerBar) {
    // No whole-bar check, so a line that stops mid-bar still returns its length.
    return parseLine(text, beatsPerBar).beats;
}

Chord parseChord(std::string_view symbol) {
    std::string_view rest = symbol;
    Chord chord;
    chord.root = takeRoot(rest, symbol);
    // Without a slash the bass is the root.
    chord.bass = chord.root;
    std::string_view quality = rest;
    const size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
        quality = rest.substr(0, slash);
        std::string_view bass = rest.substr(slash + 1);
        chord.bass = takeRoot(bass, symbol);
        // Anything after the bass note throws, so "C/G7" fails while "A/C#" gives bass 1.
        if (!bass.empty()) fail("bad bass note", symbol);
    }
    // Exact match on the text after the root, e.g. "F#m7" gives root 6 and tones {0, 3, 7, 10}.
    if (quality.empty()) chord.tones = {0, 4, 7};
    else if (quality == "m") chord.tones = {0, 3, 7};
    else if (quality == "7") chord.tones = {0, 4, 7, 10};
    else if (quality == "m7") chord.tones = {0, 3, 7, 10};
    else if (quality == "maj7") chord.tones = {0, 4, 7, 11};
    else if (quality == "sus2") chord.tones = {0, 2, 7};
    else if (quality == "sus4") chord.tones = {0, 5, 7};
    else if (quality == "dim") chord.tones = {0, 3, 6};
    else if (quality == "add9") chord.tones = {0, 2, 4, 7};
    else fail("unknown chord", symbol);
    return chord;
}

std::vector<ChordSpan> parseChords(std::string_view text, int beatsPerBar) {
    std::vector<ChordSpan> out;
    std::vector<std::string_view> bar;
    double beat = 0;
    auto closeBar = [&] {
        if (bar.empty()) fail("empty bar", text);
        // Chords in one bar share it evenly: "C G" in 4/4 gives 2 beats each, and three chords
        // give 4/3 beats each.
        const double each = static_cast<double>(beatsPerBar) / static_cast<double>(bar.size());
        for (std::string_view s : bar) {
            out.push_back({beat, each, parseChord(s)});
            beat += each;
        }
        bar.clear();
    };
    for (std::string_view w : words(text)) {
        if (w == "|") closeBar();
        else bar.push_back(w);
    }
    // Closes the last bar, which has no trailing "|"; a trailing bar line or empty text leaves an
    // empty bar and throws.
    closeBar();
    return out;
}

}  // namespace kv::gen

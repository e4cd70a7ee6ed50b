// Five pieces in different moods:
//   zorim  A minor, 4/4, about 125 bpm: driving synth rock for play.
//   valtu  D Dorian, 4/4, about 105 bpm, swung: a relaxed funk groove.
//   brenx  E minor, 4/4, about 149 bpm: fast and urgent.
//   intro  D major, 4/4, about 121 bpm: a bright, heroic title theme.
//   outro  F major, 3/4, about 73 bpm: a calm waltz for the end of the game.
// Each loops: its last section leads back into its first.
#include "music_pieces.h"

namespace kv::gen {
namespace {

// ---- zorim -------------------------------------------------------------------

constexpr DrumPattern zorimBeat{"X.....x.X.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", "..............x.", "", ""};
constexpr DrumPattern zorimIntroBeat{"X.......X.......", "", "x.x.x.x.x.x.x.x.", "", "", ""};
// Used only by section C; like every 4/4 pattern here its rows are 16 characters long, against 12
// in the 3/4 outro pattern.
constexpr DrumPattern zorimBreak{"X...............", "", "..x...x...x...x.", "", "....x.......x...", ""};
// Given as the fill in zorim's Piece entry; its sixth row is written in digits, as in introSoft
// and introFill.
constexpr DrumPattern zorimFill{"X.....x.X.......", "....X.......x.x.", "x.x.x.x.........", "", "", "........1.1.2.3."};

// Shared by every zorim section except C, which writes its own sparser line; 16 characters, like
// each 4/4 step string here.
constexpr std::string_view zorimBass = "R-RRR-R-R-RR5-O-";
// Every zorim section except A sets this arp.
constexpr std::string_view zorimArp = "0123212301232123";
// Melodies are written whole; the repeats differ in their last two bars.
constexpr const char zorimA1[] =
    "e5:2 a4:1 c5:1 e5:2 d5:1 c5:1 | f5:3 e5:1 c5:2 a4:2 | g5:2 e5:1 c5:1 g4:2 c5:2 | d5:4 b4:2 g4:2 | "
    "e5:2 a4:1 c5:1 e5:2 g5:1 a5:1 | a5:3 g5:1 f5:2 c5:2 | d5:2 b4:1 d5:1 g5:2 f5:2 | e5:4 g#4:2 b4:2";
// Repeats zorimA1's first six bars; bars seven and eight climb instead, ending on g#5 held for 4
// eighths (2 beats) over the E chord.
constexpr const char zorimA2[] =
    "e5:2 a4:1 c5:1 e5:2 d5:1 c5:1 | f5:3 e5:1 c5:2 a4:2 | g5:2 e5:1 c5:1 g4:2 c5:2 | d5:4 b4:2 g4:2 | "
    "e5:2 a4:1 c5:1 e5:2 g5:1 a5:1 | a5:3 g5:1 f5:2 c5:2 | d5:2 e5:1 f5:1 g5:2 b5:2 | g#5:4 e5:2 b4:2";
// Every bar sums to 8 eighths, the 4 beats that parseMelody's bar-line check requires in 4/4:
// "e5:3 d5:1 c5:2 e5:2" is 3 + 1 + 2 + 2.
constexpr const char zorimB1[] =
    "a5:4 f5:2 d5:2 | g5:4 d5:2 b4:2 | e5:3 d5:1 c5:2 e5:2 | f5:6 a5:2 | "
    "a5:3 g5:1 f5:2 d5:2 | e5:2 g#5:2 b5:3 a5:1 | c6:4 b5:2 a5:2 | b5:4 g#5:2 e5:2";
// Differs from zorimB1 only in bars seven and eight, climbing to e6 before settling on e5.
constexpr const char zorimB2[] =
    "a5:4 f5:2 d5:2 | g5:4 d5:2 b4:2 | e5:3 d5:1 c5:2 e5:2 | f5:6 a5:2 | "
    "a5:3 g5:1 f5:2 d5:2 | e5:2 g#5:2 b5:3 a5:1 | a5:2 c6:2 e6:4 | b5:2 g#5:2 e5:4";

constexpr Section zorimSections[] = {
    {.id = 'I', .chords = "Am | F | G | E", .bass = zorimBass, .arp = zorimArp, .pad = true,
     .drums = &zorimIntroBeat, .fill = true, .crash = true},
    {.id = 'A', .chords = "Am | F | C | G | Am | F | G | E", .melody = zorimA1, .lead = Sound::SawLead,
     .bass = zorimBass, .pad = true, .drums = &zorimBeat, .crash = true},
    {.id = 'a', .chords = "Am | F | C | G | Am | F | G | E", .melody = zorimA2, .lead = Sound::SquareLead,
     .echo = Sound::SawLead, .echoShift = -12, .bass = zorimBass, .arp = zorimArp, .pad = true,
     .drums = &zorimBeat, .fill = true},
    {.id = 'B', .chords = "Dm | G | C | F | Dm | E | Am | E", .melody = zorimB1, .lead = Sound::Brass,
     .echo = Sound::Strings, .echoShift = -12, .bass = zorimBass, .arp = zorimArp, .pad = true,
     .drums = &zorimBeat, .crash = true},
    {.id = 'b', .chords = "Dm | G | C | F | Dm | E | Am | E", .melody = zorimB2, .lead = Sound::SawLead,
     .echo = Sound::Brass, .echoShift = -12, .bass = zorimBass, .arp = zorimArp, .pad = true,
     .drums = &zorimBeat, .fill = true},
    {.id = 'C', .chords = "Am | Am | F | F | C | C | G | E",
     .melody = "e5:6 d5:2 | c5:8 | a5:6 g5:2 | f5:8 | g5:6 e5:2 | c5:8 | d5:4 b4:4 | g#4:4 b4:4",
     .lead = Sound::Bell, .bass = "R-------5-------", .arp = zorimArp, .pad = true, .drums = &zorimBreak,
     .fill = true, .crash = true},
    {.id = 'D', .chords = "F | G | Am | Am | Dm | Em | F | E",
     .melody = "c6:2 a5:2 f5:2 a5:2 | b5:2 g5:2 d5:2 g5:2 | c6:4 e5:4 | a5:8 | f5:2 a5:2 d6:4 | "
               "b5:2 g5:2 e5:4 | c6:2 a5:2 f5:2 c6:2 | b5:4 g#5:4",
     .lead = Sound::SquareLead, .echo = Sound::Strings, .echoShift = -12, .bass = zorimBass, .arp = zorimArp,
     .pad = true, .drums = &zorimBeat, .fill = true, .crash = true},
    {.id = 'O', .chords = "Am | F | G | E", .bass = zorimBass, .arp = zorimArp, .pad = true, .drums = &zorimBeat,
     .fill = true, .crash = true},
};

// ---- valtu -------------------------------------------------------------------

constexpr DrumPattern valtuGroove{"X.....x...X..x..", "....X.......X..o", "xoxoxoxoxoxoxoxo", "", "..x...x...x...x.", ""};
constexpr DrumPattern valtuLight{"X.........X.....", "", "x.x.x.x.x.x.x.x.", "", "..x...x...x...x.", ""};
// Valtu's fill, referenced from its Piece entry.
constexpr DrumPattern valtuFill{"X.....x...X.....", "....X.....x.x.xx", "xoxoxoxoxo......", "", "", ""};

// Shared by every valtu section except C, which writes its own line.
constexpr std::string_view valtuBass = "R-.R..R.5-.O..7.";
// Only valtu sets comp, and its Piece entry is the only one naming a fourth Sound, EPiano; C is
// the one valtu section without it.
constexpr std::string_view valtuComp = "..X-..x...X-.x..";

// Bars one and three open with an eighth rest (r:1), so those phrases start half a beat late.
constexpr const char valtuA1[] =
    "r:1 a4:1 c5:1 d5:2 f5:1 e5:1 d5:1 | b4:3 g4:1 r:2 f4:1 g4:1 | r:1 a4:1 c5:1 d5:1 f5:2 a5:2 | "
    "g5:3 f5:1 d5:2 b4:2 | c5:2 e5:2 g5:3 e5:1 | d5:3 b4:1 g4:4 | a4:2 c5:2 e5:2 f5:2 | g5:2 e5:2 c#5:2 e5:2";
// Same as valtuA1 through bar six; the last two bars end on a4 instead of e5.
constexpr const char valtuA2[] =
    "r:1 a4:1 c5:1 d5:2 f5:1 e5:1 d5:1 | b4:3 g4:1 r:2 f4:1 g4:1 | r:1 a4:1 c5:1 d5:1 f5:2 a5:2 | "
    "g5:3 f5:1 d5:2 b4:2 | c5:2 e5:2 g5:3 e5:1 | d5:3 b4:1 g4:4 | c5:1 e5:1 a5:2 g5:2 f5:2 | e5:3 d5:1 c#5:2 a4:2";
// The bb5 in bar five sits over the Gm7 bar of the chart, as does the bb4 in section D, while A
// and C keep b natural.
constexpr const char valtuB1[] =
    "d5:3 f5:1 a5:4 | g5:2 e5:2 c5:4 | e5:3 g5:1 a5:2 c6:2 | a5:6 f5:2 | bb5:3 a5:1 g5:2 d5:2 | "
    "e5:3 g5:1 c6:4 | a5:4 e5:2 f5:2 | e5:4 c#5:2 a4:2";
// Differs from valtuB1 only in bars seven and eight.
constexpr const char valtuB2[] =
    "d5:3 f5:1 a5:4 | g5:2 e5:2 c5:4 | e5:3 g5:1 a5:2 c6:2 | a5:6 f5:2 | bb5:3 a5:1 g5:2 d5:2 | "
    "e5:3 g5:1 c6:4 | c6:2 a5:2 f5:2 e5:2 | g5:2 e5:2 c#5:4";

// Crash is set on A, B, C and D and never on I, O or the lower-case repeats; a bar such as "Em7
// A7" gives each chord 2 beats.
constexpr Section valtuSections[] = {
    {.id = 'I', .chords = "Dm7 | G7 | Dm7 | Em7 A7", .bass = valtuBass, .comp = valtuComp, .pad = true,
     .drums = &valtuLight, .fill = true},
    {.id = 'A', .chords = "Dm7 | G7 | Dm7 | G7 | Am7 | G | Fmaj7 | Em7 A7", .melody = valtuA1,
     .lead = Sound::Flute, .bass = valtuBass, .comp = valtuComp, .drums = &valtuGroove, .crash = true},
    {.id = 'a', .chords = "Dm7 | G7 | Dm7 | G7 | Am7 | G | Fmaj7 | Em7 A7", .melody = valtuA2,
     .lead = Sound::Flute, .echo = Sound::Bell, .echoShift = 12, .bass = valtuBass, .comp = valtuComp,
     .drums = &valtuGroove, .fill = true},
    {.id = 'B', .chords = "Bbmaj7 | C | Am7 | Dm7 | Gm7 | C | Fmaj7 | A7", .melody = valtuB1,
     .lead = Sound::SawLead, .bass = valtuBass, .comp = valtuComp, .pad = true, .drums = &valtuGroove,
     .crash = true},
    {.id = 'b', .chords = "Bbmaj7 | C | Am7 | Dm7 | Gm7 | C | Fmaj7 | A7", .melody = valtuB2,
     .lead = Sound::SawLead, .echo = Sound::Flute, .echoShift = -12, .bass = valtuBass, .comp = valtuComp,
     .pad = true, .drums = &valtuGroove, .fill = true},
    {.id = 'C', .chords = "Dm7 | Dm7 | G7 | G7 | Dm7 | Dm7 | Em7 | A7",
     .melody = "d5:8 | r:4 c5:2 a4:2 | b4:8 | r:4 d5:2 f5:2 | a5:8 | r:4 g5:2 f5:2 | e5:4 g5:4 | e5:4 c#5:4",
     .lead = Sound::Bell, .bass = "R-----R-5-------", .arp = "0-2-3-1-0-2-3-4-", .pad = true,
     .drums = &valtuLight, .fill = true, .crash = true},
    {.id = 'D', .chords = "Gm7 | A7 | Dm7 | Dm7 | Bbmaj7 | A7 | Dm7 | Em7 A7",
     .melody = "bb4:2 d5:2 g5:2 f5:2 | e5:4 c#5:2 a4:2 | d5:2 f5:2 a5:2 c6:2 | a5:8 | f5:2 a5:2 d6:4 | "
               "c#6:4 a5:2 g5:2 | f5:4 d5:4 | e5:4 c#5:4",
     .lead = Sound::SquareLead, .echo = Sound::Flute, .echoShift = -12, .bass = valtuBass, .comp = valtuComp,
     .pad = true, .drums = &valtuGroove, .fill = true, .crash = true},
    {.id = 'O', .chords = "Dm7 | G7 | Dm7 | Em7 A7", .bass = valtuBass, .comp = valtuComp, .pad = true,
     .drums = &valtuGroove, .fill = true},
};

// ---- brenx -------------------------------------------------------------------

constexpr DrumPattern brenxDrive{"X...X...X...X...", "....X.......X...", "xx.xxx.xxx.xxx.x", "..x...x...x...x.",
                                 "....x.......x...", ""};
// First row hits every fourth step; the second row is empty.
constexpr DrumPattern brenxIntro{"X...X...X...X...", "", "x.x.x.x.x.x.x.x.", "", "", ""};
// One second-row hit at step 8 where brenxDrive has hits at steps 4 and 12; used only by section
// C.
constexpr DrumPattern brenxHalf{"X.........X.....", "........X.......", "x.x.x.x.x.x.x.x.", "", "", ""};
// Brenx's fill; its second row packs hits into the last half of the bar.
constexpr DrumPattern brenxFill{"X...X...X...X...", "....X...xxoxXxXX", "xx.xxx.x........", "", "", ""};

// A three-step figure repeated four times fills the first 12 steps before the last four change.
constexpr std::string_view brenxBass = "RR.RR.RR.RR.5.O.";
// The same digits as introArp: a four-step cycle repeated four times.
constexpr std::string_view brenxArp = "0123012301230123";

// Bars one, two, five and six open with e5:1 e5:1 g5:1, single eighths that make the line busier
// than the B sections.
constexpr const char brenxA1[] =
    "e5:1 e5:1 g5:1 e5:1 b5:2 a5:1 g5:1 | e5:1 e5:1 g5:1 e5:1 c6:2 b5:1 g5:1 | a5:2 g5:1 e5:1 c5:2 e5:2 | "
    "f#5:4 d#5:2 b4:2 | e5:1 e5:1 g5:1 e5:1 b5:2 a5:1 g5:1 | e5:1 e5:1 g5:1 c6:1 e6:2 d6:1 c6:1 | "
    "d6:2 a5:2 f#5:2 a5:2 | b5:4 f#5:2 d#5:2";
// Differs from brenxA1 in bars seven and eight, ending on d#5 held for half the bar.
constexpr const char brenxA2[] =
    "e5:1 e5:1 g5:1 e5:1 b5:2 a5:1 g5:1 | e5:1 e5:1 g5:1 e5:1 c6:2 b5:1 g5:1 | a5:2 g5:1 e5:1 c5:2 e5:2 | "
    "f#5:4 d#5:2 b4:2 | e5:1 e5:1 g5:1 e5:1 b5:2 a5:1 g5:1 | e5:1 e5:1 g5:1 c6:1 e6:2 d6:1 c6:1 | "
    "f#5:1 a5:1 d6:2 c6:2 a5:2 | b5:2 a5:1 f#5:1 d#5:4";
// Mostly one long note per bar; bar four starts with a one-beat rest (r:2).
constexpr const char brenxB1[] =
    "g5:6 e5:2 | f#5:6 d5:2 | e5:8 | r:2 e5:2 g5:2 b5:2 | c6:6 b5:2 | a5:6 f#5:2 | b5:8 | d#6:4 b5:4";
// The last two bars climb to f#6 and come down to b5 held for the whole bar.
constexpr const char brenxB2[] =
    "g5:6 e5:2 | f#5:6 d5:2 | e5:8 | r:2 e5:2 g5:2 b5:2 | c6:6 b5:2 | a5:6 f#5:2 | f#5:2 b5:2 d#6:2 f#6:2 | b5:8";

// Listed in brenx's play order IABaCbO; A and a share a chord chart and differ in melody,
// instruments and fill, and C is the only section with an echoShift of 0.
constexpr Section brenxSections[] = {
    {.id = 'I', .chords = "Em | C | D | B", .bass = brenxBass, .arp = brenxArp, .drums = &brenxIntro, .fill = true,
     .crash = true},
    {.id = 'A', .chords = "Em | C | Am | B | Em | C | D | B", .melody = brenxA1, .lead = Sound::SawLead,
     .bass = brenxBass, .arp = brenxArp, .drums = &brenxDrive, .crash = true},
    {.id = 'B', .chords = "C | D | Em | Em | C | D | B | B", .melody = brenxB1, .lead = Sound::Brass,
     .echo = Sound::SawLead, .echoShift = -12, .bass = brenxBass, .arp = brenxArp, .pad = true,
     .drums = &brenxDrive, .fill = true, .crash = true},
    {.id = 'a', .chords = "Em | C | Am | B | Em | C | D | B", .melody = brenxA2, .lead = Sound::SquareLead,
     .echo = Sound::Bell, .echoShift = 12, .bass = brenxBass, .arp = brenxArp, .drums = &brenxDrive, .fill = true,
     .crash = true},
    {.id = 'C', .chords = "Am | Am | Em | Em | F | F | B | B",
     .melody = "a4:4 c5:4 | e5:6 d5:2 | b4:8 | g4:4 b4:4 | a4:4 c5:4 | f5:6 e5:2 | d#5:8 | f#5:4 b4:4",
     .lead = Sound::Bell, .echo = Sound::Strings, .echoShift = 0, .bass = "R-----R-R-----5-", .pad = true,
     .drums = &brenxHalf, .fill = true, .crash = true},
    {.id = 'b', .chords = "C | D | Em | Em | C | D | B | B", .melody = brenxB2, .lead = Sound::SawLead,
     .echo = Sound::Brass, .echoShift = -12, .bass = brenxBass, .arp = brenxArp, .pad = true,
     .drums = &brenxDrive, .fill = true, .crash = true},
    {.id = 'O', .chords = "Em | C | D | B", .bass = brenxBass, .arp = brenxArp, .pad = true, .drums = &brenxDrive,
     .fill = true, .crash = true},
};

// ---- intro (title) -----------------------------------------------------------

constexpr DrumPattern introBeat{"X.......X.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", "", "", ""};
constexpr DrumPattern introSoft{"X.......X.......", "", "....x.......x...", "", "", "............1.2."};
// Intro's fill; the second row crowds the last half of the bar and ends with four hits in a row.
constexpr DrumPattern introFill{"X.......X.......", "....X...x.x.XXXX", "x.x.x.x.........", "", "", "........1.2.3.3."};

// Shared by every intro section.
constexpr std::string_view introBass = "R---R-.RR---5-O-";
constexpr std::string_view introArp = "0123012301230123";

// Eight bars of 8 eighths over "D | A/C# | Bm | G | D | A | G | A"; the f#5 that closes bar one is
// the third of the D chord.
constexpr const char introA1[] =
    "a4:3 d5:1 f#5:4 | e5:3 c#5:1 a4:4 | b4:2 d5:2 f#5:2 b5:2 | g5:3 b5:1 d5:4 | a5:3 f#5:1 d6:4 | "
    "c#6:3 b5:1 a5:4 | b5:2 a5:2 g5:2 d5:2 | e5:4 c#5:2 e5:2";
// Only the last two bars differ from introA1, ending on a5 held for the whole bar.
constexpr const char introA2[] =
    "a4:3 d5:1 f#5:4 | e5:3 c#5:1 a4:4 | b4:2 d5:2 f#5:2 b5:2 | g5:3 b5:1 d5:4 | a5:3 f#5:1 d6:4 | "
    "c#6:3 b5:1 a5:4 | b5:2 d6:2 g5:2 b5:2 | a5:8";

// A/C# is parsed with root A (9) and bass C# (1).
constexpr Section introSections[] = {
    {.id = 'I', .chords = "D | G | D | A", .bass = introBass, .arp = introArp, .pad = true, .drums = &introSoft,
     .fill = true, .crash = true},
    {.id = 'A', .chords = "D | A/C# | Bm | G | D | A | G | A", .melody = introA1, .lead = Sound::Brass,
     .echo = Sound::Strings, .echoShift = -12, .bass = introBass, .arp = introArp, .pad = true,
     .drums = &introBeat, .crash = true},
    {.id = 'B', .chords = "Bm | G | D | A | Bm | G | Em | A",
     .melody = "f#5:2 d5:2 b4:4 | d5:2 b4:2 g4:4 | a4:2 d5:2 f#5:2 a5:2 | e5:8 | f#5:2 b5:2 d6:4 | "
               "b5:2 g5:2 d5:4 | e5:2 g5:2 b5:2 e6:2 | c#6:8",
     .lead = Sound::SawLead, .echo = Sound::Bell, .echoShift = 12, .bass = introBass, .arp = introArp,
     .pad = true, .drums = &introBeat, .fill = true, .crash = true},
    {.id = 'a', .chords = "D | A/C# | Bm | G | D | A | G | A", .melody = introA2, .lead = Sound::Brass,
     .echo = Sound::SawLead, .echoShift = -12, .bass = introBass, .arp = introArp, .pad = true,
     .drums = &introBeat, .crash = true},
    {.id = 'O', .chords = "G | A | G | A", .bass = introBass, .arp = introArp, .pad = true, .drums = &introSoft,
     .fill = true},
};

// ---- outro (end of game) -----------------------------------------------------

constexpr DrumPattern outroBrush{"X...........", "", "", "", "....x...x...", ""};

// In 3/4 a bar holds 6 eighths, so "c5:4 a4:2" fills bar one, and the bass, arp and drum strings
// are 12 characters; only section B sets drums.
constexpr Section outroSections[] = {
    {.id = 'A', .chords = "F | Dm | Bb | C | F | Am | Bb | C",
     .melody = "c5:4 a4:2 | d5:4 f5:2 | f5:3 e5:1 d5:2 | e5:4 c5:2 | a5:4 f5:2 | e5:2 c5:2 a4:2 | d5:2 f5:2 bb5:2 | g5:6",
     .lead = Sound::MusicBox, .bass = "R-----------", .arp = "0-1-2-3-2-1-", .pad = true},
    {.id = 'B', .chords = "Dm | Bb | F | C | Dm | Gm | Bb | C",
     .melody = "a5:4 f5:2 | f5:4 d5:2 | c5:4 a4:2 | g5:4 e5:2 | f5:2 a5:2 d6:2 | bb5:4 g5:2 | f5:2 d5:2 bb4:2 | c5:4 e5:2",
     .lead = Sound::Flute, .echo = Sound::MusicBox, .echoShift = 12, .bass = "R-------5---", .arp = "0-1-2-3-2-1-",
     .pad = true, .drums = &outroBrush},
};

// All six rows empty; given as the outro's fill so every Piece entry points at a pattern.
constexpr DrumPattern noFill{"", "", "", "", "", ""};

constexpr Piece pieces[] = {
    {"zorim", 4, 0.0, Sound::SynthBass, Sound::WarmPad, Sound::PluckArp, Sound::None, Percussion::Clap, 0.78,
     zorimSections, "IAaBbCAaDBbO", &zorimFill},
    {"valtu", 4, 0.07, Sound::RoundBass, Sound::Strings, Sound::Harp, Sound::EPiano, Percussion::Shaker, 0.8,
     valtuSections, "IAaBbCAaDBbO", &valtuFill},
    {"brenx", 4, 0.0, Sound::SynthBass, Sound::Strings, Sound::PluckArp, Sound::None, Percussion::Clap, 0.75,
     brenxSections, "IABaCbO", &brenxFill},
    {"intro", 4, 0.0, Sound::SynthBass, Sound::Strings, Sound::Harp, Sound::None, Percussion::Rim, 0.84,
     introSections, "IABaO", &introFill},
    {"outro", 3, 0.0, Sound::RoundBass, Sound::Strings, Sound::Harp, Sound::None, Percussion::Shaker, 0.86,
     outroSections, "AB", &noFill},
};

}  // namespace

// Linear search by exact name over the table; returns nullptr for an unknown name, otherwise a
// pointer into the static table that stays valid for the whole run.
const Piece* findPiece(std::string_view name) {
    for (const Piece& p : pieces)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace kv::gen

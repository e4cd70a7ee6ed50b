/*
 * Builds the preset for each Sound by starting from a default Instrument and overriding only the
 * fields that preset needs, so anything left unset keeps Instrument's own defaults. The presets
 * come in two kinds: additive ones that set harmonics from sawPartials, squarePartials or an
 * explicit list, and the FM ones (Bell, EPiano, MusicBox) that set fmRatio, fmIndex and
 * fmIndexDecay instead.
 */
#include "music_instruments.h"

namespace kv::gen {

Instrument instrumentFor(Sound sound) {
    Instrument in;
    switch (sound) {
        // Sound::None returns the default Instrument unchanged.
        case Sound::None: break;
        case Sound::SawLead:
            // The partial counts differ by preset: 24 here, 21 for SquareLead, 20 for Brass and
            // SynthBass, 16 for Strings, 14 for Harp, 13 for PluckArp and 12 for WarmPad.
            in.harmonics = sawPartials(24);
            in.envelope = {0.012, 0.25, 0.75, 0.12};
            in.cutoff = 900;
            in.cutoffTrack = 1.5;
            in.cutoffSweep = 2200;
            in.filterEnvelope = {0.01, 0.3, 0.35, 0.2};
            in.resonance = 1.1;
            // Only SawLead and Brass (2 voices) and Strings and WarmPad (3 voices) set unison,
            // each with its own detune of 12, 8, 18 and 14 cents.
            in.unison = 2;
            in.detuneCents = 12;
            in.vibratoDepth = 0.005;
            in.vibratoRate = 5.5;
            in.vibratoDelay = 0.35;
            break;
        case Sound::SquareLead:
            in.harmonics = squarePartials(21);
            in.envelope = {0.008, 0.2, 0.7, 0.1};
            in.cutoff = 1200;
            in.cutoffTrack = 1.0;
            in.cutoffSweep = 1500;
            in.filterEnvelope = {0.005, 0.2, 0.3, 0.1};
            in.vibratoDepth = 0.006;
            in.vibratoRate = 6;
            in.vibratoDelay = 0.25;
            break;
        case Sound::Brass:
            in.harmonics = sawPartials(20);
            in.envelope = {0.04, 0.3, 0.8, 0.15};
            in.cutoff = 500;
            in.cutoffTrack = 1.2;
            in.cutoffSweep = 2400;
            in.filterEnvelope = {0.07, 0.4, 0.45, 0.15};
            in.unison = 2;
            in.detuneCents = 8;
            in.vibratoDepth = 0.004;
            in.vibratoRate = 5;
            in.vibratoDelay = 0.4;
            in.drive = 1.2;
            break;
        case Sound::Bell:
            // The FM presets leave harmonics at the default and differ in ratio (3.5 here, 1.0 for
            // EPiano, 4.0 for MusicBox), index and index decay.
            in.fmRatio = 3.5;
            in.fmIndex = 2.2;
            in.fmIndexDecay = 2.5;
            // Bell, MusicBox, Harp and PluckArp put 0 in the third envelope slot, where every
            // other preset puts a value from 0.25 to 0.85.
            in.envelope = {0.002, 1.6, 0.0, 0.5};
            break;
        case Sound::EPiano:
            in.fmRatio = 1.0;
            in.fmIndex = 1.6;
            in.fmIndexDecay = 3.5;
            in.envelope = {0.003, 1.4, 0.25, 0.25};
            break;
        case Sound::Flute:
            // An explicit weight list with the first entry at 1; RoundBass uses a similar
            // four-entry list.
            in.harmonics = {1, 0.3, 0.12, 0.05};
            in.envelope = {0.05, 0.15, 0.85, 0.12};
            in.breath = 0.25;
            in.vibratoDepth = 0.006;
            in.vibratoRate = 5;
            in.vibratoDelay = 0.3;
            break;
        case Sound::MusicBox:
            in.fmRatio = 4.0;
            in.fmIndex = 1.1;
            in.fmIndexDecay = 5;
            in.envelope = {0.001, 1.8, 0.0, 0.4};
            break;
        case Sound::Strings:
            in.harmonics = sawPartials(16);
            in.envelope = {0.3, 0.5, 0.85, 0.5};
            in.cutoff = 1300;
            in.unison = 3;
            in.detuneCents = 18;
            in.vibratoDepth = 0.003;
            in.vibratoRate = 4.8;
            break;
        case Sound::WarmPad:
            in.harmonics = sawPartials(12);
            in.envelope = {0.5, 1.0, 0.8, 0.7};
            in.cutoff = 700;
            in.cutoffTrack = 0.5;
            in.unison = 3;
            in.detuneCents = 14;
            break;
        case Sound::SynthBass:
            in.harmonics = sawPartials(20);
            in.envelope = {0.003, 0.25, 0.7, 0.04};
            in.cutoff = 160;
            in.cutoffTrack = 1.0;
            in.cutoffSweep = 1300;
            in.filterEnvelope = {0.002, 0.15, 0.1, 0.08};
            in.resonance = 1.3;
            in.drive = 1.3;
            break;
        case Sound::RoundBass:
            in.harmonics = {1, 0.35, 0.12, 0.05};
            in.envelope = {0.006, 0.35, 0.75, 0.08};
            break;
        case Sound::Harp:
            in.harmonics = sawPartials(14);
            // Harp is the only preset that sets damping.
            in.damping = 9;
            in.envelope = {0.002, 1.2, 0.0, 0.2};
            break;
        case Sound::PluckArp:
            in.harmonics = squarePartials(13);
            in.envelope = {0.002, 0.22, 0.0, 0.05};
            in.cutoff = 700;
            in.cutoffTrack = 1.0;
            in.cutoffSweep = 1800;
            in.filterEnvelope = {0.002, 0.12, 0.0, 0.05};
            break;
    }
    return in;
}

}  // namespace kv::gen

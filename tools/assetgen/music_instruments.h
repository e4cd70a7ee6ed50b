#pragma once
// The band: the instruments the pieces and jingles are played on.
#include "synth_voice.h"

namespace kv::gen {

enum class Sound {
    None,
    SawLead,     // bright filtered sawtooth with delayed vibrato
    SquareLead,  // hollow square lead
    Brass,       // swelling brass section
    Bell,        // FM bell
    EPiano,      // FM electric piano
    Flute,       // soft breathy flute
    MusicBox,    // small FM chime
    Strings,     // detuned string pad
    WarmPad,     // dark, slow pad
    SynthBass,   // plucky filtered bass
    RoundBass,   // soft round bass
    Harp,        // plucked string whose overtones die first
    PluckArp,    // short square pluck for arpeggios
};

Instrument instrumentFor(Sound sound);

}  // namespace kv::gen

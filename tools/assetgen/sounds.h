#pragma once
// Synthesises every wave of the catalogue at its rate, channel count and length.
#include "assets/catalogue.h"
#include "synth.h"

namespace kv::gen {

// Throws std::invalid_argument for a name no composer knows.
Audio synthesiseWave(const WaveEntry& entry);

// Frames the wave should have: its length at its rate, rounded.
size_t intendedFrames(const WaveEntry& entry);

// The pieces (sound_effects.cpp, sound_music.cpp). Each fills the whole track.
void composeEffect(Track& track, std::string_view name);
void composeMusic(Track& track, std::string_view name);
void composeAmbience(Track& track, std::string_view name);

}  // namespace kv::gen

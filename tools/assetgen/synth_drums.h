#pragma once
// Drum kit for the music and the jingles. Every hit is a fixed recipe of tones and
// filtered noise; `gain` scales it and `pan` places it.
#include "synth.h"

namespace kv::gen {

// Deep kick: a sine falling from a punchy start to its body pitch, with a click.
void playKick(Track& track, Rng& rng, double start, double gain);
// Snare: two drum-head tones and a bright burst of wires.
void playSnare(Track& track, Rng& rng, double start, double gain, double pan);
// Clap: a few quick bursts of band-passed noise and a short tail.
void playClap(Track& track, Rng& rng, double start, double gain, double pan);
// Hi-hat, closed (short) or open (ringing).
void playHat(Track& track, Rng& rng, double start, double gain, double pan, bool open);
// Crash cymbal: a long shimmering wash.
void playCrash(Track& track, Rng& rng, double start, double gain, double pan);
// Tom at a pitch (Hz), bending down a little as it sounds.
void playTom(Track& track, double start, double frequency, double gain, double pan);
// Shaker: a soft swelled grain of high noise.
void playShaker(Track& track, Rng& rng, double start, double gain, double pan);
// Rim click: a short woody knock.
void playRim(Track& track, double start, double gain, double pan);

}  // namespace kv::gen

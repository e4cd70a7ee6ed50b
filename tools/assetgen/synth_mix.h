#pragma once
// Finishing a mix: reverb from the track's send, and levels (peak, loudness, a
// look-ahead limiter that holds peaks under a ceiling, fades at the edges).
#include "synth.h"

namespace kv::gen {

struct ReverbSettings {
    double feedback = 0.8;  // longer tail as it nears 1
    double damping = 0.35;  // 0 bright .. 1 dark tail
    double level = 1.0;     // how much of the reverb joins the mix
};

// Runs the send through a stereo reverb and adds the result to the track. On a
// circular track the reverb first hears the end of the track, so the tail that
// rings over the loop point is already there at the start.
void applyReverb(Track& track, const ReverbSettings& settings);

double peakOf(const Audio& audio);
double rmsOf(const Audio& audio);
double toDecibels(double level);
double fromDecibels(double decibels);

void scaleAudio(Audio& audio, double factor);
// Scales so the loudest sample is `peak`.
void normalisePeak(Audio& audio, double peak);
// Lowers the gain smoothly around every sample louder than `ceiling`, starting a few
// milliseconds ahead, so the peaks stay under it without audible clipping. On a
// looped sound the gain curve wraps round the loop point.
void limitPeaks(Audio& audio, double ceiling, bool looped);
// Scales to an RMS level (dBFS), then holds the peaks under `ceiling`.
void setLoudness(Audio& audio, double rmsDecibels, double ceiling, bool looped);
// Linear fade from silence over the first `in` seconds and to silence over the
// last `out` seconds, so a one-shot sound starts and stops without a click.
void fadeEdges(Audio& audio, double in, double out);

}  // namespace kv::gen

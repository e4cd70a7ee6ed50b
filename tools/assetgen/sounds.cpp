#include "sounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "synth_mix.h"

namespace kv::gen {
namespace {

enum class Family { Effect, Music, Ambience };

struct Composer {
    std::string_view name;
    Family family;
    bool looped;  // rendered on a circular track so the end runs into the start
    double peak;  // loudest sample of an effect or ambience (music is set by loudness)
};

// Effects peak 1.5 dB under full scale. MP3 waves are made 2 dB under it, because
// the encoder's output may overshoot its input a little.
constexpr double pcmPeak = 0.84;
constexpr double mp3Peak = 0.79;
// Long held tones carry far more energy than clicks of the same peak; these sit
// lower so they do not jump out of the game's mix.
constexpr double heldPeak = 0.6;

constexpr Composer composers[] = {
    {"rebondsurmur", Family::Effect, false, pcmPeak},
    {"rebondsurraquette", Family::Effect, false, pcmPeak},
    {"rebondsurbriquenormal", Family::Effect, false, pcmPeak},
    {"loseballe", Family::Effect, false, heldPeak},
    {"rebondsurbrique", Family::Effect, false, pcmPeak},
    {"rebondinvisible", Family::Effect, false, pcmPeak},
    {"ramassebonus", Family::Effect, false, pcmPeak},
    {"tirson", Family::Effect, false, 0.7},
    {"dedouble", Family::Effect, false, heldPeak},
    {"rain", Family::Ambience, true, pcmPeak},
    {"thunder", Family::Ambience, false, pcmPeak},
    {"zorim", Family::Music, true, 0},
    {"valtu", Family::Music, true, 0},
    {"outro", Family::Music, true, 0},
    {"enter", Family::Effect, false, mp3Peak},
    {"intro", Family::Music, true, 0},
    {"exclamm", Family::Effect, false, pcmPeak},
    {"finbonuss", Family::Effect, false, pcmPeak},
    {"wind", Family::Ambience, true, mp3Peak},
    {"brenx", Family::Music, true, 0},
    {"bip", Family::Effect, false, mp3Peak},
};

// Every piece of music is brought to the same loudness, with its peaks held under
// the MP3 ceiling by the limiter.
constexpr double musicRmsDecibels = -17.0;

}  // namespace

size_t intendedFrames(const WaveEntry& entry) {
    return static_cast<size_t>(std::llround(entry.seconds * entry.sampleRate));
}

Audio synthesiseWave(const WaveEntry& entry) {
    for (const Composer& c : composers) {
        if (c.name != entry.name) continue;
        Track track(entry.sampleRate, intendedFrames(entry), c.looped);
        switch (c.family) {
            case Family::Effect: composeEffect(track, c.name); break;
            case Family::Music: composeMusic(track, c.name); break;
            case Family::Ambience: composeAmbience(track, c.name); break;
        }
        Audio audio = track.toAudio(entry.channels);
        if (c.family == Family::Music) {
            setLoudness(audio, musicRmsDecibels, mp3Peak, true);
        } else {
            normalisePeak(audio, c.peak);
            // A one-shot sound must start and end at silence, or the sound card clicks.
            if (!c.looped) fadeEdges(audio, 0.0003, 0.003);
        }
        return audio;
    }
    throw std::invalid_argument("no composer for wave " + std::string(entry.name));
}

}  // namespace kv::gen

#include "sounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kv::gen {
namespace {

enum class Family { Effect, Music, Ambience };

struct Composer {
    std::string_view name;
    Family family;
    bool looped;  // rendered on a circular track so the end runs into the start
};

constexpr Composer composers[] = {
    {"rebondsurmur", Family::Effect, false},
    {"rebondsurraquette", Family::Effect, false},
    {"rebondsurbriquenormal", Family::Effect, false},
    {"loseballe", Family::Effect, false},
    {"rebondsurbrique", Family::Effect, false},
    {"rebondinvisible", Family::Effect, false},
    {"ramassebonus", Family::Effect, false},
    {"tirson", Family::Effect, false},
    {"dedouble", Family::Effect, false},
    {"rain", Family::Ambience, true},
    {"thunder", Family::Ambience, false},
    {"zorim", Family::Music, true},
    {"valtu", Family::Music, true},
    {"outro", Family::Music, true},
    {"enter", Family::Effect, false},
    {"intro", Family::Music, true},
    {"exclamm", Family::Effect, false},
    {"finbonuss", Family::Effect, false},
    {"wind", Family::Ambience, true},
    {"brenx", Family::Music, true},
    {"bip", Family::Effect, false},
};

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
        return track.toAudio(entry.channels);
    }
    throw std::invalid_argument("no composer for wave " + std::string(entry.name));
}

}  // namespace kv::gen

#pragma once
// The 21 sounds, in the order start-up creates them, with the playback rate each one
// is given right after loading (0: the wave's own rate).
#include <array>
#include <string_view>

namespace kv {

enum class SoundId : int {
    rebondsurmur,
    rebondsurraquette,
    rebondsurbriquenormal,
    loseballe,
    rebondsurbrique,
    rebondinvisible,
    ramassebonus,
    tirson,
    dedouble,
    rain,
    thunder,
    zorim,
    valtu,
    outro,
    enter,
    intro,
    exclamm,
    finbonuss,
    wind,
    brenx,
    bip
};
inline constexpr int soundCount = 21;

struct SoundSetup {
    std::string_view name;  // resource name of the wave
    int frequency;          // playback rate set after loading, 0 for none
};

inline constexpr std::array<SoundSetup, soundCount> soundSetups{{
    {"rebondsurmur", 100000},
    {"rebondsurraquette", 100000},
    {"rebondsurbriquenormal", 10000},
    {"loseballe", 50000},
    {"rebondsurbrique", 20000},
    {"rebondinvisible", 0},
    {"ramassebonus", 0},
    {"tirson", 50000},
    {"dedouble", 50000},
    {"rain", 0},
    {"thunder", 0},
    {"zorim", 0},
    {"valtu", 0},
    {"outro", 0},
    {"enter", 0},
    {"intro", 0},
    {"exclamm", 0},
    {"finbonuss", 0},
    {"wind", 0},
    {"brenx", 0},
    {"bip", 0},
}};

constexpr std::string_view soundName(SoundId id) {
    return soundSetups[static_cast<size_t>(id)].name;
}

}  // namespace kv

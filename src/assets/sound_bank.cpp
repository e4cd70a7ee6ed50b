/*
 * Loads the game's sounds from the pack into device buffers in soundSetups order, then plays and
 * adjusts them by id. Each operation writes its trace line first and then runs through attempt,
 * which turns a SoundError into one more trace line. loadAll instead stops at the first failure
 * and names the sound. setPlayerLevel acts on the device's output gain, not on any buffer.
 */
#include "assets/sound_bank.h"

#include <string>

#include "assets/pack_format.h"
#include "platform/trace.h"

namespace kv {

void SoundBank::loadAll(const ResourceStore& store) {
    for (int i = 0; i < soundCount; ++i) {
        const SoundSetup& setup = soundSetups[static_cast<size_t>(i)];
        auto data = store.find(pack::Kind::Wave, setup.name);
        if (!data) throw SoundError("missing sound resource \"" + std::string(setup.name) + "\"");
        try {
            // The buffer is given sharedBytes, so it can keep using the pack's bytes.
            buffers_[static_cast<size_t>(i)] = device_.createBufferKeeping(*data, store.sharedBytes());
        } catch (const SoundError& e) {
            throw SoundError("sound \"" + std::string(setup.name) + "\": " + e.what());
        }
        // A rate of 0 keeps the wave's own rate; a failure to set it goes through attempt and is
        // only traced.
        if (setup.frequency != 0) setFrequency(static_cast<SoundId>(i), setup.frequency);
    }
}

SoundBuffer& SoundBank::buffer(SoundId id) const {
    auto& b = buffers_[static_cast<size_t>(id)];
    // Happens when loadAll stopped partway; attempt turns it into a trace line.
    if (!b) throw SoundError("sound \"" + std::string(soundName(id)) + "\" is not loaded");
    return *b;
}

template <typename Operation>
void SoundBank::attempt(SoundId id, Operation operation) const {
    // A sound that fails while the game runs is only a silence: the trace says so and
    // the game logic around the call goes on.
    try {
        operation(buffer(id));
    } catch (const SoundError& e) {
        if (trace_.enabled()) trace_.line("sound failed: " + std::string(e.what()));
    }
}

void SoundBank::play(SoundId id, bool looped) {
    // Traced before attempt, so the line appears even when the operation fails.
    if (trace_.enabled()) trace_.line("play " + std::string(soundName(id)) + (looped ? " looped" : " once"));
    attempt(id, [looped](SoundBuffer& b) { b.play(looped); });
}

void SoundBank::stop(SoundId id) {
    if (trace_.enabled()) trace_.line("stop " + std::string(soundName(id)));
    attempt(id, [](SoundBuffer& b) { b.stop(); });
}

void SoundBank::setVolume(SoundId id, int hundredthsOfDb) {
    if (trace_.enabled()) trace_.line("volume " + std::string(soundName(id)) + " " + std::to_string(hundredthsOfDb));
    attempt(id, [hundredthsOfDb](SoundBuffer& b) { b.setVolume(hundredthsOfDb); });
}

void SoundBank::setFrequency(SoundId id, int hertz) {
    if (trace_.enabled()) trace_.line("frequency " + std::string(soundName(id)) + " " + std::to_string(hertz));
    attempt(id, [hertz](SoundBuffer& b) { b.setFrequency(hertz); });
}

void SoundBank::setPlayerLevel(int percent, bool mute) {
    percent_ = percent;
    muted_ = mute;
    // Percent of amplitude: 50 is 6 dB down.
    device_.setOutputGain(mute ? 0.0f : static_cast<float>(percent) / 100.0f);
}

bool SoundBank::isPlaying(SoundId id) const {
    bool playing = false;
    // A sound that fails is reported as not playing.
    attempt(id, [&playing](SoundBuffer& b) { playing = b.playing(); });
    return playing;
}

}  // namespace kv

#pragma once
// The game's 21 sound buffers, known by name. Every operation is also written to the
// trace, so tests and bug reports can see what was played when. Loading fails on any
// sound that cannot be played; once loaded, a sound operation that fails is only traced.
#include <array>
#include <memory>

#include "assets/resource_store.h"
#include "assets/sound_ids.h"
#include "platform/sound.h"

namespace kv {

class Trace;

class SoundBank {
public:
    SoundBank(SoundDevice& device, Trace& trace) : device_(device), trace_(trace) {}

    // Creates the buffers in order, each followed by its rate setting. Throws
    // SoundError when a wave is missing from the store or cannot be played.
    void loadAll(const ResourceStore& store);

    void play(SoundId id, bool looped = false);
    void stop(SoundId id);
    void setVolume(SoundId id, int hundredthsOfDb);
    void setFrequency(SoundId id, int hertz);
    bool isPlaying(SoundId id) const;
    bool loaded(SoundId id) const { return buffers_[static_cast<size_t>(id)] != nullptr; }

    // The player's volume (percent, on top of the game's own levels) and mute. They
    // change only what is heard: nothing is traced, every sound goes on as before.
    void setPlayerLevel(int percent, bool mute);
    void toggleMute() { setPlayerLevel(percent_, !muted_); }
    bool muted() const { return muted_; }

private:
    SoundBuffer& buffer(SoundId id) const;
    // Runs `operation` on the buffer of `id`; a SoundError is traced and goes no further.
    template <typename Operation>
    void attempt(SoundId id, Operation operation) const;

    SoundDevice& device_;
    Trace& trace_;
    std::array<std::unique_ptr<SoundBuffer>, soundCount> buffers_{};
    int percent_ = 100;
    bool muted_ = false;
};

}  // namespace kv

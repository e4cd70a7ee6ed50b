#pragma once
// The loopback sound device seen from inside the platform layer: the same device that
// openSoundDevice(true) gives, with the mixed output readable, so that tests can listen.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound.h"

namespace kv {

class LoopbackSoundDevice : public SoundDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kFramesPerSecond = 60;
    // advanceFrame() renders this many sample frames: exactly 1/60 s.
    static constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;
    static_assert(kSampleRate % kFramesPerSecond == 0, "a frame must be a whole number of samples");

    // Mixes the next `sampleFrames` frames of everything playing and returns them as 16-bit
    // samples, interleaved left, right. Sound time advances exactly as in advanceFrame().
    virtual std::vector<int16_t> render(int sampleFrames) = 0;
};

// Opens a loopback device (no sound card needed). Throws SoundError on failure.
std::unique_ptr<LoopbackSoundDevice> openLoopbackSoundDevice();

}  // namespace kv

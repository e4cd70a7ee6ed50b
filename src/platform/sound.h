#pragma once
// Sound service: one buffer per sound, made from RIFF WAVE data (PCM, or MP3 with
// format tag 0x55), with frequency, volume, play once/looped and a stop that keeps
// the play position. The game only sees these interfaces; OpenAL lives behind them.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/kept_bytes.h"

namespace kv {

class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    // Later plays run at `hertz` samples per second instead of the wave's own rate.
    virtual void setFrequency(int hertz) = 0;
    // Attenuation in hundredths of a decibel: 0 is full volume, -600 is 6 dB quieter.
    virtual void setVolume(int hundredthsOfDb) = 0;
    // Starts the sound. A stopped sound goes on from where it was stopped; a sound that
    // is playing, or that played to its end, starts again from its beginning.
    virtual void play(bool looped) = 0;
    // Stops the sound and keeps its play position.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Makes a buffer from a whole RIFF WAVE file's bytes. Throws SoundError when the
    // data is not a wave this service can play.
    virtual std::unique_ptr<SoundBuffer> createBuffer(std::span<const uint8_t> wave) = 0;
    // The same for bytes that `kept` keeps valid and unchanged: long music is then
    // decoded straight from them as it plays, without a copy of its own.
    virtual std::unique_ptr<SoundBuffer> createBufferKeeping(std::span<const uint8_t> wave, KeptBytes kept) {
        (void)kept;
        return createBuffer(wave);
    }
    // Called once per presented frame. A loopback device renders 1/60 s of mixed audio
    // here, so that sound advances with the frames; a real device does nothing.
    virtual void advanceFrame() = 0;
    // Scales everything heard by `factor` (0 silent, 1 as mixed), on top of each
    // sound's own volume. Plays, stops and positions go on unchanged.
    virtual void setOutputGain(float factor) = 0;
};

// Opens the default playback device, or OpenAL's loopback device (no sound card
// needed, exact rendering) when `loopback` is set. Throws SoundError on failure.
std::unique_ptr<SoundDevice> openSoundDevice(bool loopback);

}  // namespace kv

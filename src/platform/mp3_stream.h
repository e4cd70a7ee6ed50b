#pragma once
// An MP3 stream decoded a piece at a time, for music that plays while it is decoded
// instead of being held whole as samples. It gives exactly the samples that decodeMp3
// gives for the same stream (encoder delay and padding trimmed), in the same order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/kept_bytes.h"

namespace kv {

class Mp3Stream {
public:
    // Reads the bare MPEG audio stream `stream`, which `kept` keeps valid, and tells
    // `kept` of each part the decoder has taken in (it keeps a copy of what it still
    // needs). Reads as far as the first frame to learn the format; throws SoundError
    // when there is none.
    Mp3Stream(std::span<const uint8_t> stream, KeptBytes kept);
    // The same on a copy of its own.
    explicit Mp3Stream(std::span<const uint8_t> stream);
    ~Mp3Stream();
    Mp3Stream(Mp3Stream&&) noexcept;
    Mp3Stream& operator=(Mp3Stream&&) noexcept;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Sample frames in the whole stream as its Info tag announces them; -1 when unknown.
    int64_t announcedFrames() const { return announcedFrames_; }

    // Decodes the next frames into `out` (interleaved 16-bit samples, room for
    // `frames` frames); returns how many it wrote, fewer only at the end of the stream.
    size_t read(int16_t* out, size_t frames);
    // Back to the first sample.
    void rewind();

private:
    struct Decoder;
    void open();
    void feed();

    KeptBytes kept_;
    std::span<const uint8_t> stream_;
    std::unique_ptr<Decoder> decoder_;
    size_t fed_ = 0;  // bytes of the stream handed to the decoder so far
    bool ended_ = false;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t announcedFrames_ = -1;
};

}  // namespace kv

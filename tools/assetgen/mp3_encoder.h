#pragma once
// MP3 encoding with LAME at a constant bit rate. The stream starts with LAME's
// Info tag frame, which records the encoder delay and padding so that decoders
// can drop them and return exactly the encoded samples (needed for clean loops).
#include <cstdint>
#include <vector>

#include "synth.h"

namespace kv::gen {

struct Mp3Stream {
    std::vector<uint8_t> bytes;
    int kbps = 0;
    int encoderDelay = 0;  // samples the decoder must skip at the start
};

// Encodes at the audio's own rate and channel count. Throws std::runtime_error when
// LAME refuses the settings or fails.
Mp3Stream encodeMp3(const Audio& audio, int kbps);

}  // namespace kv::gen

#pragma once
// Lays out RIFF WAVE files: PCM (8-bit unsigned or 16-bit signed), or an MP3 stream
// with an MPEG Layer III format block (format tag 0x55) and a fact chunk.
#include <cstdint>
#include <vector>

#include "mp3_encoder.h"
#include "synth.h"

namespace kv::gen {

std::vector<uint8_t> pcmWave(const Audio& audio, int bitsPerSample);

// `frames` is the number of samples per channel the stream decodes to.
std::vector<uint8_t> mp3Wave(const Mp3Stream& stream, int channels, int rate, uint32_t frames);

}  // namespace kv::gen

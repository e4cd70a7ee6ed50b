#pragma once
// RIFF WAVE reading for the sound service: PCM data (8-bit unsigned or 16-bit signed,
// mono or stereo) and MPEG Layer III data stored in a wave with format tag 0x55, which is
// decoded to 16-bit PCM. Malformed data throws SoundError with the reason.
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound.h"

namespace kv {

// Decoded sound: interleaved frames; 8-bit samples are unsigned (128 is silence),
// 16-bit samples are signed little-endian.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8 or 16
    std::vector<uint8_t> data;

    size_t frameBytes() const { return static_cast<size_t>(channels) * static_cast<size_t>(bitsPerSample / 8); }
    size_t frames() const { return frameBytes() == 0 ? 0 : data.size() / frameBytes(); }
};

enum class WaveEncoding { Pcm, Mp3 };

// What a wave's header says, without decoding anything.
struct WaveInfo {
    WaveEncoding encoding = WaveEncoding::Pcm;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8 or 16 for PCM; 0 for MP3 (it always decodes to 16 bits)
    // The 'data' chunk's bytes. It points into the span given to peekWave.
    std::span<const uint8_t> data;
};

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatMpegLayer3 = 0x55;

// Walks the RIFF chunks and validates the format; cheap, decodes nothing.
WaveInfo peekWave(std::span<const uint8_t> riff);

// Reads the whole wave: PCM is copied (whole frames only), MP3 is decoded.
PcmSound decodeWave(std::span<const uint8_t> riff);

// Walks the frame headers of a bare MPEG Layer III stream (after an optional ID3v2 tag,
// up to an optional ID3v1 tag): each must be whole and follow the last. Cheap: decodes
// nothing. Throws SoundError naming the first damaged place.
void checkMp3Frames(std::span<const uint8_t> stream);

// Decodes a bare MPEG audio stream to 16-bit PCM at the stream's own rate and channel
// count. Encoder delay and padding announced by an Info tag in the first frame are trimmed.
// Safe to call from any thread; each call has its own decoder.
// When `cancel` is given and becomes true, decoding stops early with a SoundError
// (used when the program ends while music is still being decoded).
PcmSound decodeMp3(std::span<const uint8_t> stream, const std::atomic<bool>* cancel = nullptr);

}  // namespace kv

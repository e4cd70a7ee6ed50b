#pragma once
// Independent readers for the files the generator writes: BMP headers and pixels,
// RIFF WAVE chunks, and MP3 decoding through libmpg123. Written for the tests, so
// they check the layout rather than trusting the generator's own writers.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kvtest {

uint16_t le16(std::span<const uint8_t> b, size_t at);
uint32_t le32(std::span<const uint8_t> b, size_t at);

struct Rgb {
    uint8_t r, g, b;
    auto operator<=>(const Rgb&) const = default;
};

struct Bmp {
    uint32_t fileSize = 0;  // from the file header
    uint32_t dataOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    std::vector<Rgb> palette;
    std::vector<int> indices;  // palette index per pixel, top row first (palette images)
    std::vector<Rgb> pixels;   // colour per pixel, top row first
};

// Throws std::runtime_error when the bytes are not an uncompressed BMP.
Bmp readBmp(std::span<const uint8_t> bytes);

// True when the colour turns into 0 on a 16-bit 565 screen (the transparent colour).
bool blackOn565(Rgb c);

struct Wave {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> fmt;  // the whole fmt chunk body
    std::map<std::string, std::vector<uint8_t>> chunks;
};

// Throws std::runtime_error when the bytes are not a well-formed RIFF WAVE.
Wave readWave(std::span<const uint8_t> bytes);

// PCM samples scaled to -1..1, interleaved.
std::vector<double> pcmSamples(const Wave& wave);

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t frames() const { return channels == 0 ? 0 : samples.size() / static_cast<size_t>(channels); }
};

// Decodes an MP3 stream with libmpg123 (gapless, as the game does).
Decoded decodeMp3(std::span<const uint8_t> mp3);

}  // namespace kvtest

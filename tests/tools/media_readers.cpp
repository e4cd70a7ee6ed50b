/*
 * Parses the generated media formats byte by byte, so tests can check their layout on their own
 * terms. The little-endian helpers bounds-check every multi-byte read and throw
 * std::runtime_error, and readBmp and readWave build on them. readBmp turns the header, optional
 * palette and bottom-up rows into top-row-first lists. readWave splits a RIFF file into named
 * chunks and decodes the fmt fields, and pcmSamples scales the data chunk to doubles. decodeMp3
 * feeds a whole MP3 stream through an mpg123 handle limited to signed 16-bit output and collects
 * the interleaved samples.
 */
#include "media_readers.h"

#include <mpg123.h>

#include <stdexcept>

namespace kvtest {

uint16_t le16(std::span<const uint8_t> b, size_t at) {
    // The check is written as at + 2 > size, so a span shorter than two bytes cannot underflow the
    // bound; le32 uses the same pattern with 4.
    if (at + 2 > b.size()) throw std::runtime_error("read past the end");
    // Byte at is the low byte, so the bytes 0x34 0x12 give 0x1234.
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t le32(std::span<const uint8_t> b, size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("read past the end");
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool blackOn565(Rgb c) {
    // A 565 pixel keeps the top 5 bits of red and blue and the top 6 bits of green, so each
    // channel drops to zero below 8, 4 and 8 respectively; Rgb{7,3,7} becomes black, while
    // Rgb{8,0,0} does not.
    return (c.r >> 3) == 0 && (c.g >> 2) == 0 && (c.b >> 3) == 0;
}

Bmp readBmp(std::span<const uint8_t> bytes) {
    // 54 bytes is the 14-byte file header plus a 40-byte info header, which covers every fixed
    // field read below, up to offset 46.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') throw std::runtime_error("not a BMP");
    Bmp bmp;
    bmp.fileSize = le32(bytes, 2);
    bmp.dataOffset = le32(bytes, 10);
    bmp.infoSize = le32(bytes, 14);
    bmp.width = static_cast<int32_t>(le32(bytes, 18));
    bmp.height = static_cast<int32_t>(le32(bytes, 22));
    bmp.planes = le16(bytes, 26);
    bmp.bitsPerPixel = le16(bytes, 28);
    bmp.compression = le32(bytes, 30);
    // Rejecting non-positive sizes lets the row arithmetic below treat width and height as
    // positive counts.
    if (bmp.compression != 0 || bmp.width <= 0 || bmp.height <= 0) throw std::runtime_error("unsupported BMP");
    const int bpp = bmp.bitsPerPixel;
    if (bpp <= 8) {
        // Offset 46 holds the number of palette colours used; zero means the full 2^bpp, for
        // example 256 at 8 bits.
        uint32_t used = le32(bytes, 46);
        if (used == 0) used = 1u << bpp;
        for (uint32_t i = 0; i < used; ++i) {
            // The palette starts right after the info header, whose size is taken from the file
            // rather than assumed to be 40. Each entry is four bytes stored blue, green, red, then
            // a spare byte.
            const size_t at = 14 + bmp.infoSize + 4 * i;
            if (at + 4 > bytes.size()) throw std::runtime_error("palette past the end");
            bmp.palette.push_back(Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
        }
    }
    // Rows are padded to a multiple of 4 bytes. A 10-pixel 4-bit row needs 40 bits, so (40 + 31) /
    // 32 * 4 = 8 bytes.
    const size_t stride = (static_cast<size_t>(bmp.width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    // Checking the whole pixel block once here lets the loop below index bytes directly.
    if (bmp.dataOffset + stride * static_cast<size_t>(bmp.height) > bytes.size())
        throw std::runtime_error("pixels past the end");
    for (int y = 0; y < bmp.height; ++y) {
        // Output row y comes from file row height - 1 - y, so pixels and indices end up top row
        // first.
        const size_t row = bmp.dataOffset + stride * static_cast<size_t>(bmp.height - 1 - y);  // bottom-up
        for (int x = 0; x < bmp.width; ++x) {
            if (bpp == 24) {
                const size_t at = row + 3 * static_cast<size_t>(x);
                bmp.pixels.push_back(Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
                continue;
            }
            // Palette pixels are packed most significant bits first. With 4 bits, x = 3 gives bit
            // 12, which is byte 1, and the shift 8 - 4 - 4 = 0 selects the low nibble.
            const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bpp);
            const int byte = bytes[row + bit / 8];
            const int index = (byte >> (8 - bpp - static_cast<int>(bit % 8))) & ((1 << bpp) - 1);
            // An index beyond the palette that was read, for example because the used-colour count
            // is short, rejects the file.
            if (static_cast<size_t>(index) >= bmp.palette.size()) throw std::runtime_error("index past the palette");
            bmp.indices.push_back(index);
            bmp.pixels.push_back(bmp.palette[static_cast<size_t>(index)]);
        }
    }
    return bmp;
}

Wave readWave(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        throw std::runtime_error("not a RIFF WAVE");
    // The RIFF size counts everything after its own 8-byte header, so it must equal the file
    // length minus 8 exactly; both trailing bytes and truncation fail.
    if (le32(bytes, 4) + 8 != bytes.size()) throw std::runtime_error("RIFF size does not match the file");
    Wave wave;
    size_t at = 12;
    while (at < bytes.size()) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) throw std::runtime_error("chunk " + id + " runs past the end");
        // If a chunk id repeats, the later chunk replaces the earlier one in the map.
        wave.chunks[id] = std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
        // Chunk bodies are padded to an even length, so an odd size skips one extra byte; a 5-byte
        // chunk advances 8 + 5 + 1 = 14.
        at += 8 + size + (size % 2);
    }
    if (!wave.chunks.count("fmt ") || !wave.chunks.count("data")) throw std::runtime_error("fmt or data missing");
    wave.fmt = wave.chunks["fmt "];
    // le16 and le32 throw when the fmt body is shorter than the 16 bytes these fields span.
    wave.formatTag = le16(wave.fmt, 0);
    wave.channels = le16(wave.fmt, 2);
    wave.sampleRate = le32(wave.fmt, 4);
    wave.byteRate = le32(wave.fmt, 8);
    wave.blockAlign = le16(wave.fmt, 12);
    wave.bitsPerSample = le16(wave.fmt, 14);
    return wave;
}

std::vector<double> pcmSamples(const Wave& wave) {
    const std::vector<uint8_t>& data = wave.chunks.at("data");
    std::vector<double> out;
    // 8-bit PCM is unsigned with 128 as zero, so 0 maps to -1.0 and 255 to about 0.99. 16-bit PCM
    // is signed, so -32768 maps to -1.0. Any other depth yields an empty vector.
    if (wave.bitsPerSample == 8) {
        for (uint8_t b : data) out.push_back((b - 128) / 128.0);
    } else if (wave.bitsPerSample == 16) {
        // The i + 1 < size bound drops an odd trailing byte.
        for (size_t i = 0; i + 1 < data.size(); i += 2) out.push_back(static_cast<int16_t>(le16(data, i)) / 32768.0);
    }
    return out;
}

Decoded decodeMp3(std::span<const uint8_t> mp3) {
    int error = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &error);
    if (mh == nullptr) throw std::runtime_error("mpg123_new failed");
    Decoded out;
    try {
        // Gapless mode lets mpg123 trim encoder delay and padding where the stream describes it;
        // the quiet flag keeps the library from printing.
        mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
        // Clearing all formats and then allowing only signed 16-bit output at the listed rates
        // guarantees the buffer can be read as int16_t below, whether mono or stereo.
        mpg123_format_none(mh);
        for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_open_feed(mh) != MPG123_OK) throw std::runtime_error("mpg123_open_feed failed");
        std::vector<unsigned char> buffer(1 << 16);
        size_t done = 0;
        // Hand over the whole stream, then drain; a final empty call marks the end.
        int result = mpg123_decode(mh, mp3.data(), mp3.size(), buffer.data(), buffer.size(), &done);
        // Each pass keeps whatever the last decode call wrote. NEW_FORMAT records rate and
        // channels, NEED_MORE ends the loop after its output is kept, and any other non-OK code
        // throws.
        for (;;) {
            if (result == MPG123_NEW_FORMAT) {
                int encoding = 0;
                mpg123_getformat(mh, &out.rate, &out.channels, &encoding);
            } else if (result != MPG123_OK && result != MPG123_NEED_MORE) {
                throw std::runtime_error(std::string("mpg123 error: ") + mpg123_plain_strerror(result));
            }
            const auto* samples = reinterpret_cast<const int16_t*>(buffer.data());
            // done counts bytes, so done / 2 is the number of 16-bit samples.
            out.samples.insert(out.samples.end(), samples, samples + done / 2);
            if (result == MPG123_NEED_MORE) break;
            result = mpg123_decode(mh, nullptr, 0, buffer.data(), buffer.size(), &done);
        }
    } catch (...) {
        mpg123_delete(mh);
        throw;
    }
    mpg123_delete(mh);
    return out;
}

}  // namespace kvtest

#include "platform/wave.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/mpg123_decoder.h"

namespace kv {

namespace {

// Rates above this are not audio any machine plays; such a header is damaged.
constexpr uint32_t kMaxSampleRate = 384000;
constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // id, size
constexpr size_t kFmtMinBytes = 16;      // the PCM part of the format record

[[noreturn]] void fail(const std::string& what) {
    throw SoundError("wave: " + what);
}

uint16_t readLe16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t readLe32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

bool hasId(std::span<const uint8_t> bytes, size_t at, const char (&id)[5]) {
    return std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

// A chunk id for messages; bytes that are not printable show as '?'.
std::string idText(std::span<const uint8_t> bytes, size_t at) {
    std::string text;
    for (size_t i = 0; i < 4; ++i) {
        const uint8_t c = bytes[at + i];
        text += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return "'" + text + "'";
}

std::string hex16(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

}  // namespace

// ---- mpg123 ----

[[noreturn]] void failMp3(const std::string& what) {
    throw SoundError("mp3: " + what);
}

void checkMpg123(mpg123_handle* handle, int result, const char* what) {
    if (result != MPG123_OK) failMp3(std::string(what) + ": " + mpg123_strerror(handle));
}

namespace {

// Library set-up once per process; newer libmpg123 versions need none, older ones need
// it before the first handle.
void initMpg123() {
    static std::once_flag once;
    static int result = MPG123_OK;
    std::call_once(once, [] { result = mpg123_init(); });
    if (result != MPG123_OK) failMp3(std::string("library set-up failed: ") + mpg123_plain_strerror(result));
}

}  // namespace

Mpg123Handle openMp3Decoder() {
    initMpg123();
    int error = MPG123_OK;
    Mpg123Handle handle(mpg123_new(nullptr, &error));
    if (!handle) failMp3(std::string("no decoder: ") + mpg123_plain_strerror(error));
    mpg123_handle* h = handle.get();
    // Gapless decoding trims the encoder delay and padding that an Info tag announces, so
    // a looped sound has no gap and a sound lasts exactly as long as what was encoded.
    checkMpg123(h, mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0), "setting flags");
    // Only 16-bit signed output, at every rate the decoder knows and either channel count,
    // so the stream keeps its own rate and channels.
    checkMpg123(h, mpg123_format_none(h), "clearing output formats");
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        checkMpg123(h, mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16),
                    "choosing the output format");
    }
    return handle;
}

WaveInfo peekWave(std::span<const uint8_t> riff) {
    if (riff.size() < kRiffHeaderBytes)
        fail("only " + std::to_string(riff.size()) + " bytes, too short for a RIFF header");
    if (!hasId(riff, 0, "RIFF")) fail("no RIFF signature");
    if (!hasId(riff, 8, "WAVE")) fail("the RIFF form is " + idText(riff, 8) + ", not 'WAVE'");
    const uint64_t riffSize = readLe32(riff, 4);
    if (riffSize < 4) fail("RIFF size " + std::to_string(riffSize) + " is smaller than its form type");
    if (8 + riffSize > riff.size())
        fail("truncated: the RIFF header announces " + std::to_string(8 + riffSize) + " bytes, there are " +
             std::to_string(riff.size()));
    // Bytes after the RIFF form are not part of the wave and are ignored.
    const size_t end = static_cast<size_t>(8 + riffSize);

    std::optional<std::span<const uint8_t>> fmt;
    std::optional<std::span<const uint8_t>> data;
    size_t pos = kRiffHeaderBytes;
    while (pos < end) {
        if (end - pos < kChunkHeaderBytes) fail("truncated chunk header at offset " + std::to_string(pos));
        const size_t size = readLe32(riff, pos + 4);
        const size_t body = pos + kChunkHeaderBytes;
        if (size > end - body)
            fail("truncated: chunk " + idText(riff, pos) + " at offset " + std::to_string(pos) + " holds " +
                 std::to_string(size) + " bytes, only " + std::to_string(end - body) + " remain");
        // The first chunk of each kind counts; later duplicates are ignored.
        if (!fmt && hasId(riff, pos, "fmt ")) fmt = riff.subspan(body, size);
        if (!data && hasId(riff, pos, "data")) data = riff.subspan(body, size);
        // Chunks start on even offsets: an odd-sized body is followed by one pad byte. A
        // missing pad byte after the last chunk is tolerated (the loop just ends).
        pos = body + size + (size & 1);
    }
    if (!fmt) fail("no 'fmt ' chunk");
    if (!data) fail("no 'data' chunk");
    if (fmt->size() < kFmtMinBytes)
        fail("'fmt ' chunk of " + std::to_string(fmt->size()) + " bytes, at least 16 are needed");

    const uint16_t tag = readLe16(*fmt, 0);
    const uint16_t channels = readLe16(*fmt, 2);
    const uint32_t rate = readLe32(*fmt, 4);
    const uint16_t blockAlign = readLe16(*fmt, 12);
    const uint16_t bits = readLe16(*fmt, 14);

    if (tag != kWaveFormatPcm && tag != kWaveFormatMpegLayer3)
        fail("format tag " + hex16(tag) + " is neither PCM (0x0001) nor MPEG Layer III (0x0055)");
    if (channels != 1 && channels != 2)
        fail(std::to_string(channels) + " channels; only mono and stereo are supported");
    if (rate == 0 || rate > kMaxSampleRate) fail("sample rate " + std::to_string(rate) + " Hz is out of range");

    WaveInfo info;
    info.channels = channels;
    info.sampleRate = static_cast<int>(rate);
    info.data = *data;
    if (tag == kWaveFormatMpegLayer3) {
        info.encoding = WaveEncoding::Mp3;
        info.bitsPerSample = 0;
        return info;
    }
    if (bits != 8 && bits != 16)
        fail("PCM with " + std::to_string(bits) + " bits per sample; only 8 and 16 are supported");
    if (blockAlign != channels * bits / 8)
        fail("PCM block alignment " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
             " channels of " + std::to_string(bits) + " bits");
    info.encoding = WaveEncoding::Pcm;
    info.bitsPerSample = bits;
    return info;
}

PcmSound decodeWave(std::span<const uint8_t> riff) {
    const WaveInfo info = peekWave(riff);
    if (info.encoding == WaveEncoding::Mp3) return decodeMp3(info.data);
    PcmSound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.sampleRate;
    sound.bitsPerSample = info.bitsPerSample;
    // A trailing partial frame cannot be played; it is dropped.
    const size_t whole = info.data.size() - info.data.size() % sound.frameBytes();
    sound.data.assign(info.data.begin(), info.data.begin() + static_cast<std::ptrdiff_t>(whole));
    return sound;
}

namespace {

// Length in bytes of the Layer III frame whose header starts at `h`, or 0 when the
// four bytes are not such a header (free-format frames included: they give no length).
size_t layerThreeFrameBytes(const uint8_t* h) {
    static constexpr std::array<int, 16> mpeg1Kbps{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<int, 16> mpeg2Kbps{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<int, 3> mpeg1Rates{44100, 48000, 32000};
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: Layer III
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? mpeg1Kbps : mpeg2Kbps)[static_cast<size_t>(bitrateIndex)];
    const int rate = mpeg1Rates[static_cast<size_t>(rateIndex)] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (h[2] >> 1) & 1;
    return static_cast<size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
}

}  // namespace

void checkMp3Frames(std::span<const uint8_t> stream) {
    size_t at = 0;
    // An ID3v2 tag before the audio: its size is four 7-bit bytes.
    if (stream.size() >= 10 && stream[0] == 'I' && stream[1] == 'D' && stream[2] == '3') {
        const size_t body = (size_t{stream[6]} << 21) | (size_t{stream[7]} << 14) | (size_t{stream[8]} << 7) | stream[9];
        at = 10 + body + ((stream[5] & 0x10) ? 10 : 0);
    }
    constexpr size_t id3v1Bytes = 128;
    size_t frames = 0;
    while (at < stream.size()) {
        const size_t left = stream.size() - at;
        if (left == id3v1Bytes && stream[at] == 'T' && stream[at + 1] == 'A' && stream[at + 2] == 'G') break;
        const size_t length = left >= 4 ? layerThreeFrameBytes(stream.data() + at) : 0;
        if (length == 0)
            failMp3("no Layer III frame header at byte " + std::to_string(at) + " of " + std::to_string(stream.size()) +
                    " (after " + std::to_string(frames) + " frames)");
        if (length > left)
            failMp3("the frame at byte " + std::to_string(at) + " needs " + std::to_string(length) + " bytes, " +
                    std::to_string(left) + " are left");
        at += length;
        ++frames;
    }
    if (frames == 0) failMp3("no MPEG audio frame in " + std::to_string(stream.size()) + " bytes");
}

PcmSound decodeMp3(std::span<const uint8_t> stream, const std::atomic<bool>* cancel) {
    Mpg123Handle handle = openMp3Decoder();
    mpg123_handle* h = handle.get();
    checkMpg123(h, mpg123_open_feed(h), "opening the stream");
    // The whole stream is in memory: hand it over at once. mpg123 keeps its own copy.
    if (!stream.empty()) checkMpg123(h, mpg123_feed(h, stream.data(), stream.size()), "reading the stream");

    PcmSound sound;
    sound.bitsPerSample = 16;
    bool haveFormat = false;
    size_t filled = 0;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) failMp3("decoding cancelled");
        // Decode straight into the result, growing it by at least one output block.
        const size_t block = std::max<size_t>(mpg123_outblock(h), 64 * 1024);
        if (sound.data.size() < filled + block) sound.data.resize(filled + block);
        size_t done = 0;
        const int result = mpg123_read(h, sound.data.data() + filled, block, &done);
        filled += done;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            checkMpg123(h, mpg123_getformat(h, &rate, &channels, &encoding), "reading the output format");
            if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0)
                failMp3("the decoder chose an unusable output format");
            if (haveFormat && (rate != sound.sampleRate || channels != sound.channels))
                failMp3("the stream changes its sample rate or channel count");
            haveFormat = true;
            sound.sampleRate = static_cast<int>(rate);
            sound.channels = channels;
            // With an Info tag the length is known now: allocate the result once.
            const off_t length = mpg123_length(h);
            if (length > 0) sound.data.reserve(static_cast<size_t>(length) * sound.frameBytes() + block);
            continue;
        }
        // The whole stream was fed, so running out of input is its end.
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) break;
        if (result != MPG123_OK) failMp3(std::string("decoding failed: ") + mpg123_strerror(h));
    }
    if (!haveFormat) failMp3("no MPEG audio frame found in " + std::to_string(stream.size()) + " bytes");
    sound.data.resize(filled - filled % sound.frameBytes());
    return sound;
}

}  // namespace kv

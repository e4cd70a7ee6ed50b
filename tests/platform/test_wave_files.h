#pragma once
// Wave files made in memory for the sound tests: RIFF chunks written by hand, PCM sample
// patterns, and MP3 streams encoded with LAME (with its Info tag, for gapless decoding).
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kvtest {

using Bytes = std::vector<uint8_t>;

inline void putLe16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

inline void putLe32(Bytes& out, uint32_t value) {
    putLe16(out, value & 0xffff);
    putLe16(out, value >> 16);
}

inline void putId(Bytes& out, std::string_view id) {
    // Byte by byte: GCC 12 misreads a ranged insert here as writing past a fresh buffer.
    for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

// A RIFF WAVE file written chunk by chunk; odd-sized chunks get their pad byte.
class WaveWriter {
public:
    WaveWriter& chunk(std::string_view id, std::span<const uint8_t> body) {
        putId(chunks_, id);
        putLe32(chunks_, static_cast<uint32_t>(body.size()));
        chunks_.insert(chunks_.end(), body.begin(), body.end());
        if (body.size() % 2 != 0) chunks_.push_back(0);
        return *this;
    }
    Bytes bytes() const {
        Bytes out;
        putId(out, "RIFF");
        putLe32(out, static_cast<uint32_t>(4 + chunks_.size()));
        putId(out, "WAVE");
        out.insert(out.end(), chunks_.begin(), chunks_.end());
        return out;
    }

private:
    Bytes chunks_;
};

// The 16-byte format record, with block alignment and byte rate as a PCM writer sets them.
inline Bytes fmtRecord(uint16_t tag, int channels, int rate, int bits) {
    const int blockAlign = channels * bits / 8;
    Bytes out;
    putLe16(out, tag);
    putLe16(out, static_cast<uint32_t>(channels));
    putLe32(out, static_cast<uint32_t>(rate));
    putLe32(out, static_cast<uint32_t>(rate * blockAlign));
    putLe16(out, static_cast<uint32_t>(blockAlign));
    putLe16(out, static_cast<uint32_t>(bits));
    return out;
}

// The format record of an MP3 wave (tag 0x55) with its 12 extra bytes.
inline Bytes mp3FmtRecord(int channels, int rate, int kbps) {
    Bytes out;
    putLe16(out, 0x55);
    putLe16(out, static_cast<uint32_t>(channels));
    putLe32(out, static_cast<uint32_t>(rate));
    putLe32(out, static_cast<uint32_t>(kbps * 1000 / 8));                                  // bytes per second
    putLe16(out, 1);                                                                       // block alignment
    putLe16(out, 0);                                                                       // bits per sample
    putLe16(out, 12);                                                                      // extra bytes that follow
    putLe16(out, 1);                                                                       // MPEG layer 3 id
    putLe32(out, 2);                                                                       // no padding flag
    putLe16(out, static_cast<uint32_t>((rate >= 32000 ? 144 : 72) * kbps * 1000 / rate));  // frame bytes
    putLe16(out, 1);                                                                       // frames per block
    putLe16(out, 1393);                                                                    // codec delay
    return out;
}

inline Bytes sampleBytes(std::span<const int16_t> samples) {
    Bytes out(samples.size() * 2);
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

inline Bytes pcmWave(int channels, int rate, int bits, std::span<const uint8_t> data) {
    return WaveWriter().chunk("fmt ", fmtRecord(1, channels, rate, bits)).chunk("data", data).bytes();
}

inline Bytes pcm16Wave(int channels, int rate, std::span<const int16_t> samples) {
    return pcmWave(channels, rate, 16, sampleBytes(samples));
}

inline Bytes mp3Wave(int channels, int rate, int kbps, std::span<const uint8_t> stream) {
    return WaveWriter().chunk("fmt ", mp3FmtRecord(channels, rate, kbps)).chunk("data", stream).bytes();
}

// Interleaved sine: `frames` frames at `rate`, every channel the same.
inline std::vector<int16_t> sine(int frames, int channels, int rate, double hertz, double amplitude) {
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hertz * i / rate);
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return out;
}

// Stereo samples that tell their own position: left is 1000 + i (wrapping every 20000
// frames), right is its negative. Never zero, so silence and sound are easy to tell apart.
inline int16_t markerLeft(int frame) {
    return static_cast<int16_t>(1000 + frame % 20000);
}
inline std::vector<int16_t> markerSamples(int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(markerLeft(i));
        out.push_back(static_cast<int16_t>(-markerLeft(i)));
    }
    return out;
}

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// Constant-bit-rate MP3 of interleaved 16-bit samples, with LAME's Info tag written into
// the first frame so that a decoder can trim the encoder delay and padding.
inline Bytes encodeMp3(std::span<const int16_t> interleaved, int channels, int rate, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, channels);
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) throw std::runtime_error("lame_init_params failed");

    const int frames = static_cast<int>(interleaved.size()) / channels;
    Bytes out(static_cast<size_t>(frames) * 5 / 4 + 7200 + 16384);
    std::vector<int16_t> samples(interleaved.begin(), interleaved.end());  // LAME wants non-const input
    int written = 0;
    if (channels == 1) {
        written =
            lame_encode_buffer(gf, samples.data(), samples.data(), frames, out.data(), static_cast<int>(out.size()));
    } else {
        written = lame_encode_buffer_interleaved(gf, samples.data(), frames, out.data(), static_cast<int>(out.size()));
    }
    if (written < 0) throw std::runtime_error("lame encoding failed");
    const int flushed = lame_encode_flush(gf, out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) throw std::runtime_error("lame flush failed");
    out.resize(static_cast<size_t>(written + flushed));

    // LAME left an empty frame at the start for the tag; put the finished tag there.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size()) throw std::runtime_error("no LAME tag");
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

}  // namespace kvtest

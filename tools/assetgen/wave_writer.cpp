#include "wave_writer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "byte_writer.h"

namespace kv::gen {
namespace {

// Wraps the chunks that follow "WAVE" into a RIFF file.
std::vector<uint8_t> riff(const std::vector<uint8_t>& body) {
    ByteWriter out;
    out.text("RIFF");
    out.u32(4 + body.size());
    out.text("WAVE");
    out.bytes(body);
    return out.take();
}

// A chunk with its header; odd sizes get the pad byte RIFF requires.
void chunk(ByteWriter& out, const char* id, const std::vector<uint8_t>& data) {
    out.text(id);
    out.u32(data.size());
    out.bytes(data);
    if (data.size() % 2 == 1) out.u8(0);
}

}  // namespace

std::vector<uint8_t> pcmWave(const Audio& audio, int bitsPerSample) {
    if (bitsPerSample != 8 && bitsPerSample != 16) throw std::invalid_argument("PCM waves are 8 or 16 bits");
    const uint32_t blockAlign = static_cast<uint32_t>(audio.channels * bitsPerSample / 8);
    ByteWriter fmt;
    fmt.u16(1);
    fmt.u16(static_cast<uint32_t>(audio.channels));
    fmt.u32(static_cast<uint32_t>(audio.rate));
    fmt.u32(static_cast<uint64_t>(audio.rate) * blockAlign);
    fmt.u16(blockAlign);
    fmt.u16(static_cast<uint32_t>(bitsPerSample));

    ByteWriter data;
    for (float s : audio.samples) {
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        if (bitsPerSample == 8)
            data.u8(static_cast<uint32_t>(128 + std::lround(v * 127)));  // unsigned, silence at 128
        else
            data.u16(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 32767)) & 0xFFFF));
    }
    ByteWriter body;
    chunk(body, "fmt ", fmt.take());
    chunk(body, "data", data.take());
    return riff(body.take());
}

std::vector<uint8_t> mp3Wave(const Mp3Stream& stream, int channels, int rate, uint32_t frames) {
    // MPEG-1 frames carry 1152 samples, the MPEG-2 rates below 32 kHz 576.
    const int samplesPerFrame = rate >= 32000 ? 1152 : 576;
    ByteWriter fmt;
    fmt.u16(0x55);
    fmt.u16(static_cast<uint32_t>(channels));
    fmt.u32(static_cast<uint32_t>(rate));
    fmt.u32(static_cast<uint32_t>(stream.kbps) * 1000 / 8);
    fmt.u16(1);   // block align
    fmt.u16(0);   // bits per sample: not meaningful for MP3
    fmt.u16(12);  // size of the Layer III fields below
    fmt.u16(1);   // MPEG audio
    fmt.u32(0);   // padding as the standard says
    fmt.u16(static_cast<uint32_t>(samplesPerFrame / 8 * stream.kbps * 1000 / rate));  // bytes per frame
    fmt.u16(1);                                                                       // frames per block
    fmt.u16(static_cast<uint32_t>(stream.encoderDelay));

    ByteWriter fact;
    fact.u32(frames);

    ByteWriter body;
    chunk(body, "fmt ", fmt.take());
    chunk(body, "fact", fact.take());
    chunk(body, "data", stream.bytes);
    return riff(body.take());
}

}  // namespace kv::gen

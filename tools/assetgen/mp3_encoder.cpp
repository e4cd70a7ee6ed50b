/*
 * Turns float audio into a constant-bit-rate MP3 with LAME: settings first, then the samples in
 * chunks of 8192 frames, then a flush, and last the Info tag frame copied over the start of the
 * stream. The LAME handle is held in a unique_ptr with LameCloser, so it is closed on return and
 * on every throw from check.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace kv::gen {
namespace {

struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

// LAME reports failure as a negative result; zero and positive results are byte counts and pass
// through, e.g. -1 while encoding becomes "LAME failed to encode (-1)".
void check(int result, const char* what) {
    if (result < 0)
        throw std::runtime_error(std::string("LAME failed to ") + what + " (" + std::to_string(result) + ")");
}

}  // namespace

Mp3Stream encodeMp3(const Audio& audio, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) throw std::runtime_error("LAME could not start");
    lame_set_num_channels(gf.get(), audio.channels);
    lame_set_in_samplerate(gf.get(), audio.rate);
    lame_set_out_samplerate(gf.get(), audio.rate);
    lame_set_mode(gf.get(), audio.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 5);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // No ID3 tag is written, so the stream begins with the frame that the Info tag is later copied
    // over.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    check(lame_init_params(gf.get()), "accept the encoding settings");

    Mp3Stream out;
    out.kbps = kbps;
    const size_t frames = audio.frames();
    const size_t chunk = 8192;
    // One buffer serves every chunk and the flush: for 8192 frames it holds 8192 * 5 / 4 + 7200 =
    // 17440 bytes.
    std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
    std::vector<float> mono;
    for (size_t at = 0; at < frames; at += chunk) {
        // The last chunk may be short: 20000 frames go in as 8192, 8192 and 3616.
        const size_t count = std::min(chunk, frames - at);
        int written = 0;
        if (audio.channels == 2) {
            written = lame_encode_buffer_interleaved_ieee_float(gf.get(), audio.samples.data() + at * 2,
                                                                static_cast<int>(count), buffer.data(),
                                                                static_cast<int>(buffer.size()));
        } else {
            // Mono audio has a single plane of samples, so the same pointer fills both channel
            // arguments.
            const float* samples = audio.samples.data() + at;
            written = lame_encode_buffer_ieee_float(gf.get(), samples, samples, static_cast<int>(count), buffer.data(),
                                                    static_cast<int>(buffer.size()));
        }
        check(written, "encode");
        out.bytes.insert(out.bytes.end(), buffer.begin(), buffer.begin() + written);
    }
    const int tail = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
    check(tail, "flush");
    out.bytes.insert(out.bytes.end(), buffer.begin(), buffer.begin() + tail);

    // LAME left an empty frame at the very start for the Info tag; fill it in now
    // that the totals are known.
    std::vector<unsigned char> tag(lame_get_lametag_frame(gf.get(), nullptr, 0));
    // Called with no buffer, lame_get_lametag_frame gives the size it needs; zero means there is
    // no tag frame to write.
    if (tag.empty()) throw std::runtime_error("LAME made no Info tag frame");
    const size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    // The copy below overwrites the first tagSize bytes, so the stream must be at least that long.
    if (tagSize != tag.size() || tagSize > out.bytes.size())
        throw std::runtime_error("LAME's Info tag frame does not fit the stream");
    std::copy(tag.begin(), tag.end(), out.bytes.begin());
    out.encoderDelay = lame_get_encoder_delay(gf.get());
    return out;
}

}  // namespace kv::gen

// Every piece of music in the pack, streamed as the game plays it, sounds exactly like
// its whole decode: over its loop point, and after a stop and a play in the middle.
#include <gtest/gtest.h>

#include <cstring>

#include "assets/catalogue.h"
#include "assets/pack_format.h"
#include "assets/resource_store.h"
#include "platform/sound_loopback.h"
#include "platform/wave.h"

namespace kv {
namespace {

// Writes the low `bytes` bytes of value, lowest byte first. For example, 16 in 2 bytes gives 0x10
// then 0x00.
void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 16-bit PCM wave holding the decoded samples.
std::vector<uint8_t> pcmWave(const PcmSound& pcm) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after the first 8 bytes: 36 header bytes plus the data.
    putLe(out, static_cast<uint32_t>(36 + pcm.data.size()), 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    // A fmt chunk of 16 bytes, with format 1 for plain PCM.
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<uint32_t>(pcm.channels), 2);
    putLe(out, static_cast<uint32_t>(pcm.sampleRate), 4);
    // The byte rate is rate × channels × 2 and the block align is channels × 2. At 22050 Hz in
    // stereo these are 88200 and 4.
    putLe(out, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2), 4);
    putLe(out, static_cast<uint32_t>(pcm.channels * 2), 2);
    putLe(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    putLe(out, static_cast<uint32_t>(pcm.data.size()), 4);
    out.insert(out.end(), pcm.data.begin(), pcm.data.end());
    return out;
}

TEST(MusicStreaming, EveryPieceLoopsAndResumesLikeItsWholeDecode) {
    const ResourceStore store = ResourceStore::open(KV_PACK_FILE);
    int pieces = 0;
    for (const WaveEntry& entry : waveCatalogue()) {
        // Only MP3 entries of 10 seconds or more are tested here.
        if (!entry.mp3 || entry.seconds < 10.0) continue;  // the music; effects stay decoded whole
        SCOPED_TRACE(std::string(entry.name));
        ++pieces;
        const auto wave = store.find(pack::Kind::Wave, entry.name);
        ASSERT_TRUE(wave);
        const PcmSound decoded = decodeWave(*wave);
        auto wholeDevice = openLoopbackSoundDevice();
        auto streamDevice = openLoopbackSoundDevice();
        auto whole = wholeDevice->createBuffer(pcmWave(decoded));
        auto streamed = streamDevice->createBuffer(*wave);
        constexpr int frame = LoopbackSoundDevice::kSamplesPerFrame;
        // The number of device frames in one pass of the piece: its length converted to the
        // device's rate, then divided by the samples per frame.
        const int64_t lapFrames = static_cast<int64_t>(decoded.frames()) * LoopbackSoundDevice::kSampleRate /
                                  decoded.sampleRate / frame;
        auto renderBoth = [&](int64_t frames) {
            for (int64_t i = 0; i < frames; ++i)
                if (wholeDevice->render(frame) != streamDevice->render(frame)) return i;
            return int64_t{-1};
        };
        whole->play(true);
        streamed->play(true);
        ASSERT_EQ(renderBoth(lapFrames / 2), -1) << "first half";
        whole->stop();
        streamed->stop();
        // Both buffers must stay identical for 30 frames while stopped.
        ASSERT_EQ(renderBoth(30), -1) << "stopped";
        whole->play(true);
        streamed->play(true);
        // The first half plus this run is 120 frames more than one pass, so both buffers must loop
        // back to the start in step.
        ASSERT_EQ(renderBoth(lapFrames / 2 + 120), -1) << "resumed, over the loop point";
        EXPECT_TRUE(streamed->playing());
    }
    EXPECT_EQ(pieces, 5);
}

}  // namespace
}  // namespace kv

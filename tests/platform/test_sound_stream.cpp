// Long compressed sounds are decoded while they play: the stream gives the samples of a
// whole decode, and through OpenAL a streamed sound sounds exactly like the same samples
// held whole, across its loop point, at another frequency, and when stopped and resumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/mp3_stream.h"
#include "platform/sound_loopback.h"
#include "platform/wave.h"
#include "test_wave_files.h"

namespace kv {
namespace {

using kvtest::Bytes;

// A long tone with a slow sweep, so that no two stretches of it are alike.
std::vector<int16_t> musicLike(int frames, int channels, int rate) {
    std::vector<int16_t> out = kvtest::sine(frames, channels, rate, 220.0, 0.4);
    const std::vector<int16_t> high = kvtest::sine(frames, channels, rate, 1234.5, 0.2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(out[i] + high[i] * static_cast<int>((i / 7919) % 3) / 2);
    return out;
}

struct Piece {
    int channels, rate;
    double seconds;
};
const Piece pieces[] = {{2, 16000, 11.3}, {1, 24000, 10.2}};

Bytes pieceStream(const Piece& p) {
    const int frames = static_cast<int>(p.seconds * p.rate);
    return kvtest::encodeMp3(musicLike(frames, p.channels, p.rate), p.channels, p.rate, 64);
}

TEST(Mp3Stream, GivesTheSamplesOfAWholeDecodeInAnyPiecesAndAgainAfterRewinding) {
    for (const Piece& p : pieces) {
        const Bytes stream = pieceStream(p);
        const PcmSound whole = decodeMp3(stream);
        Mp3Stream streamed(stream);
        EXPECT_EQ(streamed.channels(), whole.channels);
        EXPECT_EQ(streamed.sampleRate(), whole.sampleRate);
        EXPECT_EQ(streamed.announcedFrames(), static_cast<int64_t>(whole.frames()));
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int16_t> got;
            std::vector<int16_t> piece(4099 * static_cast<size_t>(p.channels));
            for (size_t n; (n = streamed.read(piece.data(), 4099)) > 0;)
                got.insert(got.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(n) * p.channels);
            ASSERT_EQ(got.size() * 2, whole.data.size()) << "pass " << pass;
            EXPECT_EQ(std::memcmp(got.data(), whole.data.data(), whole.data.size()), 0) << "pass " << pass;
            streamed.rewind();
        }
    }
}

// Read in place from kept bytes, the stream tells which parts it is done with, in order,
// each once a pass, and never reads a part again in that pass: here a part is spoiled as
// soon as it is reported, and the samples must still be those of a whole decode. (A
// mapped file's released pages come back unchanged when touched again, as the bytes are
// put back here before rewinding.)
TEST(Mp3Stream, ReadInPlaceItReportsEachPartOnceAndNeverReadsItAgain) {
    const Piece& p = pieces[0];
    const Bytes original = pieceStream(p);
    const PcmSound whole = decodeMp3(original);
    auto bytes = std::make_shared<Bytes>(original);
    std::vector<std::pair<size_t, size_t>> parts;  // offset, size
    KeptBytes kept{bytes, [&](std::span<const uint8_t> part) {
                       const size_t offset = static_cast<size_t>(part.data() - bytes->data());
                       parts.emplace_back(offset, part.size());
                       std::fill_n(bytes->begin() + static_cast<ptrdiff_t>(offset), part.size(), uint8_t{0xFF});
                   }};
    Mp3Stream streamed(*bytes, kept);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int16_t> got, piece(1000 * static_cast<size_t>(p.channels));
        for (size_t n; (n = streamed.read(piece.data(), 1000)) > 0;)
            got.insert(got.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(n) * p.channels);
        ASSERT_EQ(got.size() * 2, whole.data.size()) << "pass " << pass;
        EXPECT_EQ(std::memcmp(got.data(), whole.data.data(), whole.data.size()), 0) << "pass " << pass;
        size_t next = 0;
        for (const auto& [offset, size] : parts) {
            EXPECT_EQ(offset, next) << "pass " << pass;
            next = offset + size;
        }
        EXPECT_EQ(next, original.size()) << "pass " << pass << ": the whole stream, once";
        parts.clear();
        *bytes = original;
        streamed.rewind();
    }
}

// The same sound on two loopback devices: held whole (its decoded samples as PCM) on one,
// streamed on the other. Every rendered sample must be the same.
#ifdef _WIN32
// The Windows build's OpenAL Soft (1.24) lets a stopped sound fall over the next 64 output
// frames instead of cutting it (see test_sound.cpp): one game frame after a stop has sound.
constexpr int kGameFramesOfFall = 1;
#else
constexpr int kGameFramesOfFall = 0;
#endif

class StreamedAgainstWhole : public ::testing::Test {
protected:
    void load(const Piece& p) {
        const Bytes stream = pieceStream(p);
        const PcmSound decoded = decodeMp3(stream);
        wholeFrames = static_cast<int>(decoded.frames());
        std::vector<int16_t> samples(decoded.data.size() / 2);
        std::memcpy(samples.data(), decoded.data.data(), decoded.data.size());
        whole = wholeDevice->createBuffer(kvtest::pcm16Wave(p.channels, p.rate, samples));
        streamed = streamDevice->createBuffer(kvtest::mp3Wave(p.channels, p.rate, 64, stream));
    }
    // Renders both, a frame at a time as the game does, and compares; returns the
    // frames that had sound.
    int renderBoth(int outputFrames) {
        int loud = 0;
        for (int done = 0; done < outputFrames; done += LoopbackSoundDevice::kSamplesPerFrame) {
            const std::vector<int16_t> a = wholeDevice->render(LoopbackSoundDevice::kSamplesPerFrame);
            const std::vector<int16_t> b = streamDevice->render(LoopbackSoundDevice::kSamplesPerFrame);
            if (a != b) {
                ADD_FAILURE() << "the streamed sound differs in the output frames from " << done;
                return loud;
            }
            loud += std::any_of(a.begin(), a.end(), [](int16_t s) { return s != 0; }) ? 1 : 0;
        }
        return loud;
    }
    template <typename Fn>
    void both(Fn fn) {
        fn(*whole);
        fn(*streamed);
    }

    std::unique_ptr<LoopbackSoundDevice> wholeDevice = openLoopbackSoundDevice();
    std::unique_ptr<LoopbackSoundDevice> streamDevice = openLoopbackSoundDevice();
    std::unique_ptr<SoundBuffer> whole, streamed;
    int wholeFrames = 0;
};

TEST_F(StreamedAgainstWhole, LoopsWithoutAGapAtAnyFrequencyAndResumesWhereStopped) {
    constexpr int out = LoopbackSoundDevice::kSampleRate;
    struct Case {
        Piece piece;
        int frequency;  // 0: the wave's own
    };
    for (const Case& c : {Case{pieces[0], 0}, Case{pieces[1], 0}, Case{pieces[0], 22050}, Case{pieces[1], 11025}}) {
        SCOPED_TRACE(std::to_string(c.piece.channels) + " channels at " + std::to_string(c.piece.rate) + " Hz, played at " +
                     std::to_string(c.frequency));
        load(c.piece);
        if (c.frequency) both([&](SoundBuffer& s) { s.setFrequency(c.frequency); });
        const int rate = c.frequency ? c.frequency : c.piece.rate;
        const int lapOutputFrames = static_cast<int>(static_cast<int64_t>(wholeFrames) * out / rate);
        both([](SoundBuffer& s) { s.play(true); });
        renderBoth(lapOutputFrames / 3);
        both([](SoundBuffer& s) { s.stop(); });
        EXPECT_FALSE(streamed->playing());
        EXPECT_EQ(renderBoth(out / 10), kGameFramesOfFall) << "stopped is silent";
        both([](SoundBuffer& s) { s.play(true); });  // goes on from the same sample
        EXPECT_TRUE(streamed->playing());
        renderBoth(lapOutputFrames + out);  // over the loop point and on
        EXPECT_TRUE(streamed->playing());
        both([](SoundBuffer& s) { s.play(false); });  // playing: starts again, once
        renderBoth(lapOutputFrames + out / 2);
        EXPECT_EQ(streamed->playing(), whole->playing());
        EXPECT_FALSE(streamed->playing()) << "a sound played once ends";
        EXPECT_EQ(renderBoth(out / 10), 0);
    }
}

}  // namespace
}  // namespace kv

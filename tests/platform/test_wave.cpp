// Reading RIFF WAVE files: PCM in its four shapes, the chunk walk, damaged files, and
// MP3 data decoded back to PCM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/wave.h"
#include "test_wave_files.h"

namespace kv {
namespace {

using kvtest::Bytes;

// Bytes 0, 1, 2 ... wrapping: a pattern whose every byte is checked after decoding.
Bytes countingBytes(size_t n) {
    Bytes out(n);
    // i*7+3 cut to eight bits gives 3, 10, 17 and so on; because 7 is odd, each 256 bytes hold
    // every byte value once.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 7 + 3);
    return out;
}

struct PcmShape {
    int channels;
    int rate;
    int bits;
};

class DecodePcm : public ::testing::TestWithParam<PcmShape> {};

TEST_P(DecodePcm, KeepsFormatAndSamples) {
    const PcmShape shape = GetParam();
    // For example, stereo 16-bit gives 4 bytes a frame, so 37 frames are 148 bytes.
    const size_t frameBytes = static_cast<size_t>(shape.channels * shape.bits / 8);
    const Bytes samples = countingBytes(frameBytes * 37);
    const PcmSound sound = decodeWave(kvtest::pcmWave(shape.channels, shape.rate, shape.bits, samples));
    EXPECT_EQ(sound.channels, shape.channels);
    EXPECT_EQ(sound.sampleRate, shape.rate);
    EXPECT_EQ(sound.bitsPerSample, shape.bits);
    EXPECT_EQ(sound.frames(), 37u);
    EXPECT_EQ(sound.data, samples);
}

// Mono and stereo at 8 and 16 bits, with the unusual rates 24746 and 1849, which must pass through
// unchanged; the name generator builds names such as Stereo16Bit44100.
INSTANTIATE_TEST_SUITE_P(Shapes, DecodePcm,
                         ::testing::Values(PcmShape{1, 22050, 8}, PcmShape{2, 22050, 8}, PcmShape{1, 24746, 16},
                                           PcmShape{2, 44100, 16}, PcmShape{1, 1849, 16}),
                         [](const auto& p) {
                             return std::string(p.param.channels == 1 ? "Mono" : "Stereo") +
                                    std::to_string(p.param.bits) + "Bit" + std::to_string(p.param.rate);
                         });

TEST(Wave, SkipsOtherChunksIncludingOddSizedOnes) {
    const Bytes odd = countingBytes(5);
    const Bytes samples = countingBytes(3);  // 8-bit mono: an odd data chunk, padded too
    // The chunks of sizes 5, 1 and 3 are odd, so each is followed by a pad byte that the walk must
    // step over to find the next chunk header.
    const Bytes wave = kvtest::WaveWriter()
                           .chunk("LIST", odd)
                           .chunk("fmt ", kvtest::fmtRecord(1, 1, 11025, 8))
                           .chunk("junk", countingBytes(1))
                           .chunk("data", samples)
                           .chunk("cue ", odd)
                           .bytes();
    const PcmSound sound = decodeWave(wave);
    EXPECT_EQ(sound.sampleRate, 11025);
    EXPECT_EQ(sound.data, samples);
}

TEST(Wave, FindsFormatAfterData) {
    const Bytes samples = countingBytes(8);
    // data comes before fmt, so the reader must not need the format before it meets the samples.
    const Bytes wave =
        kvtest::WaveWriter().chunk("data", samples).chunk("fmt ", kvtest::fmtRecord(1, 2, 8000, 16)).bytes();
    const PcmSound sound = decodeWave(wave);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.bitsPerSample, 16);
    EXPECT_EQ(sound.data, samples);
}

TEST(Wave, IgnoresBytesAfterTheRiffForm) {
    const Bytes samples = countingBytes(12);
    Bytes wave = kvtest::pcmWave(2, 44100, 16, samples);
    // These 7 bytes lie outside the size that the RIFF header declares, and the samples must come
    // back unchanged.
    wave.insert(wave.end(), {'j', 'u', 'n', 'k', 9, 9, 9});
    EXPECT_EQ(decodeWave(wave).data, samples);
}

TEST(Wave, DropsATrailingPartialFrame) {
    const Bytes samples = countingBytes(10);  // 16-bit stereo: two frames and two stray bytes
    const PcmSound sound = decodeWave(kvtest::pcmWave(2, 44100, 16, samples));
    // 10 bytes at 4 bytes a frame make 2 frames; the 2 bytes left over are dropped.
    EXPECT_EQ(sound.frames(), 2u);
    EXPECT_EQ(sound.data, Bytes(samples.begin(), samples.begin() + 8));
}

TEST(Wave, PeekReadsTheHeaderOfPcm) {
    const Bytes samples = countingBytes(20);
    const Bytes wave = kvtest::pcmWave(1, 22050, 8, samples);
    // Only the header is read: the format, and a span over the samples with no copy.
    const WaveInfo info = peekWave(wave);
    EXPECT_EQ(info.encoding, WaveEncoding::Pcm);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.bitsPerSample, 8);
    ASSERT_EQ(info.data.size(), samples.size());
    EXPECT_TRUE(std::equal(info.data.begin(), info.data.end(), samples.begin()));
    // The span points into the file itself, just after the data chunk's header.
    EXPECT_EQ(info.data.data(), wave.data() + wave.size() - samples.size());
}

TEST(Wave, PeekDoesNotDecodeMp3Data) {
    // Not MPEG audio at all: only decoding can find that out.
    const Bytes wave = kvtest::mp3Wave(2, 16000, 32, Bytes(4000, 0));
    const WaveInfo info = peekWave(wave);
    EXPECT_EQ(info.encoding, WaveEncoding::Mp3);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 16000);
    EXPECT_EQ(info.data.size(), 4000u);
    // Peeking succeeded, but decoding finds no MPEG frame in the zeros and throws.
    EXPECT_THROW(decodeWave(wave), SoundError);
}

// ---- damaged files ----

struct Damaged {
    const char* name;
    Bytes wave;
    const char* reason;  // part of the error message
};

// Writes value little-endian at offset `at` of a copy, so the caller's bytes stay as they are.
Bytes withLe32At(Bytes wave, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) wave[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return wave;
}

Bytes withLe16At(Bytes wave, size_t at, uint16_t value) {
    wave[at] = static_cast<uint8_t>(value & 0xff);
    wave[at + 1] = static_cast<uint8_t>(value >> 8);
    return wave;
}

// Each entry is a test name, the damaged bytes and a part of the message that the error must
// contain.
std::vector<Damaged> damagedWaves() {
    const Bytes good = kvtest::pcmWave(2, 44100, 16, countingBytes(400));
    // Layout of `good`: RIFF header 0..11, fmt chunk header 12..19, record 20..35,
    // data chunk header 36..43, samples from 44.
    std::vector<Damaged> list;
    list.push_back({"Empty", Bytes{}, "too short"});
    list.push_back({"ShortHeader", Bytes(good.begin(), good.begin() + 11), "too short"});
    Bytes notRiff = good;
    notRiff[3] = 'X';
    list.push_back({"NotRiff", notRiff, "no RIFF"});
    Bytes notWave = good;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    list.push_back({"NotWave", notWave, "not 'WAVE'"});
    list.push_back({"TruncatedFile", Bytes(good.begin(), good.end() - 10), "truncated"});
    // Offset 40 is the data chunk's size field; 401 is one byte more than the 400 sample bytes
    // that follow.
    list.push_back({"ChunkPastTheEnd", withLe32At(good, 40, 401), "truncated"});
    // A size just below 2^32, far beyond the end of the file.
    list.push_back({"HugeChunk", withLe32At(good, 40, 0xfffffff0u), "truncated"});
    Bytes strayBytes = good;
    strayBytes.insert(strayBytes.end(), {1, 2, 3});
    // Three bytes are appended, and the RIFF size at offset 4 (file size minus 8) grows to cover
    // them, so the walk finds 3 bytes where an 8-byte chunk header should be.
    list.push_back({"StrayBytesAtTheEnd", withLe32At(strayBytes, 4, static_cast<uint32_t>(strayBytes.size() - 8)),
                    "truncated chunk header"});
    list.push_back({"NoFormat", kvtest::WaveWriter().chunk("data", countingBytes(8)).bytes(), "no 'fmt '"});
    list.push_back(
        {"NoData", kvtest::WaveWriter().chunk("fmt ", kvtest::fmtRecord(1, 1, 8000, 8)).bytes(), "no 'data'"});
    list.push_back({"ShortFormat",
                    kvtest::WaveWriter().chunk("fmt ", countingBytes(14)).chunk("data", countingBytes(8)).bytes(),
                    "at least 16"});
    // Offset 20 is the format tag of the fmt record; the message names the rejected tag in hex.
    list.push_back({"AdpcmTag", withLe16At(good, 20, 2), "format tag 0x0002"});
    list.push_back({"FloatTag", withLe16At(good, 20, 3), "format tag 0x0003"});
    list.push_back({"ExtensibleTag", withLe16At(good, 20, 0xfffe), "format tag 0xfffe"});
    // Offset 22 is the channel count; the shapes above accept 1 and 2.
    list.push_back({"ThreeChannels", withLe16At(good, 22, 3), "3 channels"});
    list.push_back({"NoChannels", withLe16At(good, 22, 0), "0 channels"});
    // Offset 24 is the sample rate.
    list.push_back({"ZeroRate", withLe32At(good, 24, 0), "sample rate"});
    list.push_back({"AbsurdRate", withLe32At(good, 24, 0x7fffffff), "sample rate"});
    // Block alignment 6 at offset 32 fits 2 channels of 3 bytes, so only the 24 bits at offset 34
    // are wrong.
    list.push_back({"TwentyFourBits", withLe16At(withLe16At(good, 32, 6), 34, 24), "24 bits"});
    // Stereo 16-bit needs 4 bytes a frame, not 2.
    list.push_back({"WrongBlockAlign", withLe16At(good, 32, 2), "block alignment"});
    return list;
}

class DamagedWave : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedWave, IsRejectedWithItsReason) {
    const Damaged& damaged = GetParam();
    // decodeWave must throw SoundError whose message contains the reason; returning at all fails
    // the test.
    try {
        decodeWave(damaged.wave);
        FAIL() << "accepted";
    } catch (const SoundError& e) {
        EXPECT_NE(std::string(e.what()).find(damaged.reason), std::string::npos) << e.what();
    }
    // Peeking reads the same header and must reject the same damage.
    EXPECT_THROW(peekWave(damaged.wave), SoundError);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedWave, ::testing::ValuesIn(damagedWaves()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Wave, TheUndamagedBaseOfTheDamagedFilesIsAccepted) {
    // The base file is accepted, so each rejection above comes from its own damage alone.
    EXPECT_NO_THROW(decodeWave(kvtest::pcmWave(2, 44100, 16, countingBytes(400))));
}

// ---- MP3 ----

double rms(std::span<const int16_t> samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    // An empty span gives 0 instead of dividing by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

std::span<const int16_t> samplesOf(const PcmSound& sound) {
    // Reads the bytes as 16-bit samples in native byte order, so it fits only 16-bit sounds.
    return {reinterpret_cast<const int16_t*>(sound.data.data()), sound.data.size() / 2};
}

// Upward zero crossings of one channel per second: the frequency of a sine.
double measuredHertz(const PcmSound& sound) {
    const auto samples = samplesOf(sound);
    int crossings = 0;
    // Only the first channel is used, at index i*channels; for example 0.75 s of 440 Hz at 16000
    // Hz gives about 330 crossings over 12000 frames, and 330*16000/12000 is 440.
    for (size_t i = 1; i < sound.frames(); ++i) {
        const size_t c = static_cast<size_t>(sound.channels);
        if (samples[(i - 1) * c] < 0 && samples[i * c] >= 0) ++crossings;
    }
    return crossings * static_cast<double>(sound.sampleRate) / static_cast<double>(sound.frames());
}

struct Mp3Case {
    int channels;
    int rate;
    int kbps;
    int frameSamples;  // samples per MPEG frame: 1152 for MPEG-1, 576 for MPEG-2
};

class Mp3RoundTrip : public ::testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3RoundTrip, GivesTheEncodedRateChannelsLengthAndTone) {
    const Mp3Case c = GetParam();
    // For example, 16000*3/4 is 12000 frames.
    const int frames = c.rate * 3 / 4;  // 0.75 s
    const auto source = kvtest::sine(frames, c.channels, c.rate, 440.0, 0.5);
    const Bytes stream = kvtest::encodeMp3(source, c.channels, c.rate, c.kbps);
    const PcmSound sound = decodeWave(kvtest::mp3Wave(c.channels, c.rate, c.kbps, stream));

    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.sampleRate, c.rate);
    EXPECT_EQ(sound.bitsPerSample, 16);
    // Without the encoder delay and padding trimmed the sound would be longer by more
    // than a frame.
    EXPECT_NEAR(static_cast<double>(sound.frames()), frames, c.frameSamples);
    EXPECT_NEAR(measuredHertz(sound), 440.0, 5.0);
    // The decoded level must stay within 10% of the source's RMS.
    EXPECT_NEAR(rms(samplesOf(sound)) / rms(source), 1.0, 0.1);
}

// Two MPEG-2 cases at 576 samples a frame and one MPEG-1 case at 1152.
INSTANTIATE_TEST_SUITE_P(Streams, Mp3RoundTrip,
                         ::testing::Values(Mp3Case{2, 16000, 48, 576}, Mp3Case{1, 24000, 64, 576},
                                           Mp3Case{2, 44100, 128, 1152}),
                         [](const auto& p) {
                             return std::string(p.param.channels == 1 ? "Mono" : "Stereo") +
                                    std::to_string(p.param.rate);
                         });

TEST(Wave, Mp3StartsWithTheEncodedSoundNotTheEncoderDelay) {
    // Silence, then a loud tone from a quarter of a second on. With the delay trimmed the
    // tone starts within a frame of where it was encoded.
    const int rate = 16000;
    auto source = kvtest::sine(rate / 2, 1, rate, 440.0, 0.5);
    // Half a second of tone with its first quarter zeroed, so the tone begins at sample 4000
    // (rate/4).
    std::fill(source.begin(), source.begin() + rate / 4, int16_t{0});
    const PcmSound sound = decodeMp3(kvtest::encodeMp3(source, 1, rate, 64));
    const auto samples = samplesOf(sound);
    // The first sample whose size exceeds 4000 marks where the tone begins in the decode.
    const auto loud = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 4000; });
    ASSERT_NE(loud, samples.end());
    // Within 576 samples, one MPEG-2 frame at 16000 Hz, of sample 4000.
    EXPECT_NEAR(static_cast<double>(loud - samples.begin()), rate / 4, 576);
}

TEST(Wave, CutMp3DecodesWhatIsThere) {
    const auto source = kvtest::sine(16000, 2, 16000, 440.0, 0.5);
    const Bytes stream = kvtest::encodeMp3(source, 2, 16000, 48);
    const PcmSound whole = decodeMp3(stream);
    // Half the bytes must give more than a quarter but fewer than all of the frames.
    const PcmSound half = decodeMp3(std::span(stream).first(stream.size() / 2));
    EXPECT_GT(half.frames(), whole.frames() / 4);
    EXPECT_LT(half.frames(), whole.frames());
}

TEST(Wave, Mp3WithoutAnyFrameThrows) {
    // Empty input, and 3000 pattern bytes with no MPEG frame, both throw.
    EXPECT_THROW(decodeMp3({}), SoundError);
    EXPECT_THROW(decodeMp3(countingBytes(3000)), SoundError);
}

}  // namespace
}  // namespace kv

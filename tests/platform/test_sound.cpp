// The sound service heard through OpenAL's loopback device: what comes out of the mixer
// when sounds are played, stopped, looped, made quieter or played at another rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sound_loopback.h"
#include "platform/wave.h"
#include "test_wave_files.h"

namespace kv {
namespace {

using kvtest::Bytes;
constexpr int kOutRate = LoopbackSoundDevice::kSampleRate;

#ifdef _WIN32
// The Windows build has OpenAL Soft 1.24 (Linux: Debian 12's 1.19), which never switches
// a voice on or off at once: a sound resumed after a stop rises over its first 64 frames,
// one stopped or started again falls over 64 frames while the next begins, and one that
// reaches its end holds its last sample to the end of the mixer's 1024-frame block and
// then falls over 64 frames. No setting turns this off. The ramps last 1.5 ms and only
// take the clicks away; on Windows the checks below let exactly them through.
constexpr bool kVoicesRamp = true;
#else
constexpr bool kVoicesRamp = false;
#endif
constexpr int kRampFrames = 64;
constexpr int kMixerBlock = 1024;

struct Rendered {
    std::vector<int16_t> samples;  // interleaved left, right
    int frames() const { return static_cast<int>(samples.size() / 2); }
    int16_t left(int frame) const { return samples[static_cast<size_t>(frame) * 2]; }
    int16_t right(int frame) const { return samples[static_cast<size_t>(frame) * 2 + 1]; }
    int level(int frame) const { return std::max(std::abs(int{left(frame)}), std::abs(int{right(frame)})); }
    bool sameFrames(int a, int b) const { return left(a) == left(b) && right(a) == right(b); }
    // Nothing sounds from `first` on. Where voices ramp, the sound that ended may still
    // be held and fall: one frame repeated (within a mixer block), then a fall that never
    // gets louder (within a ramp), then silence.
    bool silentFrom(int first) const {
        if (!kVoicesRamp)
            return std::all_of(samples.begin() + first * 2, samples.end(), [](int16_t s) { return s == 0; });
        int i = first + 1;
        while (i < frames() && i - first < kMixerBlock && sameFrames(i, first)) ++i;
        const int fallStart = i;
        while (i < frames() && i - fallStart < kRampFrames && level(i) <= level(i - 1)) ++i;
        for (; i < frames(); ++i)
            if (level(i) != 0) return false;
        return true;
    }
    // One past the last frame with sound in it; 0 when all is silent. Where voices ramp,
    // the hold and fall that follow a sound's last frame are not counted.
    int soundEnd() const {
        int end = frames();
        while (end > 0 && level(end - 1) == 0) --end;
        if (!kVoicesRamp || end == 0) return end;
        int start = end;  // walk back over the fall (louder going back) ...
        while (start > 0 && end - start < kRampFrames && level(start - 1) >= (start < end ? level(start) : 1)) --start;
        // ... and over the held copies of the last frame
        while (start > 1 && sameFrames(start - 2, start - 1) && end - start < kMixerBlock + kRampFrames) --start;
        return start == end ? end : std::max(start, 0);
    }
    double rms() const {
        double sum = 0;
        for (int16_t s : samples) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

class SoundTest : public ::testing::Test {
protected:
    Rendered render(int frames) { return Rendered{device->render(frames)}; }
    std::unique_ptr<SoundBuffer> create(const Bytes& wave) { return device->createBuffer(wave); }
    // A 16-bit stereo sound at the output rate, whose samples mark their position.
    std::unique_ptr<SoundBuffer> markerSound(int frames) {
        return create(kvtest::pcm16Wave(2, kOutRate, kvtest::markerSamples(frames)));
    }
    // Expects `out` from frame `at` on to hold the marker sound from `from` on, for `count` frames.
    // Where voices ramp, the first frames after a start may differ by what dies away
    // over the ramp: a rising sound, or a stopped one falling.
    static void expectMarkers(const Rendered& out, int at, int from, int count) {
        for (int i = 0; i < count; ++i) {
            const int slack = kVoicesRamp && i < kRampFrames ? 32768 * (kRampFrames - i) / kRampFrames + 1 : 0;
            ASSERT_NEAR(out.left(at + i), kvtest::markerLeft(from + i), slack) << "frame " << at + i;
            ASSERT_NEAR(out.right(at + i), -kvtest::markerLeft(from + i), slack) << "frame " << at + i;
        }
    }

    std::unique_ptr<LoopbackSoundDevice> device = openLoopbackSoundDevice();
};

TEST_F(SoundTest, NothingPlaysUntilAsked) {
    auto sound = markerSound(1000);
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(render(735).soundEnd(), 0);
}

TEST_F(SoundTest, PlayedOnceSoundsAsStoredAndEndsAtItsEnd) {
    auto sound = markerSound(1000);
    sound->play(false);
    EXPECT_TRUE(sound->playing());
    const Rendered out = render(1500);
    expectMarkers(out, 0, 0, 1000);
    EXPECT_TRUE(out.silentFrom(1000));
    EXPECT_FALSE(sound->playing());
}

TEST_F(SoundTest, LoopedKeepsGoing) {
    auto sound = markerSound(500);
    sound->play(true);
    const Rendered out = render(1700);
    for (int lap = 0; lap < 3; ++lap) expectMarkers(out, lap * 500, 0, 500);
    expectMarkers(out, 1500, 0, 200);
    EXPECT_TRUE(sound->playing());
}

TEST_F(SoundTest, MonoEightBitSoundsFullOnBothSides) {
    const Bytes samples = {128, 255, 0, 200, 64, 129};
    auto sound = create(kvtest::pcmWave(1, kOutRate, 8, samples));
    sound->play(false);
    const Rendered out = render(10);
    for (int i = 0; i < 6; ++i) {
        const int expected = (samples[static_cast<size_t>(i)] - 128) * 256;
        EXPECT_EQ(out.left(i), expected) << i;
        EXPECT_EQ(out.right(i), expected) << i;
    }
    EXPECT_TRUE(out.silentFrom(6));
}

TEST_F(SoundTest, MonoSixteenBitSoundsFullOnBothSides) {
    const std::vector<int16_t> samples = {1000, -2000, 32767, -32768, 5};
    auto sound = create(kvtest::pcm16Wave(1, kOutRate, samples));
    sound->play(false);
    const Rendered out = render(8);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out.left(i), samples[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(out.right(i), samples[static_cast<size_t>(i)]) << i;
    }
    EXPECT_TRUE(out.silentFrom(5));
}

TEST_F(SoundTest, StereoChannelsStayApart) {
    // Left only, then right only.
    const std::vector<int16_t> samples = {8000, 0, 8000, 0, 0, -8000, 0, -8000};
    auto sound = create(kvtest::pcm16Wave(2, kOutRate, samples));
    sound->play(false);
    const Rendered out = render(4);
    EXPECT_EQ(out.left(0), 8000);
    EXPECT_EQ(out.right(0), 0);
    EXPECT_EQ(out.left(3), 0);
    EXPECT_EQ(out.right(3), -8000);
}

TEST_F(SoundTest, AnEmptySoundEndsAtOnce) {
    auto sound = create(kvtest::pcmWave(2, kOutRate, 16, {}));
    sound->play(false);
    EXPECT_EQ(render(100).soundEnd(), 0);
    EXPECT_FALSE(sound->playing());
}

TEST_F(SoundTest, AdvanceFrameMixesOneSixtiethOfASecond) {
    auto sound = markerSound(3 * 735 + 100);
    sound->play(false);
    for (int i = 0; i < 3; ++i) device->advanceFrame();
    const Rendered out = render(200);
    expectMarkers(out, 0, 3 * 735, 100);
    EXPECT_TRUE(out.silentFrom(100));
}

TEST_F(SoundTest, StopKeepsThePositionForTheNextPlay) {
    auto sound = markerSound(3000);
    sound->play(false);
    render(735);
    sound->stop();
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(render(735).soundEnd(), 0);
    sound->play(false);
    EXPECT_TRUE(sound->playing());
    expectMarkers(render(735), 0, 735, 735);
}

TEST_F(SoundTest, StoppedLoopResumesAndCanEndOnce) {
    auto sound = markerSound(1000);
    sound->play(true);
    render(1300);  // a lap and 300 frames
    sound->stop();
    render(100);
    sound->play(false);
    const Rendered out = render(1000);
    expectMarkers(out, 0, 300, 700);
    EXPECT_TRUE(out.silentFrom(700));
}

TEST_F(SoundTest, PlayAfterTheEndStartsAgain) {
    auto sound = markerSound(500);
    sound->play(false);
    render(600);
    ASSERT_FALSE(sound->playing());
    sound->play(false);
    const Rendered out = render(600);
    expectMarkers(out, 0, 0, 500);
    EXPECT_TRUE(out.silentFrom(500));
}

TEST_F(SoundTest, StopAfterTheEndDoesNotKeepTheEndPosition) {
    auto sound = markerSound(500);
    sound->play(false);
    render(600);
    sound->stop();
    sound->play(false);
    expectMarkers(render(500), 0, 0, 500);
}

TEST_F(SoundTest, PlayWhilePlayingStartsAgain) {
    auto sound = markerSound(2000);
    sound->play(false);
    render(300);
    sound->play(false);
    expectMarkers(render(300), 0, 0, 300);
}

TEST_F(SoundTest, TwoSoundsMix) {
    auto first = markerSound(800);
    const std::vector<int16_t> steady(2 * 400, 3000);
    auto second = create(kvtest::pcm16Wave(2, kOutRate, steady));
    first->play(false);
    second->play(false);
    const Rendered out = render(900);
    for (int i = 0; i < 800; ++i) {
        // Where voices ramp, the steady sound's last sample is held to the mixer block's end.
        const int add = i < 400 || (kVoicesRamp && i < kMixerBlock) ? 3000 : 0;
        ASSERT_EQ(out.left(i), kvtest::markerLeft(i) + add) << i;
        ASSERT_EQ(out.right(i), -kvtest::markerLeft(i) + add) << i;
    }
    EXPECT_TRUE(out.silentFrom(800));
}

// ---- volume ----

class VolumeTest : public SoundTest {
protected:
    // RMS of a looped tone at `volume`, measured after a warm-up block (OpenAL ramps a
    // gain change over the next mix).
    double loudnessAt(SoundBuffer& tone, int volume) {
        tone.setVolume(volume);
        render(735);
        return render(4410).rms();
    }
    std::unique_ptr<SoundBuffer> tone() {
        return create(kvtest::pcm16Wave(2, kOutRate, kvtest::sine(4410, 2, kOutRate, 441.0, 0.5)));
    }
};

TEST_F(VolumeTest, MinusSixDecibelsHalvesTheAmplitude) {
    auto sound = tone();
    sound->play(true);
    const double full = loudnessAt(*sound, 0);
    ASSERT_GT(full, 10000.0);
    EXPECT_NEAR(loudnessAt(*sound, -600) / full, std::pow(10.0, -0.3), 0.002);
    EXPECT_NEAR(loudnessAt(*sound, -2000) / full, 0.1, 0.002);
    EXPECT_NEAR(loudnessAt(*sound, 0) / full, 1.0, 0.001);
}

TEST_F(VolumeTest, NothingIsLouderThanFull) {
    auto sound = tone();
    sound->play(true);
    const double full = loudnessAt(*sound, 0);
    EXPECT_NEAR(loudnessAt(*sound, 600) / full, 1.0, 0.001);
}

TEST_F(VolumeTest, TheLowestVolumeIsSilent) {
    auto sound = tone();
    sound->play(true);
    loudnessAt(*sound, -10000);
    const Rendered out = render(735);
    EXPECT_LE(*std::max_element(out.samples.begin(), out.samples.end()), 1);
}

TEST_F(VolumeTest, VolumeSetBeforePlayingApplies) {
    auto quiet = tone();
    quiet->setVolume(-600);
    quiet->play(true);
    const double measured = render(4410).rms();
    quiet->stop();
    auto loud = tone();
    loud->play(true);
    // Where voices ramp, the quiet tone's fall (64 of the 4410 frames) is in the measure.
    EXPECT_NEAR(measured / render(4410).rms(), std::pow(10.0, -0.3), kVoicesRamp ? 0.003 : 0.002);
}

// ---- frequency ----

// A mono sound that never crosses zero, so its played length is where the output goes silent.
Bytes positiveWave(int rate, int frames) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) samples.push_back(static_cast<int16_t>(4000 + (i % 50) * 20));
    return kvtest::pcm16Wave(1, rate, samples);
}

TEST_F(SoundTest, AWaveAtAnotherRatePlaysForItsOwnDuration) {
    auto sound = create(positiveWave(22050, 2205));  // 0.1 s
    sound->play(false);
    EXPECT_NEAR(render(6000).soundEnd(), 4410, 2);
}

TEST_F(SoundTest, DoublingTheFrequencyHalvesTheLength) {
    auto sound = create(positiveWave(22050, 2205));
    sound->setFrequency(44100);
    sound->play(false);
    EXPECT_NEAR(render(6000).soundEnd(), 2205, 2);
    sound->setFrequency(11025);
    sound->play(false);
    // Where voices ramp, the last source sample is held instead of falling to silence
    // over the 4 frames it spans at a quarter of the rate.
    EXPECT_NEAR(render(10000).soundEnd(), 8820, kVoicesRamp ? 4 : 2);
}

TEST_F(SoundTest, DoubleFrequencySkipsEveryOtherSample) {
    auto sound = markerSound(1000);
    sound->setFrequency(2 * kOutRate);
    sound->play(false);
    const Rendered out = render(600);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(out.left(i), kvtest::markerLeft(2 * i)) << i;
    EXPECT_TRUE(out.silentFrom(500));
}

TEST_F(SoundTest, FrequencyMustBePositive) {
    auto sound = markerSound(100);
    EXPECT_THROW(sound->setFrequency(0), SoundError);
    EXPECT_THROW(sound->setFrequency(-44100), SoundError);
}

// ---- compressed sounds ----

Bytes mp3ToneWave(int channels, int rate, int frames) {
    const auto source = kvtest::sine(frames, channels, rate, 300.0, 0.5);
    return kvtest::mp3Wave(channels, rate, 64, kvtest::encodeMp3(source, channels, rate, 64));
}

TEST_F(SoundTest, Mp3SoundPlaysForItsDecodedLength) {
    const Bytes wave = mp3ToneWave(2, 16000, 4000);
    const size_t decodedFrames = decodeWave(wave).frames();
    auto sound = create(wave);
    sound->play(false);
    const Rendered out = render(15000);
    EXPECT_GT(out.rms(), 3000.0);
    EXPECT_NEAR(out.soundEnd(), static_cast<double>(decodedFrames) * kOutRate / 16000, 3);
    EXPECT_FALSE(sound->playing());
}

TEST_F(SoundTest, Mp3FrequencySetBeforeDecodingApplies) {
    const Bytes wave = mp3ToneWave(1, 24000, 4800);
    const size_t decodedFrames = decodeWave(wave).frames();
    auto sound = create(wave);
    sound->setFrequency(48000);
    sound->play(false);
    EXPECT_NEAR(render(15000).soundEnd(), static_cast<double>(decodedFrames) * kOutRate / 48000, 3);
}

TEST_F(SoundTest, Mp3SoundsCanBeUsedInAnyOrder) {
    std::vector<std::unique_ptr<SoundBuffer>> sounds;
    for (int i = 0; i < 4; ++i) sounds.push_back(create(mp3ToneWave(2, 16000, 1600 * (i + 1))));
    // The last one first: it may still be queued behind the others.
    sounds[3]->play(false);
    EXPECT_GT(render(2000).rms(), 3000.0);
    sounds[3]->stop();
    sounds[0]->play(false);
    EXPECT_GT(render(2000).rms(), 3000.0);
}

// MP3 data whose frames cannot be walked is refused when its buffer is made, although
// the wave's own header is fine and the samples are decoded later, on the worker.
TEST_F(SoundTest, UndecodableMp3IsRefusedAtCreation) {
    const Bytes good = mp3ToneWave(2, 16000, 16000);
    EXPECT_NO_THROW(create(good));
    EXPECT_THROW(create(kvtest::mp3Wave(2, 16000, 32, Bytes(2000, 0))), SoundError);
    Bytes cut = good;
    cut.resize(cut.size() - 100);  // the last frame cut short (the RIFF sizes left as they were)
    EXPECT_THROW(create(cut), SoundError);
    Bytes overwritten = good;
    for (size_t i = overwritten.size() / 2; i < overwritten.size() / 2 + 1200; ++i) overwritten[i] = 0;
    EXPECT_THROW(create(overwritten), SoundError);
}

TEST_F(SoundTest, Mp3SoundsOutliveTheirDeviceAndDroppedOnes) {
    // Sounds let go of while still queued for decoding, then the device itself: the one
    // sound kept must still decode and play. Its release ends the worker (checked for
    // leaks and races by the sanitizer builds).
    for (int i = 0; i < 3; ++i) create(mp3ToneWave(2, 16000, 16000)).reset();
    auto kept = create(mp3ToneWave(2, 16000, 16000));
    device.reset();
    kept->play(false);
    EXPECT_TRUE(kept->playing());
}

// ---- creation and lifetime ----

TEST_F(SoundTest, MalformedWaveIsRefusedAtCreation) {
    Bytes wave = kvtest::pcm16Wave(2, kOutRate, kvtest::markerSamples(10));
    wave[20] = 3;  // format tag: floating point
    EXPECT_THROW(create(wave), SoundError);
    // A compressed wave cut short: refused at once, not when it is first played.
    const Bytes mp3 = mp3ToneWave(2, 16000, 1600);
    EXPECT_THROW(create(Bytes(mp3.begin(), mp3.end() - 50)), SoundError);
}

TEST_F(SoundTest, SoundsMayOutliveTheirDevice) {
    auto sound = markerSound(1000);
    device.reset();
    sound->setVolume(-300);
    sound->play(true);
    EXPECT_TRUE(sound->playing());
    sound->stop();
    EXPECT_FALSE(sound->playing());
}

TEST_F(SoundTest, TwoDevicesMixTheirOwnSounds) {
    auto other = openLoopbackSoundDevice();
    auto mine = markerSound(300);
    auto theirs = other->createBuffer(kvtest::pcm16Wave(2, kOutRate, std::vector<int16_t>(600, 2500)));
    theirs->play(false);
    mine->play(false);
    const Rendered here = render(400);
    expectMarkers(here, 0, 0, 300);
    EXPECT_TRUE(here.silentFrom(300));
    const Rendered there{other->render(400)};
    EXPECT_EQ(there.left(0), 2500);
    EXPECT_EQ(there.right(299), 2500);
    EXPECT_TRUE(there.silentFrom(300));
}

TEST_F(SoundTest, NegativeRenderLengthIsRefused) {
    EXPECT_THROW(device->render(-1), SoundError);
}

TEST(SoundDevice, OpenSoundDeviceGivesTheLoopbackWhenAsked) {
    auto device = openSoundDevice(true);
    auto* loopback = dynamic_cast<LoopbackSoundDevice*>(device.get());
    ASSERT_NE(loopback, nullptr);
    auto sound = device->createBuffer(kvtest::pcm16Wave(2, kOutRate, std::vector<int16_t>(20, 1234)));
    sound->play(false);
    EXPECT_EQ(loopback->render(1)[0], 1234);
}

TEST(SoundDevice, RealDeviceOpensOrFailsWithASoundError) {
    std::unique_ptr<SoundDevice> device;
    try {
        device = openSoundDevice(false);
    } catch (const SoundError& e) {
        GTEST_SKIP() << "no sound device here: " << e.what();
    }
    auto sound = device->createBuffer(kvtest::pcm16Wave(2, kOutRate, kvtest::markerSamples(44100)));
    sound->setVolume(-10000);
    sound->play(true);
    EXPECT_TRUE(sound->playing());
    device->advanceFrame();
    sound->stop();
    EXPECT_FALSE(sound->playing());
}

}  // namespace
}  // namespace kv

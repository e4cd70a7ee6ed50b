// Measures every wave of the built resource pack, decoding the MP3 ones as the game
// does: format, length, peak level, and the loudness of the music tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/resource_store.h"
#include "media_readers.h"

namespace {

using kv::pack::Kind;

const kv::ResourceStore& pack() {
    static const kv::ResourceStore store = kv::ResourceStore::open(KV_PACK_FILE);
    return store;
}

// What the game was designed around: every wave's format and its length in seconds.
struct Listed {
    const char* name;
    int channels;
    int rate;
    int bits;  // 0 for MP3
    double seconds;
};

constexpr Listed listed[] = {
    {"rebondsurmur", 2, 44100, 16, 0.09},  {"rebondsurraquette", 2, 44100, 16, 0.33},
    {"rebondsurbriquenormal", 2, 44100, 16, 0.02}, {"loseballe", 2, 44100, 16, 0.53},
    {"rebondsurbrique", 2, 44100, 16, 0.02}, {"rebondinvisible", 2, 44100, 16, 0.33},
    {"ramassebonus", 1, 22050, 8, 1.04},   {"tirson", 2, 22050, 8, 0.25},
    {"dedouble", 2, 44100, 16, 1.20},      {"rain", 1, 24746, 16, 0.55},
    {"thunder", 1, 1849, 16, 4.32},        {"zorim", 2, 16000, 0, 168.9},
    {"valtu", 2, 16000, 0, 201.5},         {"outro", 1, 24000, 0, 39.5},
    {"enter", 2, 24000, 0, 2.3},           {"intro", 2, 16000, 0, 63.6},
    {"exclamm", 2, 44100, 16, 0.33},       {"finbonuss", 2, 44100, 16, 0.33},
    {"wind", 2, 16000, 0, 7.7},            {"brenx", 2, 16000, 0, 77.3},
    {"bip", 2, 16000, 0, 0.14},
};

const char* const musicTracks[] = {"zorim", "valtu", "brenx", "intro", "outro"};

// Loudest sample, at most this close to full scale.
constexpr double headroomDecibels = 1.0;
// The music tracks' RMS levels lie within this many decibels of each other.
constexpr double musicLoudnessBand = 2.0;

const char* const loopedSounds[] = {"rain", "wind", "zorim", "valtu", "brenx", "intro", "outro"};

struct Measured {
    int formatTag = 0;
    int channels = 0;
    long rate = 0;
    int bits = 0;
    double seconds = 0;
    double peak = 0;  // largest magnitude, full scale = 1
    double rms = 0;   // over all channels
    std::vector<double> samples;  // interleaved, full scale = 1
};

double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

Measured measure(const std::string& name) {
    const kvtest::Wave wave = kvtest::readWave(pack().require(Kind::Wave, name));
    Measured m;
    m.formatTag = wave.formatTag;
    m.channels = wave.channels;
    m.bits = wave.bitsPerSample;
    std::vector<double> samples;
    if (wave.formatTag == 0x55) {
        const kvtest::Decoded decoded = kvtest::decodeMp3(wave.chunks.at("data"));
        m.rate = decoded.rate;
        m.channels = decoded.channels;
        for (int16_t s : decoded.samples) samples.push_back(s / 32768.0);
    } else {
        m.rate = static_cast<long>(wave.sampleRate);
        samples = kvtest::pcmSamples(wave);
    }
    if (m.channels > 0 && m.rate > 0)
        m.seconds = static_cast<double>(samples.size()) / m.channels / static_cast<double>(m.rate);
    double sum = 0;
    for (double s : samples) {
        m.peak = std::max(m.peak, std::abs(s));
        sum += s * s;
    }
    if (!samples.empty()) m.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    m.samples = std::move(samples);
    return m;
}

// Decoding the long MP3 pieces is slow (under the sanitizers above all): each wave
// is measured once and shared by the tests of this file.
const Measured& measured(const std::string& name) {
    static std::map<std::string, Measured> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, measure(name)).first;
    return it->second;
}

TEST(WaveLevels, TheListCoversTheWholeCatalogue) {
    ASSERT_EQ(std::size(listed), kv::waveCatalogue().size());
    for (const Listed& l : listed) EXPECT_NE(kv::findWaveEntry(l.name), nullptr) << l.name;
}

TEST(WaveLevels, EveryWaveHasItsFormatAndLength) {
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.name);
        const Measured& m = measured(l.name);
        EXPECT_EQ(m.formatTag, l.bits == 0 ? 0x55 : 1);
        EXPECT_EQ(m.channels, l.channels);
        EXPECT_EQ(m.rate, l.rate);
        if (l.bits != 0) {
            EXPECT_EQ(m.bits, l.bits);
        }
        EXPECT_NEAR(m.seconds, l.seconds, 0.1 * l.seconds);
    }
}

TEST(WaveLevels, EveryWavePeaksBelowFullScale) {
    std::printf("%-22s %9s %9s\n", "wave", "peak dBFS", "RMS dBFS");
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.name);
        const Measured& m = measured(l.name);
        std::printf("%-22s %9.2f %9.2f\n", l.name, decibels(m.peak), decibels(m.rms));
        EXPECT_LE(decibels(m.peak), -headroomDecibels);
        // And it is not near silence either.
        EXPECT_GE(decibels(m.peak), -6.0);
    }
}

TEST(WaveLevels, MusicTracksHaveSimilarLoudness) {
    double quietest = 0, loudest = -1000;
    for (const char* name : musicTracks) {
        const double rms = decibels(measured(name).rms);
        std::printf("music %-8s RMS %6.2f dBFS\n", name, rms);
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
        EXPECT_GT(rms, -24.0) << name << " is too quiet to carry the game";
    }
    std::printf("music loudness spread %.2f dB\n", loudest - quietest);
    EXPECT_LE(loudest - quietest, musicLoudnessBand);
}

TEST(WaveLevels, LoopedSoundsJoinSmoothlyOnEveryChannel) {
    // Where a loop wraps, the step from the last sample to the first is no bigger
    // than the steps inside the sound, on the left and the right alike.
    for (const char* name : loopedSounds) {
        const Measured& m = measured(name);
        const size_t channels = static_cast<size_t>(m.channels);
        ASSERT_GT(channels, 0u);
        const size_t frames = m.samples.size() / channels;
        ASSERT_GT(frames, 1u);
        for (size_t c = 0; c < channels; ++c) {
            SCOPED_TRACE(std::string(name) + " channel " + std::to_string(c));
            auto at = [&](size_t frame) { return m.samples[frame * channels + c]; };
            double meanStep = 0;
            for (size_t i = 1; i < frames; ++i) meanStep += std::abs(at(i) - at(i - 1));
            meanStep /= static_cast<double>(frames - 1);
            const double seam = std::abs(at(0) - at(frames - 1));
            std::printf("loop %-6s channel %zu: join step %.4f, mean step %.4f\n", name, c, seam, meanStep);
            EXPECT_GT(meanStep, 0.0);
            EXPECT_LE(seam, 3 * meanStep);
        }
    }
}

}  // namespace

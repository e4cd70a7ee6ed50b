// Checks the resource pack the build generated against the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "assets/catalogue.h"
#include "assets/resource_store.h"
#include "media_readers.h"

namespace {

using kv::pack::Kind;

// The pack from KV_PACK_FILE is opened once, on first use, and shared by every test in this file.
const kv::ResourceStore& pack() {
    static const kv::ResourceStore store = kv::ResourceStore::open(KV_PACK_FILE);
    return store;
}

std::span<const uint8_t> bitmapBytes(std::string_view name) {
    return pack().require(Kind::Bitmap, name);
}

// A malformed bitmap throws std::runtime_error from readBmp, which fails the calling test.
kvtest::Bmp bitmap(std::string_view name) {
    return kvtest::readBmp(bitmapBytes(name));
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses stop this from parsing as a function declaration. A missing file
    // yields an empty vector, which the font test rejects.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Pack, HoldsEveryCatalogueEntryAndTheFont) {
    for (const kv::BitmapEntry& e : kv::bitmapCatalogue())
        EXPECT_TRUE(pack().find(Kind::Bitmap, e.name).has_value()) << "bitmap " << e.name;
    for (const kv::WaveEntry& e : kv::waveCatalogue())
        EXPECT_TRUE(pack().find(Kind::Wave, e.name).has_value()) << "wave " << e.name;
    // The + 1 is the font. The pack must hold exactly the catalogue entries and nothing else, so
    // any stray resource changes the count.
    EXPECT_EQ(pack().size(), kv::bitmapCatalogue().size() + kv::waveCatalogue().size() + 1);

    const auto font = pack().find(Kind::Font, kv::pack::fontName);
    ASSERT_TRUE(font.has_value());
    const std::vector<uint8_t> source = readFile(KV_FONT_FILE);
    ASSERT_FALSE(source.empty());
    // The four-iterator std::equal also fails when the lengths differ, so the packed font must
    // match the source file byte for byte.
    EXPECT_TRUE(std::equal(font->begin(), font->end(), source.begin(), source.end()));
}

TEST(Pack, BitmapsHaveTheCatalogueFormat) {
    for (const kv::BitmapEntry& e : kv::bitmapCatalogue()) {
        SCOPED_TRACE(std::string(e.name));
        const std::span<const uint8_t> bytes = bitmapBytes(e.name);
        const kvtest::Bmp bmp = kvtest::readBmp(bytes);
        // The header's file size must equal the stored resource length.
        EXPECT_EQ(bmp.fileSize, bytes.size());
        EXPECT_EQ(bmp.infoSize, 40u);
        EXPECT_EQ(bmp.width, e.width);
        EXPECT_EQ(bmp.height, e.height);
        EXPECT_EQ(bmp.planes, 1);
        EXPECT_EQ(bmp.bitsPerPixel, e.bitsPerPixel);
        EXPECT_EQ(bmp.compression, 0u);
        // This is the same row padding as readBmp: a 40-pixel 24-bit row is (960 + 31) / 32 * 4 =
        // 120 bytes.
        const size_t stride = (static_cast<size_t>(e.width) * static_cast<size_t>(e.bitsPerPixel) + 31) / 32 * 4;
        // Pixel data must end exactly where the resource ends.
        EXPECT_EQ(bmp.dataOffset + stride * static_cast<size_t>(e.height), bytes.size());
        if (e.bitsPerPixel <= 8) {
            // Palette images carry a full palette, 16 entries at 4 bits, with pixels straight
            // after it: 54 + 4 * 16 = 118.
            EXPECT_EQ(bmp.palette.size(), size_t{1} << e.bitsPerPixel);
            EXPECT_EQ(bmp.dataOffset, 54 + 4 * bmp.palette.size());
        } else {
            EXPECT_EQ(bmp.dataOffset, 54u);
        }
    }
}

TEST(Pack, OnlyTransparentPixelsAreBlackOnScreen) {
    // Black is the colour key: a pixel meant to be seen must not become black when
    // the game converts it to 565, and every bitmap shows something.
    for (const kv::BitmapEntry& e : kv::bitmapCatalogue()) {
        SCOPED_TRACE(std::string(e.name));
        const kvtest::Bmp bmp = bitmap(e.name);
        size_t opaque = 0;
        for (size_t i = 0; i < bmp.pixels.size(); ++i) {
            const kvtest::Rgb c = bmp.pixels[i];
            // Pure black pixels are the transparent ones and are skipped; every other pixel is
            // treated as meant to be seen.
            if (c == kvtest::Rgb{0, 0, 0}) continue;
            ++opaque;
            // ASSERT ends the whole test at the first offending pixel, so later bitmaps go
            // unchecked once one fails.
            ASSERT_FALSE(kvtest::blackOn565(c)) << "pixel " << i << " would turn transparent";
        }
        EXPECT_GT(opaque, 0u);
        if (!bmp.palette.empty()) {
            // Palette index 0 must hold the black key.
            EXPECT_EQ(bmp.palette[0], (kvtest::Rgb{0, 0, 0}));
        }
    }
}

TEST(Pack, BackgroundIsFullyOpaqueAndSpritesHaveTransparentCorners) {
    const kvtest::Bmp background = bitmap("BACKGROUND");
    EXPECT_EQ(std::count(background.pixels.begin(), background.pixels.end(), kvtest::Rgb{0, 0, 0}), 0);

    for (const char* name : {"balle", "RAQUET1", "next1", "life5", "VIES", "trainee1", "exc1", "8"}) {
        SCOPED_TRACE(name);
        const kvtest::Bmp bmp = bitmap(name);
        const size_t w = static_cast<size_t>(bmp.width), h = static_cast<size_t>(bmp.height);
        // These are the four corners of a top-row-first buffer; for an 8 by 4 sprite they are 0,
        // 7, 24 and 31.
        for (size_t at : {size_t{0}, w - 1, (h - 1) * w, h * w - 1})
            EXPECT_EQ(bmp.pixels[at], (kvtest::Rgb{0, 0, 0})) << "corner " << at;
        // The middle is drawn.
        EXPECT_NE(bmp.pixels[(h / 2) * w + w / 2], (kvtest::Rgb{0, 0, 0}));
    }
}

TEST(Pack, BricksHaveDistinctColours) {
    std::set<std::tuple<int, int, int>> centres;
    for (int i = 1; i <= 8; ++i) {
        const kvtest::Bmp bmp = bitmap("BRIQUE" + std::to_string(i));
        // Index 10 * 40 + 20 reads pixel (20, 10), which assumes bricks are 40 pixels wide.
        const kvtest::Rgb c = bmp.pixels[10 * 40 + 20];
        // Each channel falls into one of 8 buckets of 32, so two bricks collide when all three
        // channels share a bucket; for example, 100 and 120 both land in bucket 3.
        centres.insert({c.r / 32, c.g / 32, c.b / 32});  // coarse, so near-identical colours collide
    }
    EXPECT_EQ(centres.size(), 8u);
}

TEST(Pack, AnimationsMove) {
    struct Series {
        const char* base;
        int frames;
    };
    for (Series s : {Series{"RAQUET", 11}, Series{"next", 10}, Series{"ballx2", 10}, Series{"thund", 10},
                     Series{"pluie", 10}, Series{"trainee", 10}, Series{"mer", 8}, Series{"exc", 10}}) {
        // Identical frames collapse in the set, so its size counts the distinct pictures.
        std::set<std::vector<kvtest::Rgb>> distinct;
        for (int f = 1; f <= s.frames; ++f) {
            const kvtest::Bmp bmp = bitmap(std::string(s.base) + std::to_string(f));
            std::vector<kvtest::Rgb> pixels = bmp.pixels;
            distinct.insert(std::move(pixels));
        }
        // At least half of the frames must differ; for the 11 racket frames, integer division
        // gives 5.
        EXPECT_GE(distinct.size(), static_cast<size_t>(s.frames / 2)) << s.base;
    }
}

TEST(Pack, WavesHaveTheCatalogueFormat) {
    for (const kv::WaveEntry& e : kv::waveCatalogue()) {
        SCOPED_TRACE(std::string(e.name));
        const kvtest::Wave wave = kvtest::readWave(pack().require(Kind::Wave, e.name));
        EXPECT_EQ(wave.channels, e.channels);
        EXPECT_EQ(wave.sampleRate, static_cast<uint32_t>(e.sampleRate));
        // This is the intended length in sample frames; 0.5 s at 16000 Hz gives 8000, which the
        // fact chunk must store.
        const double intended = std::round(e.seconds * e.sampleRate);
        if (e.mp3) {
            // MP3 entries must carry this tag, and their fmt body must be at least 30 bytes so the
            // extension fields read next exist.
            EXPECT_EQ(wave.formatTag, 0x55);
            ASSERT_GE(wave.fmt.size(), 30u);
            EXPECT_EQ(kvtest::le16(wave.fmt, 16), 12);  // Layer III extension size
            EXPECT_EQ(kvtest::le16(wave.fmt, 18), 1);   // MPEG audio
            ASSERT_TRUE(wave.chunks.count("fact"));
            EXPECT_EQ(kvtest::le32(wave.chunks.at("fact"), 0), intended);
            // The data chunk starts with a frame header (sync bits set).
            const std::vector<uint8_t>& data = wave.chunks.at("data");
            ASSERT_GE(data.size(), 4u);
            EXPECT_EQ(data[0], 0xFF);
            // An MPEG frame header starts with 11 set sync bits: all of byte 0 and the top three
            // bits of byte 1.
            EXPECT_EQ(data[1] & 0xE0, 0xE0);
        } else {
            EXPECT_EQ(wave.formatTag, 1);
            EXPECT_EQ(wave.bitsPerSample, e.bitsPerSample);
            // For PCM, a block is one frame across all channels: stereo 16-bit gives 2 * 16 / 8 =
            // 4 bytes, and so a byte rate of 44100 * 4 = 176400.
            EXPECT_EQ(wave.blockAlign, e.channels * e.bitsPerSample / 8);
            EXPECT_EQ(wave.byteRate, static_cast<uint32_t>(e.sampleRate) * wave.blockAlign);
            const size_t bytes = wave.chunks.at("data").size();
            EXPECT_EQ(bytes % wave.blockAlign, 0u);
            const double frames = static_cast<double>(bytes / wave.blockAlign);
            // The length must match the catalogue to within a millisecond.
            EXPECT_NEAR(frames / e.sampleRate, e.seconds, 0.001);
        }
    }
}

TEST(Pack, PcmWavesAreAudible) {
    for (const kv::WaveEntry& e : kv::waveCatalogue()) {
        if (e.mp3) continue;
        SCOPED_TRACE(std::string(e.name));
        const std::vector<double> samples = kvtest::pcmSamples(kvtest::readWave(pack().require(Kind::Wave, e.name)));
        double peak = 0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        // Each PCM wave must rise above 0.3 of full scale somewhere, so none is near silence.
        EXPECT_GT(peak, 0.3);
        EXPECT_LT(peak, 0.999);  // headroom: nothing clips
    }
}

TEST(Pack, Mp3WavesDecodeToTheirLength) {
    // LAME's Info tag lets the decoder drop the encoder's delay and padding, so the
    // decoded length is the intended one and loops stay in time.
    for (const kv::WaveEntry& e : kv::waveCatalogue()) {
        if (!e.mp3) continue;
        SCOPED_TRACE(std::string(e.name));
        const kvtest::Wave wave = kvtest::readWave(pack().require(Kind::Wave, e.name));
        // The data chunk's body is the raw MP3 stream.
        const kvtest::Decoded decoded = kvtest::decodeMp3(wave.chunks.at("data"));
        EXPECT_EQ(decoded.rate, e.sampleRate);
        EXPECT_EQ(decoded.channels, e.channels);
        // frames() divides the sample count by channels; one stereo second at 16000 Hz gives 32000
        // samples, 16000 frames and 1.0 s.
        const double seconds = static_cast<double>(decoded.frames()) / e.sampleRate;
        // A 3 ms tolerance is 48 frames at 16000 Hz.
        EXPECT_NEAR(seconds, e.seconds, 0.003);
        int peak = 0;
        for (int16_t s : decoded.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // 8000 is about a quarter of the int16 full scale.
        EXPECT_GT(peak, 8000);
    }
}

}  // namespace

namespace {

// How a looping sound behaves at its loop point, on the first channel: the mean
// step from one sample to the next, the step from the last sample back to the
// first, and the loudness of the whole sound and of 20 ms either side of the seam.
struct Seam {
    double meanStep = 0;
    // This is the absolute difference between the last frame and the first, the step the sound
    // takes when it wraps.
    double seamStep = 0;
    double rms = 0;
    double rmsBefore = 0;
    double rmsAfter = 0;
};

// Only channel 0 is read: at(frame) indexes frame * channels.
Seam seamOf(const std::vector<double>& samples, int channels, int rate) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    auto at = [&](size_t frame) { return samples[frame * static_cast<size_t>(channels)]; };
    auto rms = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += at(i) * at(i);
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    Seam s;
    for (size_t i = 1; i < frames; ++i) s.meanStep += std::abs(at(i) - at(i - 1));
    // N frames give N - 1 steps, so 4 frames average 3 differences.
    s.meanStep /= static_cast<double>(frames - 1);
    s.seamStep = std::abs(at(0) - at(frames - 1));
    // The 20 ms window is rate / 50, for example 16000 / 50 = 320 frames.
    const size_t window = static_cast<size_t>(rate / 50);
    s.rms = rms(0, frames);
    s.rmsBefore = rms(frames - window, frames);
    s.rmsAfter = rms(0, window);
    return s;
}

TEST(Pack, LoopedSoundsJoinWithoutAClickOrAGap) {
    // Weather and music loop: the end must run into the start like any other step,
    // with sound on both sides (no silence from encoder delay or fades).
    for (const char* name : {"rain", "wind", "zorim", "valtu", "brenx", "intro", "outro"}) {
        SCOPED_TRACE(name);
        const kv::WaveEntry* entry = kv::findWaveEntry(name);
        ASSERT_NE(entry, nullptr);
        const kvtest::Wave wave = kvtest::readWave(pack().require(Kind::Wave, name));
        std::vector<double> samples;
        // Decoded MP3 samples are divided by 32768 to match pcmSamples' -1..1 scale, so seamOf
        // sees the same range from either source.
        if (entry->mp3) {
            for (int16_t v : kvtest::decodeMp3(wave.chunks.at("data")).samples) samples.push_back(v / 32768.0);
        } else {
            samples = kvtest::pcmSamples(wave);
        }
        const Seam seam = seamOf(samples, entry->channels, entry->sampleRate);
        EXPECT_GT(seam.meanStep, 0.0);
        // A click shows up as a wrap step far above the typical step; up to 4 times the mean is
        // allowed.
        EXPECT_LT(seam.seamStep, 4 * seam.meanStep);
        // Each 20 ms edge must carry more than a fifth of the overall RMS, so a silent lead-in or
        // a fade-out fails.
        EXPECT_GT(seam.rmsBefore, 0.2 * seam.rms);
        EXPECT_GT(seam.rmsAfter, 0.2 * seam.rms);
    }
}

}  // namespace

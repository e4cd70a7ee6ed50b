/*
 * Checks the built-in asset catalogue. It tests the bitmap and wave counts, that names stay unique
 * when case is ignored, the allowed depths, channel counts and sample sizes, the sizes of sample
 * bitmaps and every capsule frame, and that lookups by name ignore case.
 */
#include "assets/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

std::string lower(std::string_view s) {
    std::string out;
    // Casting to unsigned char first keeps std::tolower from receiving a negative char, which it
    // does not accept.
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

const kv::BitmapEntry& bitmap(std::string_view name) {
    const kv::BitmapEntry* e = kv::findBitmapEntry(name);
    // Throwing instead of returning null makes a missing entry fail the test with its name, rather
    // than dereferencing null.
    if (e == nullptr) throw std::runtime_error("missing bitmap " + std::string(name));
    return *e;
}

TEST(Catalogue, HasAllBitmapsWithUniqueNames) {
    const auto bitmaps = kv::bitmapCatalogue();
    EXPECT_EQ(bitmaps.size(), 329u);
    std::set<std::string> names;
    for (const kv::BitmapEntry& e : bitmaps) {
        // Names are lowered before insertion, so two names that differ only in case count as
        // duplicates.
        EXPECT_TRUE(names.insert(lower(e.name)).second) << "duplicate bitmap name " << e.name;
        EXPECT_GT(e.width, 0) << e.name;
        EXPECT_GT(e.height, 0) << e.name;
        EXPECT_TRUE(e.bitsPerPixel == 1 || e.bitsPerPixel == 4 || e.bitsPerPixel == 8 || e.bitsPerPixel == 24)
            << e.name;
    }
}

TEST(Catalogue, HasAllWavesInOrderWithUniqueNames) {
    const auto waves = kv::waveCatalogue();
    // This is an ASSERT and not an EXPECT because the checks below index the list up to waves[20].
    ASSERT_EQ(waves.size(), 21u);
    EXPECT_EQ(waves[0].name, "rebondsurmur");
    EXPECT_EQ(waves[9].name, "rain");
    EXPECT_EQ(waves[11].name, "zorim");
    EXPECT_EQ(waves[20].name, "bip");
    std::set<std::string> names;
    int mp3 = 0;
    for (const kv::WaveEntry& e : waves) {
        EXPECT_TRUE(names.insert(lower(e.name)).second) << "duplicate wave name " << e.name;
        EXPECT_TRUE(e.channels == 1 || e.channels == 2) << e.name;
        EXPECT_GT(e.seconds, 0.0) << e.name;
        // MP3 entries must report 0 bits per sample, while other entries must report 8 or 16.
        if (e.mp3) {
            ++mp3;
            EXPECT_EQ(e.bitsPerSample, 0) << e.name;
        } else {
            EXPECT_TRUE(e.bitsPerSample == 8 || e.bitsPerSample == 16) << e.name;
        }
    }
    EXPECT_EQ(mp3, 8);
}

TEST(Catalogue, SeriesHaveTheirSizesAndDepths) {
    EXPECT_EQ(bitmap("BACKGROUND").width, 800);
    EXPECT_EQ(bitmap("BACKGROUND").height, 600);
    EXPECT_EQ(bitmap("pause").bitsPerPixel, 1);
    EXPECT_EQ(bitmap("pause").width, 549);
    EXPECT_EQ(bitmap("balle").bitsPerPixel, 24);
    EXPECT_EQ(bitmap("7").width, 19);
    EXPECT_EQ(bitmap("7").height, 17);
    EXPECT_EQ(bitmap("pluie10").bitsPerPixel, 4);
    EXPECT_EQ(bitmap("trainee3").bitsPerPixel, 4);
    EXPECT_EQ(bitmap("texture9").bitsPerPixel, 1);
    EXPECT_EQ(bitmap("texture10").bitsPerPixel, 8);
    EXPECT_EQ(bitmap("RAQUET11").width, 90);
    EXPECT_EQ(bitmap("tirraq22").height, 28);
    EXPECT_EQ(bitmap("VIES").width, 27);
    EXPECT_EQ(bitmap("mer8").width, 64);
    // Each series ends at a known frame: mer8 exists but mer9 does not.
    EXPECT_EQ(kv::findBitmapEntry("mer9"), nullptr);
    EXPECT_EQ(kv::findBitmapEntry("RAQUET12"), nullptr);
    EXPECT_EQ(kv::findBitmapEntry("BRIQUE9"), nullptr);

    // 23 capsule kinds with ten frames each, all 40 x 20 in 8 bits.
    const char* kinds[] = {"next", "wind", "bonusgun", "kills", "ballx2", "gun+", "rainbonus", "x",
                           "boa",  "slow", "goa",      "big",   "small",  "long", "glue",      "short",
                           "mega", "life", "ptsp",     "ptsm",  "mphp",   "mphm", "wall"};
    int capsules = 0;
    for (const char* kind : kinds)
        for (int i = 1; i <= 10; ++i) {
            // Frame names are the kind followed by 1 to 10, so for example "gun+" gives "gun+1" to
            // "gun+10".
            const kv::BitmapEntry& e = bitmap(std::string(kind) + std::to_string(i));
            EXPECT_EQ(e.width, 40);
            EXPECT_EQ(e.height, 20);
            EXPECT_EQ(e.bitsPerPixel, 8);
            ++capsules;
        }
    // 23 kinds times 10 frames gives 230.
    EXPECT_EQ(capsules, 230);
}

TEST(Catalogue, LooksUpNamesIgnoringCase) {
    const kv::BitmapEntry* e = kv::findBitmapEntry("BRIQUEincassable");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "BRIQUEINCASSABLE");
    const kv::WaveEntry* w = kv::findWaveEntry("ZORIM");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "zorim");
    EXPECT_TRUE(w->mp3);
    EXPECT_EQ(w->sampleRate, 16000);
    EXPECT_EQ(kv::findWaveEntry("nosuchsound"), nullptr);
    EXPECT_TRUE(kv::sameName("Gun+1", "GUN+1"));
    EXPECT_FALSE(kv::sameName("gun+1", "gun+2"));
    // sameName compares whole names, so "gun" is not treated as matching the longer "gun+".
    EXPECT_FALSE(kv::sameName("gun", "gun+"));
}

}  // namespace

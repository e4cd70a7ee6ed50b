// The music switch of the level layouts, checked through what the sound bank asked
// of a logging sound device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "level_test_support.h"
#include "levels/layouts.h"
#include "levels/progression.h"
#include "platform/trace.h"
#include "support/fake_sound.h"

namespace kv {
namespace {

// Buffer numbers are the order in which the sounds are created.
constexpr int zorimBuffer = 11;
// The literal prefixes "11 ", "12 " and "19 " checked in AStoppedTrackResumesWhenItComesBack must
// stay in step with these three numbers.
constexpr int valtuBuffer = 12;
constexpr int brenxBuffer = 19;

// Builds one entry in the form the logging device records, the buffer number, a space, then the
// operation; for example op(12, "play looped") gives "12 play looped".
std::string op(int buffer, const char* what) {
    return std::to_string(buffer) + " " + what;
}

// Members are built in declaration order, so device and trace exist before bank takes them. The
// constructor loads every sound from the pack file, gives the bank to the game, and then empties
// the log.
struct MusicFixture {
    Trace trace;
    test::FakeSoundDevice device;
    SoundBank bank{device, trace};
    std::unique_ptr<Game> g = test::makeGame();
    MusicFixture() {
        bank.loadAll(ResourceStore::open(KV_PACK_FILE));
        g->sounds = &bank;
        // Loading the sounds leaves entries in the log, so it is emptied here; each test then sees
        // only what layLevel or nextlevel asked for.
        device.log.ops.clear();
    }
};

// One level and the exact sequence of device operations that laying it out should produce.
struct MusicStep {
    int level;
    std::vector<std::string> ops;
};

// From level 2 on, each row stops the other two music buffers, always in the order zorim, valtu,
// brenx, and then loops the level's own buffer. The tracks do not simply rotate: level 7 plays
// zorim and level 8 plays brenx. Level 1 asks for nothing.
TEST(LevelMusic, EachLevelStopsTheOtherTracksAndLoopsItsOwn) {
    const std::vector<MusicStep> expected{
        {1, {}},
        {2, {op(zorimBuffer, "stop"), op(brenxBuffer, "stop"), op(valtuBuffer, "play looped")}},
        {3, {op(zorimBuffer, "stop"), op(valtuBuffer, "stop"), op(brenxBuffer, "play looped")}},
        {4, {op(valtuBuffer, "stop"), op(brenxBuffer, "stop"), op(zorimBuffer, "play looped")}},
        {5, {op(zorimBuffer, "stop"), op(brenxBuffer, "stop"), op(valtuBuffer, "play looped")}},
        {6, {op(zorimBuffer, "stop"), op(valtuBuffer, "stop"), op(brenxBuffer, "play looped")}},
        {7, {op(valtuBuffer, "stop"), op(brenxBuffer, "stop"), op(zorimBuffer, "play looped")}},
        {8, {op(zorimBuffer, "stop"), op(valtuBuffer, "stop"), op(brenxBuffer, "play looped")}},
        {9, {op(zorimBuffer, "stop"), op(brenxBuffer, "stop"), op(valtuBuffer, "play looped")}},
        {10, {op(valtuBuffer, "stop"), op(brenxBuffer, "stop"), op(zorimBuffer, "play looped")}},
        {11, {op(zorimBuffer, "stop"), op(valtuBuffer, "stop"), op(brenxBuffer, "play looped")}},
        {12, {op(zorimBuffer, "stop"), op(brenxBuffer, "stop"), op(valtuBuffer, "play looped")}},
    };
    MusicFixture f;
    for (const MusicStep& step : expected) {
        // Emptied for each level, so one layLevel call is compared against one row.
        f.device.log.ops.clear();
        layLevel(*f.g, step.level);
        // Vector equality checks both the count and the order of the operations.
        EXPECT_EQ(f.device.log.ops, step.ops) << "level " << step.level;
    }
}

TEST(LevelMusic, ConsecutiveLevelsNeverShareATrack) {
    MusicFixture f;
    std::string previous = op(zorimBuffer, "play looped");  // started by the main cycle for level 1
    for (int level = 2; level <= 12; ++level) {
        f.device.log.ops.clear();
        layLevel(*f.g, level);
        // Guards the call to back() on the next line, which would be undefined on an empty log.
        ASSERT_FALSE(f.device.log.ops.empty());
        // As the table above shows, the last operation is the looped start of the level's own
        // track.
        const std::string started = f.device.log.ops.back();
        EXPECT_NE(started, previous) << "level " << level;
        previous = started;
    }
}

// This test checks the bank's own playing state, not just the log.
TEST(LevelMusic, AStoppedTrackResumesWhenItComesBack) {
    MusicFixture f;
    f.bank.play(SoundId::zorim, true);  // the main cycle's start of level 1
    layLevel(*f.g, 2);
    EXPECT_FALSE(f.bank.isPlaying(SoundId::zorim));
    EXPECT_TRUE(f.bank.isPlaying(SoundId::valtu));
    layLevel(*f.g, 3);
    // Level 3 stops valtu and starts brenx. Level 4 then stops valtu and brenx and loops zorim
    // again, so zorim comes back without being started afresh.
    layLevel(*f.g, 4);
    EXPECT_TRUE(f.bank.isPlaying(SoundId::zorim));
    EXPECT_FALSE(f.bank.isPlaying(SoundId::valtu));
    EXPECT_FALSE(f.bank.isPlaying(SoundId::brenx));
    // Nothing but stops and looped plays was asked of the music buffers: no rewind.
    for (const std::string& o : f.device.log.ops) {
        // rfind(prefix, 0) == 0 is a starts-with test. The trailing space keeps a number such as
        // 110 from matching 11.
        const bool music = o.rfind("11 ", 0) == 0 || o.rfind("12 ", 0) == 0 || o.rfind("19 ", 0) == 0;
        if (music) {
            // Any other operation on a music buffer fails here and prints the offending entry.
            EXPECT_TRUE(o.ends_with(" stop") || o.ends_with(" play looped")) << o;
        }
    }
}

TEST(LevelMusic, NextlevelSwitchesToTheNewLevelsTrack) {
    MusicFixture f;
    auto display = createHeadlessDisplay();
    f.g->display = display.get();
    // Lays out level 1 before the level-1 flags below are set.
    niveau1(*f.g);
    // nextlevel only moves on when the current level is marked done and levelCleared is -1, as the
    // Nextlevel tests in the progression file show.
    f.g->s.score.levelDone[1] = true;
    f.g->s.score.levelCleared = -1;
    nextlevel(*f.g);
    EXPECT_EQ(f.g->s.score.level, 2);
    EXPECT_TRUE(f.bank.isPlaying(SoundId::valtu));
    const auto& ops = f.device.log.ops;
    // Two stops and one looped play give at least three entries. The ASSERT also guards the back()
    // call that follows.
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops.back(), op(valtuBuffer, "play looped"));
}

}  // namespace
}  // namespace kv

/*
 * Checks the end-of-level rules. levelCompletionTest is run against chosen brick counts and effect
 * flags, nextlevel is run from a cleared level to the next with its box wipe, and a whole game is
 * played through all twelve levels. Each test builds a Game on the heap and then either empties
 * and fills brick lists with the shared helpers or lays out a real level. It sets the score and
 * effect flags, then reads back levelDone, levelCleared, levelPassed, score, running and
 * hiddenShown. The nextlevel tests attach a headless display and count presented frames to tell
 * whether the wipe ran.
 */
#include "levels/progression.h"

#include <gtest/gtest.h>

#include "level_test_support.h"
#include "levels/box_wipe.h"
#include "levels/layouts.h"

namespace kv {
namespace {

// A level in play (level 5) with chosen numbers of coloured, hidden and unbreakable
// bricks left and chosen effects on.
struct CompletionCase {
    // Becomes the test name suffix through the name generator passed to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    int coloured;
    int hidden;
    int unbreakable;
    // Copied into megaActive. In the rows below, leftover unbreakable bricks keep the level open
    // only while this is on.
    bool mega;
    // Copied into gunPlusActive. In the rows below, it changes no outcome on its own.
    bool gunPlus;
    // Copied into skipLevel. Every row with it set is cleared, whatever bricks remain.
    bool skip;
    // The value of hiddenShown before the call, so the rows can check that it is never turned back
    // off.
    bool shownBefore;
    bool cleared;  // expected
    bool shown;    // expected hiddenShown
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, MarksTheLevelAndShowsHiddenBricks) {
    const CompletionCase& c = GetParam();
    auto g = test::makeGame();
    test::emptyAllKinds(*g);
    // Brique6 stands for all the coloured kinds; EveryColouredKindCounts covers the other seven.
    test::fillKind(*g, Brique6, c.coloured);
    test::fillKind(*g, Cachee, c.hidden);
    test::fillKind(*g, Incassable, c.unbreakable);
    GameState& s = g->s;
    s.score.level = 5;
    s.score.score = 4321;
    s.flow.running = true;
    s.effects.megaActive = c.mega;
    s.shots.gunPlusActive = c.gunPlus;
    s.score.skipLevel = c.skip;
    s.effects.hiddenShown = c.shownBefore;

    // At level 5 the call returns false in every row. Only the level-12 tests below see true, when
    // the game ends.
    EXPECT_FALSE(levelCompletionTest(*g));

    EXPECT_EQ(s.score.levelDone[5], c.cleared);
    // -1 marks a freshly cleared level and 0 means none, so a row's expected flag decides both
    // values.
    EXPECT_EQ(s.score.levelCleared, c.cleared ? -1 : 0);
    EXPECT_EQ(s.effects.hiddenShown, c.shown);
    // Only levelDone[5] may change; both neighbours and both ends of the array stay false.
    for (int k : {0, 4, 6, 12}) EXPECT_FALSE(s.score.levelDone[static_cast<size_t>(k)]) << k;
    // Below level 12, clearing gives no bonus and does not stop the game.
    EXPECT_EQ(s.score.score, 4321);
    EXPECT_TRUE(s.flow.running);
}

// The rows show the rules. A level is cleared when no coloured or hidden bricks are left, and
// unbreakable ones count only under mega. Hidden bricks alone turn hiddenShown on without
// clearing. skipLevel clears regardless, yet with only hidden bricks left it still sets
// hiddenShown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionTest,
    ::testing::Values(
        // name; coloured, hidden, unbreakable bricks left; mega, gun+, skipLevel, hiddenShown
        // before; then expected: level cleared, hiddenShown after.
        CompletionCase{"NothingLeft", 0, 0, 0, false, false, false, false, true, false},
        CompletionCase{"OnlyUnbreakableLeft", 0, 0, 3, false, false, false, false, true, false},
        CompletionCase{"OnlyUnbreakableUnderMega", 0, 0, 3, true, false, false, false, false, false},
        CompletionCase{"OnlyUnbreakableUnderGunPlus", 0, 0, 3, false, true, false, false, true, false},
        CompletionCase{"UnbreakableUnderMegaAndGunPlus", 0, 0, 1, true, true, false, false, false, false},
        CompletionCase{"NothingLeftUnderMega", 0, 0, 0, true, false, false, false, true, false},
        CompletionCase{"NothingLeftUnderGunPlus", 0, 0, 0, false, true, false, false, true, false},
        CompletionCase{"ColouredLeft", 1, 0, 0, false, false, false, false, false, false},
        CompletionCase{"ColouredLeftUnderMega", 2, 0, 0, true, false, false, false, false, false},
        CompletionCase{"OnlyHiddenLeft", 0, 2, 0, false, false, false, false, false, true},
        CompletionCase{"HiddenAndUnbreakableLeft", 0, 1, 4, false, false, false, false, false, true},
        CompletionCase{"HiddenUnderMega", 0, 1, 0, true, false, false, false, false, true},
        CompletionCase{"ColouredAndHiddenLeft", 1, 1, 0, false, false, false, false, false, false},
        CompletionCase{"ShownStaysWhileColouredLeft", 1, 1, 0, false, false, false, true, false, true},
        CompletionCase{"SkipWithBricksLeft", 3, 0, 2, false, false, true, false, true, false},
        CompletionCase{"SkipUnderMega", 3, 0, 2, true, false, true, false, true, false},
        CompletionCase{"SkipWithOnlyHiddenLeft", 0, 2, 0, false, false, true, false, true, true}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

TEST(CompletionTest, EveryColouredKindCounts) {
    // A single brick of any one of the eight coloured kinds is enough to keep the level open.
    for (BrickKind kind : {Brique1, Brique2, Brique3, Brique4, Brique5, Brique6, Brique7, Brique8}) {
        auto g = test::makeGame();
        test::emptyAllKinds(*g);
        test::fillKind(*g, kind, 1);
        g->s.score.level = 3;
        EXPECT_FALSE(levelCompletionTest(*g));
        // brickKindNames indexes by kind, so a failure names the kind that did not count.
        EXPECT_FALSE(g->s.score.levelDone[3]) << brickKindNames[kind];
    }
}

// Only unbreakable bricks are left, so level 12 counts as cleared. The call returns true, adds
// 1000 to the score (2000 becomes 3000) and stops the game.
TEST(CompletionTest, ClearingLevel12WinsTheGame) {
    auto g = test::makeGame();
    test::emptyAllKinds(*g);
    test::fillKind(*g, Incassable, 5);
    g->s.score.level = 12;
    g->s.score.score = 2000;
    g->s.flow.running = true;
    EXPECT_TRUE(levelCompletionTest(*g));
    EXPECT_TRUE(g->s.score.levelDone[12]);
    EXPECT_EQ(g->s.score.levelCleared, -1);
    EXPECT_EQ(g->s.score.score, 3000);
    EXPECT_FALSE(g->s.flow.running);
}

TEST(CompletionTest, Level12WithBricksLeftGoesOn) {
    auto g = test::makeGame();
    // Lays out the real level 12, which still has breakable bricks.
    niveau12(*g);
    g->s.score.score = 2000;
    g->s.flow.running = true;
    EXPECT_FALSE(levelCompletionTest(*g));
    EXPECT_FALSE(g->s.score.levelDone[12]);
    EXPECT_EQ(g->s.score.score, 2000);
    EXPECT_TRUE(g->s.flow.running);
}

// At level 12, skipLevel ends the game with the 1000 bonus (0 becomes 1000) and leaves hiddenShown
// false, although only hidden bricks remain. At level 5 the same situation sets hiddenShown.
TEST(CompletionTest, SkippingLevel12EndsThePassBeforeTheHiddenRule) {
    auto g = test::makeGame();
    test::emptyAllKinds(*g);
    test::fillKind(*g, Cachee, 3);
    g->s.score.level = 12;
    g->s.score.skipLevel = true;
    g->s.flow.running = true;
    EXPECT_TRUE(levelCompletionTest(*g));
    EXPECT_EQ(g->s.score.score, 1000);
    EXPECT_FALSE(g->s.flow.running);
    EXPECT_FALSE(g->s.effects.hiddenShown);
}

// A game with a headless display, at level `level` laid out and found cleared.
struct ClearedLevel {
    // display is declared before g, so it is destroyed after it; the raw pointer set in g->display
    // is therefore never left pointing at a freed display while g is alive.
    std::unique_ptr<Display> display = createHeadlessDisplay();
    std::unique_ptr<Game> g = test::makeGame();
    explicit ClearedLevel(int level) {
        g->display = display.get();
        layLevel(*g, level);
        // Levels before `level` are marked both done and passed, as if the game had reached it
        // normally.
        for (int k = 1; k < level; ++k) {
            g->s.score.levelDone[static_cast<size_t>(k)] = true;
            g->s.score.levelPassed[static_cast<size_t>(k)] = true;
        }
        g->s.score.levelDone[static_cast<size_t>(level)] = true;
        g->s.score.levelCleared = -1;
        // A baseline of 500, so the 100 that nextlevel adds shows up as 600.
        g->s.score.score = 500;
    }
};

TEST(Nextlevel, MovesToTheNextLevel) {
    ClearedLevel c(1);
    Game& g = *c.g;
    GameState& s = g.s;
    // Every mark is set, so the test can see exactly which marks laying out level 2 clears.
    s.bricks.hiddenHit.fill(true);
    s.effects.megaActive = true;
    s.score.skipLevel = true;
    s.balls.ballCount = 3;
    s.bat.batWidth = 120;
    const uint64_t framesBefore = c.display->presentedFrames();

    nextlevel(g);

    // The box wipe presents boxWipeSteps frames; MovesOnFromTheClearedLevelOnly pins that count at
    // 54.
    EXPECT_EQ(c.display->presentedFrames() - framesBefore, static_cast<uint64_t>(boxWipeSteps));
    EXPECT_TRUE(s.score.levelPassed[1]);
    EXPECT_FALSE(s.score.levelPassed[2]);
    EXPECT_EQ(s.score.score, 600);
    EXPECT_EQ(s.score.level, 2);
    // last is the index of the final live brick, so 79 bricks give 78 and 13 hidden bricks give
    // 12.
    EXPECT_EQ(s.bricks.bricks[Brique1].last, 78);  // level 2 has 79 of them
    EXPECT_EQ(s.bricks.bricks[Cachee].last, 12);
    EXPECT_EQ(s.score.levelCleared, 0);
    // The effect reset ran.
    EXPECT_FALSE(s.effects.megaActive);
    EXPECT_FALSE(s.score.skipLevel);
    // Under the effect reset the ball count returns to 1 and the bat width to 90.
    EXPECT_EQ(s.balls.ballCount, 1);
    EXPECT_EQ(s.bat.batWidth, 90);
    // The marks of level 2's thirteen hidden bricks are cleared, the rest untouched.
    for (size_t i = 0; i < 13; ++i) EXPECT_FALSE(s.bricks.hiddenHit[i]) << i;
    // Index 13 lies beyond level 2's hidden bricks, so its mark survives.
    EXPECT_TRUE(s.bricks.hiddenHit[13]);
}

TEST(Nextlevel, DoesNothingUntilTheLevelIsCleared) {
    ClearedLevel c(4);
    Game& g = *c.g;
    // With levelCleared at 0, nextlevel must do nothing: no frames, the same level and the same
    // score.
    g.s.score.levelCleared = 0;
    const uint64_t framesBefore = c.display->presentedFrames();
    nextlevel(g);
    EXPECT_EQ(c.display->presentedFrames(), framesBefore);
    EXPECT_EQ(g.s.score.level, 4);
    EXPECT_FALSE(g.s.score.levelPassed[4]);
    EXPECT_EQ(g.s.score.score, 500);
}

TEST(Nextlevel, MovesOnFromTheClearedLevelOnly) {
    ClearedLevel c(6);
    Game& g = *c.g;
    const uint64_t framesBefore = c.display->presentedFrames();
    nextlevel(g);
    EXPECT_EQ(c.display->presentedFrames() - framesBefore, 54u);
    EXPECT_EQ(g.s.score.level, 7);
    EXPECT_EQ(g.s.score.score, 600);
    EXPECT_TRUE(g.s.score.levelPassed[6]);
    // The new level starts with its done mark still unset.
    EXPECT_FALSE(g.s.score.levelDone[7]);
}

// Even a cleared level 12 only has its levelCleared mark reset to 0; there is no wipe, no bonus
// and no passed mark.
TEST(Nextlevel, NeverMovesOnFromLevel12) {
    ClearedLevel c(12);
    Game& g = *c.g;
    const uint64_t framesBefore = c.display->presentedFrames();
    nextlevel(g);
    EXPECT_EQ(c.display->presentedFrames(), framesBefore);
    EXPECT_EQ(g.s.score.level, 12);
    EXPECT_EQ(g.s.score.score, 500);
    EXPECT_FALSE(g.s.score.levelPassed[12]);
    EXPECT_EQ(g.s.score.levelCleared, 0);
}

// levelCleared is -1 but the level is not done, so the mark is simply reset.
TEST(Nextlevel, ClearedMarkWithoutADoneLevelIsJustReset) {
    ClearedLevel c(3);
    Game& g = *c.g;
    g.s.score.levelDone[3] = false;
    nextlevel(g);
    EXPECT_EQ(g.s.score.level, 3);
    EXPECT_EQ(g.s.score.score, 500);
    EXPECT_EQ(g.s.score.levelCleared, 0);
}

TEST(Progression, AWholeGameScores2100AndEndsOnLevel12) {
    auto display = createHeadlessDisplay();
    auto g = test::makeGame();
    g->display = display.get();
    niveau1(*g);
    g->s.flow.running = true;

    int levelsPlayed = 0;
    for (;;) {
        ++levelsPlayed;
        // Bounds the loop, so a completion test that never returns true fails instead of spinning
        // forever.
        ASSERT_LE(levelsPlayed, 12);
        EXPECT_EQ(g->s.score.level, levelsPlayed);
        // Every breakable brick is broken; the unbreakable ones stay.
        for (BrickKind kind : {Brique1, Brique2, Brique3, Brique4, Brique5, Brique6, Brique7, Brique8, Cachee})
            g->s.bricks.bricks[kind].last = -1;
        if (levelCompletionTest(*g)) break;
        nextlevel(*g);
    }
    EXPECT_EQ(levelsPlayed, 12);
    // Eleven nextlevel calls at 100 each, plus the 1000 for finishing level 12, give 2100.
    EXPECT_EQ(g->s.score.score, 11 * 100 + 1000);
    EXPECT_FALSE(g->s.flow.running);
    // Eleven wipes of 54 frames each give 594; ending the game on level 12 presents no frames.
    EXPECT_EQ(display->presentedFrames(), 11u * 54u);
    for (size_t k = 1; k <= 11; ++k) EXPECT_TRUE(g->s.score.levelPassed[k]) << k;
    for (size_t k = 1; k <= 12; ++k) EXPECT_TRUE(g->s.score.levelDone[k]) << k;
    EXPECT_FALSE(g->s.score.levelPassed[12]);
}

}  // namespace
}  // namespace kv

// The catch test and the effect, sound and points of every capsule kind.
#include <gtest/gtest.h>

#include <functional>

#include "bonus/catches.h"
#include "bonus/gun_flags.h"
#include "bonus/score_display.h"
#include "bonus_fixture.h"

namespace kv {
namespace {

using test::BonusFixture;
using Sounds = std::vector<std::string>;

// One kind's catch: the sounds it starts, in order, and the points it adds.
struct KindCatch {
    CapsuleKind kind;
    Sounds sounds;
    int32_t points;
};

TEST(Catches, EveryKindPlaysItsSoundsAndScoresItsPoints) {
    const KindCatch cases[] = {
        {Bonusgun, {"ramassebonus"}, 12},
        {Ballx2, {"loseballe"}, 12},
        {GunPlus, {"ramassebonus"}, 12},
        {Rainbonus, {"thunder", "rain (looped)", "ramassebonus"}, 12},
        {X, {"ramassebonus"}, 12},
        {Boa, {"ramassebonus", "exclamm"}, 12},
        {Slow, {"ramassebonus"}, 12},
        {Goa, {"ramassebonus"}, 12},
        {Big, {"ramassebonus"}, 12},
        {Small, {"ramassebonus"}, 12},
        {Short, {"ramassebonus"}, 12},
        {Long, {"ramassebonus"}, 12},
        {Glue, {"ramassebonus"}, 12},
        {Kills, {"ramassebonus"}, 100},
        {Life, {"ramassebonus"}, 12},
        {Mega, {"ramassebonus"}, 12},
        {Ptsp, {"ramassebonus"}, 1000},
        {Ptsm, {"ramassebonus"}, -1000},
        {Mphp, {"ramassebonus"}, 12},
        {Mphm, {"ramassebonus"}, 12},
        {Wind, {"wind (looped)", "ramassebonus"}, 12},
        {Next, {"ramassebonus"}, 12},
        {Wall, {"ramassebonus"}, 12},
    };
    for (const KindCatch& c : cases) {
        BonusFixture f;
        // Score 5000 keeps Ptsm's -1000 above zero. The fireLatch is set to check that every catch
        // clears it.
        f.g.s.score.score = 5000;
        f.g.s.bat.fireLatch = true;
        f.onBat(c.kind);
        catchCapsule(f.g, c.kind);
        const std::string name(capsuleKindNames[c.kind]);
        EXPECT_EQ(f.started(), c.sounds) << name;
        EXPECT_EQ(f.g.s.score.score, 5000 + c.points) << name;
        EXPECT_FALSE(f.slot(c.kind).falling) << name;
        EXPECT_EQ(f.slot(c.kind).fall, 0);
        // The rectangle is zeroed along with fall, so the slot's last picture over the bat no
        // longer overlaps it.
        EXPECT_EQ(f.slot(c.kind).rect.top, 0);
        EXPECT_EQ(f.slot(c.kind).rect.bottom, 0);
        EXPECT_FALSE(f.g.s.bat.fireLatch) << name;
        // catchPoints must agree with the points the catch itself added.
        EXPECT_EQ(catchPoints(c.kind), c.points);
    }
}

TEST(Catches, TheRainStartsLoopingAtFullVolume) {
    BonusFixture f;
    f.onBat(Rainbonus);
    catchCapsule(f.g, Rainbonus);
    const std::string rain = std::to_string(static_cast<int>(SoundId::rain));
    // The last three operations are the rain's volume, its looped start and one more. Volume 0 is
    // taken as full volume, as the test's name says.
    const std::vector<std::string> tail(f.device.log.ops.end() - 3, f.device.log.ops.end());
    EXPECT_EQ(tail[0], rain + " volume 0");
    EXPECT_EQ(tail[1], rain + " play looped");
    EXPECT_TRUE(f.g.s.effects.rainActive);
    EXPECT_TRUE(f.g.s.effects.hiddenShown);
    EXPECT_EQ(f.g.s.effects.hiddenShownTimer, 0);
}

TEST(Catches, ACapsuleSharingOnlyAnEdgeWithTheBatFallsOn) {
    // These rectangles touch the bat {467, 718, 557, 738} only at its top, left or right edge, and
    // edge contact is expected not to count as overlap.
    const Rect edges[] = {{480, 698, 520, 718}, {427, 720, 467, 740}, {557, 720, 597, 740}};
    for (const Rect& r : edges) {
        BonusFixture f;
        f.onBat(Life);
        f.slot(Life).rect = r;
        catchCapsule(f.g, Life);
        EXPECT_TRUE(f.slot(Life).falling);
        // Lives stay at the fixture's 2, so the Life catch did not run.
        EXPECT_EQ(f.g.s.score.lives, 2);
        EXPECT_TRUE(f.played().empty());
    }
}

TEST(Catches, FlagEffectsAreSwitchedOn) {
    struct Flag {
        CapsuleKind kind;
        std::function<bool(const GameState&)> isOn;
    };
    const Flag cases[] = {
        {Bonusgun, [](const GameState& s) { return s.shots.gunPending && !s.shots.gunActive; }},
        {GunPlus, [](const GameState& s) { return s.shots.gunPlusPending && !s.shots.gunPlusActive; }},
        {Mega, [](const GameState& s) { return s.effects.megaActive; }},
        {Wind, [](const GameState& s) { return s.effects.windActive && s.effects.windTimer == 0; }},
        {Next, [](const GameState& s) { return s.score.skipLevel; }},
        {Wall, [](const GameState& s) { return s.effects.wallDissolve; }},
        {Life, [](const GameState& s) { return s.score.lives == 3; }},
        {Glue, [](const GameState& s) { return s.bat.glueActive; }},
    };
    for (const Flag& c : cases) {
        BonusFixture f;
        // windTimer starts at 600 so the Wind check can see the catch reset it to 0.
        f.g.s.effects.windTimer = 600;
        f.onBat(c.kind);
        catchCapsule(f.g, c.kind);
        EXPECT_TRUE(c.isOn(f.g.s)) << capsuleKindNames[c.kind];
    }
}

TEST(Catches, ASecondWindRestartsTheCountAndLeavesTheSoundPlaying) {
    BonusFixture f;
    f.onBat(Wind);
    catchCapsule(f.g, Wind);
    f.g.s.effects.windTimer = 600;
    f.onBat(Wind);
    catchCapsule(f.g, Wind);
    // The second catch resets windTimer but starts no second wind loop, only a second pickup
    // sound.
    EXPECT_EQ(f.g.s.effects.windTimer, 0);
    EXPECT_EQ(f.started(), (Sounds{"wind (looped)", "ramassebonus", "ramassebonus"}));
}

// A multiball catch: the ball count before and the count expected after.
struct Split {
    CapsuleKind kind;
    int before;
    int after;
};

TEST(Catches, MultiballKindsSplitOnlyUpToTheirLimits) {
    // Ballx2 doubles up to 8 balls, X quadruples up to 4 and Boa makes 16 only from one ball.
    // Above those counts the count is unchanged.
    const Split cases[] = {{Ballx2, 1, 2}, {Ballx2, 8, 16}, {Ballx2, 9, 9}, {X, 1, 4},  {X, 2, 8},
                           {X, 4, 16},     {X, 5, 5},       {Boa, 1, 16},   {Boa, 2, 2}};
    for (const Split& c : cases) {
        BonusFixture f;
        for (int i = 0; i < c.before; ++i) f.setBall(i, 100 + 20 * i, 300, 1 + i, -4);
        for (int i = 0; i < c.before; ++i) {
            // Every ball is held on the glued bat at offset 30, so the test can show that a
            // multiball catch frees them all and switches glue off.
            f.g.s.balls.ballStuck[static_cast<size_t>(i)] = true;
            f.g.s.balls.stuckOffset[static_cast<size_t>(i)] = 30;
        }
        f.g.s.bat.glueActive = true;
        f.onBat(c.kind);
        catchCapsule(f.g, c.kind);
        const std::string what = std::string(capsuleKindNames[c.kind]) + " with " + std::to_string(c.before);
        EXPECT_EQ(f.g.s.balls.ballCount, c.after) << what;
        EXPECT_FALSE(f.g.s.bat.glueActive) << what;
        for (int i = 0; i < c.after; ++i) {
            EXPECT_FALSE(f.g.s.balls.ballStuck[static_cast<size_t>(i)]) << what;
            EXPECT_EQ(f.g.s.balls.stuckOffset[static_cast<size_t>(i)], 0) << what;
        }
        // The exclamation shows only when Boa actually splits.
        const bool split16 = c.kind == Boa && c.after == 16;
        EXPECT_EQ(f.g.s.effects.excShown, split16) << what;
        // Ballx2 plays loseballe in place of the pickup sound, and Boa adds exclamm only when it
        // splits.
        const Sounds sounds = c.kind == Ballx2 ? Sounds{"loseballe"}
                              : split16        ? Sounds{"ramassebonus", "exclamm"}
                                               : Sounds{"ramassebonus"};
        EXPECT_EQ(f.started(), sounds) << what;
        // 12 points are scored even when the ball limit stops the split.
        EXPECT_EQ(f.g.s.score.score, 12) << what;
    }
}

TEST(Catches, DoublingCopiesEachBallFlyingTheOtherWay) {
    BonusFixture f;
    f.setBall(0, 100, 300, 1.5, -4);
    f.setBall(1, 200, 310, -2, 5);
    f.onBat(Ballx2);
    catchCapsule(f.g, Ballx2);
    const BallState& b = f.g.s.balls;
    // Copies follow the originals: ball 2 is ball 0 and ball 3 is ball 1, each with both
    // components negated. ballSpeed is the size of the new dy.
    EXPECT_EQ(b.ballX[2], 100);
    EXPECT_EQ(b.ballY[3], 310);
    EXPECT_EQ(b.ballDX[2], -1.5);
    EXPECT_EQ(b.ballDY[2], 4);
    EXPECT_EQ(b.ballDX[3], 2);
    EXPECT_EQ(b.ballDY[3], -5);
    EXPECT_EQ(b.ballSpeed[3], 5);
}

TEST(Catches, XWithOneBallSendsTheCopiesIntoTheOtherThreeQuarters) {
    BonusFixture f;
    f.setBall(0, 100, 300, 2, -4);
    f.onBat(X);
    catchCapsule(f.g, X);
    const BallState& b = f.g.s.balls;
    // Ball 0 keeps its flight, and copies 1 to 3 take (dx, -dy), (-dx, -dy) and (-dx, dy). For
    // example, (2, -4) gives (2, 4), (-2, 4) and (-2, -4).
    const std::pair<double, double> expected[] = {{2, -4}, {2, 4}, {-2, 4}, {-2, -4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b.ballDX[i], expected[i].first) << i;
        EXPECT_EQ(b.ballDY[i], expected[i].second) << i;
        EXPECT_EQ(b.ballX[i], 100);
    }
}

TEST(Catches, XWithFourBallsGivesTheTwelveListedVelocities) {
    BonusFixture f;
    const std::pair<double, double> v[] = {{1, -4}, {2, -5}, {-3, 6}, {4, 3.5}};
    for (int j = 0; j < 4; ++j) f.setBall(j, 100 + 10 * j, 300 + j, v[j].first, v[j].second);
    f.onBat(X);
    catchCapsule(f.g, X);
    const BallState& b = f.g.s.balls;
    ASSERT_EQ(b.ballCount, 16);
    for (int j = 0; j < 4; ++j) {
        const auto [dx, dy] = v[j];
        // With four balls, the copies of ball j sit at 4 + 3j to 6 + 3j in the order (-dx, -dy),
        // (-dx, dy), (dx, -dy). Ball 1's copies are 7, 8 and 9.
        const std::pair<double, double> copies[] = {{-dx, -dy}, {-dx, dy}, {dx, -dy}};
        for (int k = 0; k < 3; ++k) {
            const auto n = static_cast<size_t>(4 + 3 * j + k);
            EXPECT_EQ(b.ballDX[n], copies[k].first) << n;
            EXPECT_EQ(b.ballDY[n], copies[k].second) << n;
            EXPECT_EQ(b.ballX[n], 100 + 10 * j) << n;
            EXPECT_EQ(b.ballY[n], 300 + j) << n;
        }
    }
    // No two of the 16 balls may share both velocity and x, which would make two balls fly as one.
    for (size_t i = 0; i < 16; ++i)
        for (size_t k = i + 1; k < 16; ++k)
            EXPECT_FALSE(b.ballDX[i] == b.ballDX[k] && b.ballDY[i] == b.ballDY[k] && b.ballX[i] == b.ballX[k])
                << i << " and " << k << " are the same ball";
}

TEST(Catches, BoaMakesSixteenExactCopiesAndStartsTheExclamation) {
    BonusFixture f;
    f.g.s.effects.excImage = 4;
    f.g.s.effects.excTimer = 99;
    f.onBat(Boa);
    catchCapsule(f.g, Boa);
    const BallState& b = f.g.s.balls;
    // Each copy equals the fixture's ball 0, at (300, 400) flying (2, -5).
    for (size_t i = 1; i < 16; ++i) {
        EXPECT_EQ(b.ballX[i], 300);
        EXPECT_EQ(b.ballY[i], 400);
        EXPECT_EQ(b.ballDX[i], 2);
        EXPECT_EQ(b.ballDY[i], -5);
    }
    EXPECT_TRUE(f.g.s.effects.excShown);
    // The exclamation animation restarts from image 0 and timer 0.
    EXPECT_EQ(f.g.s.effects.excImage, 0);
    EXPECT_EQ(f.g.s.effects.excTimer, 0);
}

struct SpeedCase {
    CapsuleKind kind;
    double dx, dy;
    double newDX, newDY;
};

TEST(Catches, SpeedCapsulesKeepTheDirectionOfFlight) {
    // dy's size becomes 3.5 for Slow and 7 for Goa, and moves by 1 for Mphp and Mphm; dx is scaled
    // by the same ratio. Slow on (2, -5) scales by 3.5 / 5 = 0.7 to (1.4, -3.5). Mphp at 6.2, Mphm
    // at 4.4 and any dy of 0 leave the ball as it was.
    const SpeedCase cases[] = {
        {Slow, 2, -5, 1.4, -3.5},   {Slow, -1, 7, -0.5, 3.5}, {Goa, 2, -5, 2.8, -7},  {Goa, 1, 3.5, 2, 7},
        {Mphp, 2, -4, 2.5, -5},     {Mphp, 3, 6, 3.5, 7},     {Mphp, 1, 6.2, 1, 6.2}, {Mphm, 2, -5, 1.6, -4},
        {Mphm, 4.5, 4.5, 3.5, 3.5}, {Mphm, 1, -4.4, 1, -4.4}, {Slow, 2, 0, 2, 0},     {Mphp, 2, 0, 2, 0},
    };
    for (const SpeedCase& c : cases) {
        BonusFixture f;
        f.setBall(0, 300, 400, c.dx, c.dy);
        f.onBat(c.kind);
        catchCapsule(f.g, c.kind);
        const BallState& b = f.g.s.balls;
        const std::string what = std::string(capsuleKindNames[c.kind]) + " on dy " + std::to_string(c.dy);
        EXPECT_DOUBLE_EQ(b.ballDX[0], c.newDX) << what;
        EXPECT_DOUBLE_EQ(b.ballDY[0], c.newDY) << what;
        // ballSpeed follows the size of the new dy.
        EXPECT_DOUBLE_EQ(b.ballSpeed[0], std::abs(c.newDY)) << what;
    }
}

// Catching Goa after Slow sets fastTaken and clears slowTaken.
TEST(Catches, SlowAndGoaClearEachOthersFlag) {
    BonusFixture f;
    f.onBat(Slow);
    catchCapsule(f.g, Slow);
    EXPECT_TRUE(f.g.s.effects.slowTaken);
    f.onBat(Goa);
    catchCapsule(f.g, Goa);
    EXPECT_TRUE(f.g.s.effects.fastTaken);
    EXPECT_FALSE(f.g.s.effects.slowTaken);
}

struct SizeCase {
    CapsuleKind kind;
    int from, to;
    double shift;
};

TEST(Catches, BallSizeStepsKeepEveryBallsCentre) {
    // Sizes step 10, 15, 18 upwards and back down. Each ball moves by half the size change, so 10
    // to 15 shifts it by -2.5 and keeps its centre.
    const SizeCase cases[] = {{Big, 10, 15, -2.5},  {Big, 15, 18, -1.5},  {Big, 18, 18, 0},
                              {Small, 15, 10, 2.5}, {Small, 18, 15, 1.5}, {Small, 10, 10, 0}};
    for (const SizeCase& c : cases) {
        BonusFixture f;
        f.setBall(1, 500, 200, 1, 4);
        f.g.s.balls.ballWidth = f.g.s.balls.ballHeight = c.from;
        f.onBat(c.kind);
        catchCapsule(f.g, c.kind);
        const BallState& b = f.g.s.balls;
        EXPECT_EQ(b.ballWidth, c.to);
        EXPECT_EQ(b.ballHeight, c.to);
        // Ball 0 is the fixture's ball at x 300 and ball 1 is at y 200; both move by the same
        // shift.
        EXPECT_DOUBLE_EQ(b.ballX[0], 300 + c.shift);
        EXPECT_DOUBLE_EQ(b.ballY[1], 200 + c.shift);
        EXPECT_EQ(f.g.s.score.score, 12);
    }
}

struct WidthCase {
    CapsuleKind kind;
    int from, to;
    double batX;
    double heldOffset;
};

TEST(Catches, BatWidthStepsKeepTheCentreAndHeldBallsTheirShareOfTheBat) {
    // batX moves by half the width change, 400 - 10 / 2 = 395. A held ball's offset scales by the
    // new width over the old: 30 at width 60 becomes 30 * 70 / 60 = 35.
    const WidthCase cases[] = {{Long, 90, 100, 395, 50},
                               {Long, 60, 70, 395, 35},
                               {Long, 120, 120, 400, 30},
                               {Short, 90, 80, 405, 40},
                               {Short, 70, 60, 405, 30.0 * 60 / 70},
                               {Short, 60, 60, 400, 30}};
    for (const WidthCase& c : cases) {
        BonusFixture f;
        f.g.s.bat.batX = 400;
        f.g.s.bat.batWidth = c.from;
        f.setBall(1, 430, 703, 0, 0);
        f.g.s.balls.ballStuck[1] = true;
        f.g.s.balls.stuckOffset[1] = 30;
        f.g.s.balls.stuckOffset[0] = 30;  // ball 0 flies: its offset is left alone
        // At width 90 ball 1 holds 45, so Long gives 45 * 100 / 90 = 50 and Short gives 45 * 80 /
        // 90 = 40.
        f.g.s.balls.stuckOffset[1] = c.from == 90 ? 45 : 30;
        f.onBat(c.kind);
        catchCapsule(f.g, c.kind);
        const std::string what = std::string(capsuleKindNames[c.kind]) + " at " + std::to_string(c.from);
        EXPECT_EQ(f.g.s.bat.batWidth, c.to) << what;
        EXPECT_DOUBLE_EQ(f.g.s.bat.batX, c.batX) << what;
        EXPECT_DOUBLE_EQ(f.g.s.balls.stuckOffset[1], c.heldOffset) << what;
        EXPECT_EQ(f.g.s.balls.stuckOffset[0], 30) << what;
    }
}

TEST(Catches, GlueCaughtTwiceIsOffAndLetsTheHeldBallsGo) {
    BonusFixture f;
    f.onBat(Glue);
    catchCapsule(f.g, Glue);
    ASSERT_TRUE(f.g.s.bat.glueActive);
    f.g.s.balls.ballStuck[0] = true;
    f.g.s.balls.stuckOffset[0] = 25;
    f.onBat(Glue);
    catchCapsule(f.g, Glue);
    // A second Glue switches glue off and releases the held ball 0, clearing its offset.
    EXPECT_FALSE(f.g.s.bat.glueActive);
    EXPECT_FALSE(f.g.s.balls.ballStuck[0]);
    EXPECT_EQ(f.g.s.balls.stuckOffset[0], 0);
}

TEST(Catches, KillsTakesALifeAndResetsOrEndsTheGame) {
    // From 2 lives the game is reset and goes on. From 0 the count drops to -1 and running ends.
    for (int lives : {2, 0}) {
        BonusFixture f;
        f.g.s.score.lives = lives;
        f.g.s.bat.batWidth = 120;
        f.g.s.bat.batX = 400;
        f.g.s.effects.megaActive = true;
        f.setBall(1, 100, 100, 1, 4);
        f.onBat(Kills);
        catchCapsule(f.g, Kills);
        EXPECT_EQ(f.g.s.score.lives, lives - 1);
        EXPECT_EQ(f.g.s.score.score, 100);
        EXPECT_EQ(f.g.s.flow.running, lives > 0);
        EXPECT_EQ(f.g.s.balls.ballCount, 1);
        EXPECT_FALSE(f.g.s.balls.ballLaunched);
        EXPECT_EQ(f.g.s.bat.batWidth, 90);
        // The bat returns to width 90 and keeps its centre: 400 + (120 - 90) / 2 = 415.
        EXPECT_DOUBLE_EQ(f.g.s.bat.batX, 415);
        EXPECT_FALSE(f.g.s.effects.megaActive);
    }
}

TEST(Catches, KillsAndLifeInOneFrameGainNoLife) {
    BonusFixture f;
    f.onBat(Kills);
    f.onBat(Life);
    f.onBat(Glue);
    // Glue is caught first, then Kills, whose reset takes the Life capsule away before its turn.
    // Lives go from 2 to 1 and the score is 12 + 100.
    catchCapsules(f.g);
    EXPECT_EQ(f.g.s.score.lives, 1);
    EXPECT_FALSE(f.slot(Life).falling);
    EXPECT_EQ(f.g.s.score.score, 112) << "Glue, then Kills; Life is gone";
    EXPECT_EQ(f.played(), (Sounds{"ramassebonus", "ramassebonus"}));
}

TEST(Catches, PtsmUnderAThousandLeavesZeroOnceTheScoreIsKept) {
    BonusFixture f;
    f.g.s.score.score = 400;
    f.onBat(Ptsm);
    catchCapsule(f.g, Ptsm);
    // The catch alone may leave a negative score, 400 - 1000 = -600, and scores() then raises it
    // to 0.
    EXPECT_EQ(f.g.s.score.score, -600);
    scores(f.g);
    EXPECT_EQ(f.g.s.score.score, 0);
}

TEST(Catches, MegaCaughtWhileMegaRunsOnlyScores) {
    BonusFixture f;
    f.g.s.effects.megaActive = true;
    f.g.s.effects.megaTimer = 300;
    f.onBat(Mega);
    // A running Mega is left with its timer, and the catch adds only its 12 points.
    catchCapsule(f.g, Mega);
    EXPECT_TRUE(f.g.s.effects.megaActive);
    EXPECT_EQ(f.g.s.effects.megaTimer, 300);
    EXPECT_EQ(f.g.s.score.score, 12);
}

TEST(Catches, SeveralCapsulesInOneFrameTakeEffectInCatchOrder) {
    BonusFixture f;
    f.onBat(Big);    // 15 -> 18
    f.onBat(Small);  // then 18 -> 15
    f.onBat(Ballx2);
    f.onBat(Wind);
    // The sounds show the catch order: Ballx2, Big, Small, Wind. Ballx2 first copies ball 0 into
    // ball 1 at x 300; Big shifts it by -1.5 and Small shifts it back by 1.5.
    catchCapsules(f.g);
    EXPECT_EQ(f.g.s.balls.ballWidth, 15);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballX[1], 300);
    EXPECT_EQ(f.started(), (Sounds{"loseballe", "ramassebonus", "ramassebonus", "wind (looped)", "ramassebonus"}));
    EXPECT_EQ(f.fallingCount(), 0);
}

}  // namespace
}  // namespace kv

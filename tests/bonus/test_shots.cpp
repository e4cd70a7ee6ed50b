// Shots: firing, flight, and what a plain or a gun+ shot does to each kind of brick.
#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "play/shots.h"

namespace kv {
namespace {

using test::BonusFixture;
using test::brickAt;

// Each test gets a game with mouse button 0 held at 0x80, the value the firing tests treat as
// pressed, and with the plain gun switched on.
struct ShotFixture : BonusFixture {
    ShotFixture() {
        g.mouseState.buttons[0] = 0x80;
        g.s.shots.gunActive = true;
        g.s.capsules.capsules[Bonusgun].falling = true;  // keeps drop attempts from releasing the roll's kind
    }
    // The latch is set first because fireVolley fires nothing without it, and a volley that does
    // fire clears it again.
    void click() {
        g.s.bat.fireLatch = true;
        fireVolley(g);
    }
    // Puts shot s of a fired volley so that its top is at y.
    void shotTopAt(int s, int32_t y) {
        ShotState& sh = g.s.shots;
        // Shots s and s+1 share volley s/2, so the rise is measured from that volley's firing
        // height. For example, volleyY 718 and y 315 give a rise of -403.
        sh.shotRise[static_cast<size_t>(s)] = y - sh.volleyY[static_cast<size_t>(s / 2)];
        // Even shots ride the volley's left x and odd shots its right x. With left x 467 and y
        // 315, shot 0 gets the 5-by-9 rect {467, 315, 472, 324}.
        const double x =
            s % 2 == 0 ? sh.volleyLeftX[static_cast<size_t>(s / 2)] : sh.volleyRightX[static_cast<size_t>(s / 2)];
        const int32_t left = static_cast<int32_t>(x);
        sh.shotRect[static_cast<size_t>(s)] = Rect{left, y, left + 5, y + 9};
    }
};

// With the fixture's bat, the two shots start 85 pixels apart, at 467 and 552 on y 718. Each
// climbs 5 per frame, and slot 1 becomes the next to fill.
TEST(Shots, AClickFiresAPairFromBothEndsOfTheBat) {
    ShotFixture f;
    f.click();
    const ShotState& sh = f.g.s.shots;
    EXPECT_TRUE(sh.volleyBusy[0]);
    EXPECT_EQ(sh.volleyLeftX[0], 467);
    EXPECT_EQ(sh.volleyRightX[0], 552);
    EXPECT_EQ(sh.volleyY[0], 718);
    EXPECT_TRUE(sh.shotAlive[0] && sh.shotAlive[1]);
    EXPECT_EQ(sh.shotSpeed[1], 5);
    EXPECT_EQ(sh.nextVolley, 1);
    EXPECT_FALSE(f.g.s.bat.fireLatch);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"tirson"}));
}

TEST(Shots, FiringNeedsTheLatchTheButtonAndTheSlotInTurn) {
    ShotFixture f;
    fireVolley(f.g);  // latch not set
    EXPECT_FALSE(f.g.s.shots.volleyBusy[0]);
    // With the button released, the click sets the latch but still fires nothing.
    f.g.mouseState.buttons[0] = 0;
    f.click();
    EXPECT_FALSE(f.g.s.shots.volleyBusy[0]);
    f.g.mouseState.buttons[0] = 0x80;
    // Three clicks fill slots 0, 1 and 2 in turn, so nextVolley wraps back to 0.
    f.click();
    f.click();
    f.click();
    EXPECT_EQ(f.g.s.shots.nextVolley, 0) << "three slots in turn";
    f.click();
    EXPECT_EQ(f.plays(SoundId::tirson), 3) << "the fourth click waits for slot 0";
    // Freeing slots 0 and 2 but not 1 shows that slots are taken strictly in turn: the next click
    // uses slot 0, and the one after waits on busy slot 1.
    f.g.s.shots.volleyBusy[0] = false;
    f.g.s.shots.volleyBusy[2] = false;
    f.click();
    EXPECT_EQ(f.g.s.shots.nextVolley, 1);
    f.click();
    EXPECT_EQ(f.plays(SoundId::tirson), 4) << "slot 1 in turn is busy though slot 2 is free";
}

TEST(Shots, AVolleyIsDrawn144TimesAndEndsWhenItsRiseReachesMinus720) {
    ShotFixture f;
    f.click();
    int frames = 0;
    // The 500-frame cap keeps a volley that never ends from hanging the test.
    while (f.g.s.shots.volleyBusy[0] && frames < 500) {
        moveShots(f.g);
        ++frames;
        if (frames == 1) {
            // After one move each shot has risen 5, so its 9-high rect spans 713 to 722 instead of
            // 718 to 727.
            EXPECT_EQ(f.g.s.shots.shotRect[0], (Rect{467, 713, 472, 722}));
            EXPECT_EQ(f.g.s.shots.shotRect[1], (Rect{552, 713, 557, 722}));
        }
    }
    // 144 frames at 5 pixels a frame add up to the rise of -720 that ends the volley.
    EXPECT_EQ(frames, 144);
    EXPECT_EQ(f.g.s.shots.shotRise[0], 0);
    EXPECT_EQ(f.g.s.shots.shotSpeed[0], 0);
    EXPECT_EQ(f.g.s.shots.shotRect[0], (Rect{467, 718, 472, 727})) << "parked at the firing height";
}

// One row of the plain-shot table: the brick kind hit, whether its hiddenHit flag is preset, the
// bricks of that kind left, the score after, the bounce sound, and whether the idle counter goes
// back to 0.
struct PlainHit {
    BrickKind kind;
    bool hiddenHit;
    int bricksLeft;
    int32_t points;
    const char* sound;
    bool idleReset;
};

TEST(Shots, APlainShotAgainstEachKindOfBrick) {
    // Ordinary bricks break for a point. Incassable survives with no point and leaves the idle
    // count alone. A Cachee not hit before survives but is revealed for a point, and one already
    // hit breaks like an ordinary brick.
    const PlainHit cases[] = {
        {Brique1, false, 0, 1, "rebondsurbriquenormal", true}, {Brique5, false, 0, 1, "rebondsurbriquenormal", true},
        {Brique8, false, 0, 1, "rebondsurbriquenormal", true}, {Incassable, false, 1, 0, "rebondsurbrique", false},
        {Cachee, false, 1, 1, "rebondinvisible", true},        {Cachee, true, 0, 1, "rebondsurbriquenormal", true},
    };
    for (const PlainHit& c : cases) {
        ShotFixture f;
        // The brick at x 460 lies under the left shot at x 467, and shotTopAt(0, 315) below places
        // that shot so it overlaps the brick.
        f.addBrick(c.kind, brickAt(460, 300));
        f.g.s.bricks.hiddenHit[0] = c.hiddenHit;
        // The idle count of 50 and dropX of 7 are markers. The count goes to 0 when idleReset says
        // so, and dropX moves to the brick's x of 460 only when the brick breaks.
        f.g.s.score.idleFrames = 50;
        f.g.s.capsules.dropX = 7;
        f.click();
        f.shotTopAt(0, 315);
        shotBricks(f.g);
        const std::string what = std::string(brickKindNames[c.kind]) + (c.hiddenHit ? " hit before" : "");
        EXPECT_EQ(f.bricksLeft(c.kind), c.bricksLeft) << what;
        EXPECT_EQ(f.g.s.score.score, c.points) << what;
        EXPECT_EQ(f.played(), (std::vector<std::string>{"tirson", c.sound})) << what;
        EXPECT_EQ(f.g.s.score.idleFrames, c.idleReset ? 0 : 50) << what;
        EXPECT_FALSE(f.g.s.shots.shotAlive[0]) << what << ": the shot is gone";
        EXPECT_EQ(f.g.s.shots.shotRect[0].height(), 0) << what;
        // Stopping one shot leaves its partner alive, so the volley stays busy.
        EXPECT_TRUE(f.g.s.shots.shotAlive[1]) << what << ": its partner flies on";
        EXPECT_TRUE(f.g.s.shots.volleyBusy[0]) << what;
        EXPECT_EQ(f.g.s.capsules.dropX, c.bricksLeft == 0 ? 460 : 7) << what;
        if (c.kind == Cachee && !c.hiddenHit) {
            EXPECT_TRUE(f.g.s.bricks.hiddenHit[0]) << "revealed";
        }
    }
}

TEST(Shots, BothShotsStoppedFreeTheVolleyInTheSameFrame) {
    ShotFixture f;
    // Each brick lies under one of the two shots, so both break in one call. That frees the volley
    // at once, yet the bounce sound is played only once.
    f.addBrick(Brique2, brickAt(460, 300));
    f.addBrick(Brique2, brickAt(540, 300));
    f.click();
    f.shotTopAt(0, 315);
    f.shotTopAt(1, 315);
    shotBricks(f.g);
    EXPECT_EQ(f.bricksLeft(Brique2), 0);
    EXPECT_EQ(f.g.s.score.score, 2);
    EXPECT_FALSE(f.g.s.shots.volleyBusy[0]);
    EXPECT_EQ(f.plays(SoundId::rebondsurbriquenormal), 1);
}

TEST(Shots, AShotOverTwoBricksBreaksTheFirstInListOrder) {
    ShotFixture f;
    // Both bricks overlap the left shot. The first one added is broken, and the survivor is moved
    // to index 0 of its list.
    f.addBrick(Brique3, brickAt(430, 300));
    f.addBrick(Brique3, brickAt(450, 306));
    f.click();
    f.shotTopAt(0, 315);
    shotBricks(f.g);
    EXPECT_EQ(f.bricksLeft(Brique3), 1);
    EXPECT_EQ(f.g.s.bricks.bricks[Brique3].rect[0], brickAt(450, 306));
}

TEST(Shots, AGunPlusShotBreaksItsWholeColumnOnTheWayUp) {
    ShotFixture f;
    // Switches from the fixture's plain gun to a ready gun+, and lets the Bonusgun kind be
    // released again.
    f.g.s.shots.gunActive = false;
    f.g.s.shots.gunPlusActive = true;
    f.g.s.shots.gunPlusReady = true;
    f.g.s.capsules.capsules[Bonusgun].falling = false;
    // A column over the left shot at x 467: ordinary, unbreakable and hidden bricks.
    f.addBrick(Brique1, brickAt(450, 600));
    f.addBrick(Brique4, brickAt(450, 500));
    f.addBrick(Incassable, brickAt(450, 400));
    f.addBrick(Cachee, brickAt(450, 300));
    f.addBrick(Brique1, brickAt(700, 200));  // out of the way
    f.click();
    EXPECT_TRUE(f.g.s.shots.gunPlusSpent);
    int frames = 0;
    std::vector<int> pointsAt;
    // Shots are moved before bricks are tested, as in a frame, and pointsAt records the frames in
    // which the score rose.
    while (f.g.s.shots.volleyBusy[0] && frames < 200) {
        moveShots(f.g);
        const int32_t before = f.g.s.score.score;
        shotBricks(f.g);
        if (f.g.s.score.score != before) pointsAt.push_back(frames);
        ++frames;
    }
    // The gun+ volley still ends after 144 frames, having passed the whole column. Every column
    // brick goes, and only the Brique1 at x 700 stays.
    EXPECT_EQ(frames, 144);
    EXPECT_EQ(f.bricksLeft(Brique1), 1);
    EXPECT_EQ(f.bricksLeft(Brique4), 0);
    EXPECT_EQ(f.bricksLeft(Incassable), 0);
    EXPECT_EQ(f.bricksLeft(Cachee), 0);
    EXPECT_EQ(f.g.s.score.score, 5) << "one point for each brick and one for the reveal";
    ASSERT_EQ(pointsAt.size(), 5u);
    EXPECT_EQ(pointsAt[3] + 1, pointsAt[4]) << "the hidden brick breaks in the frame after its reveal";
    EXPECT_TRUE(f.g.s.shots.shotAlive[0]) << "a gun+ shot is never stopped";
    EXPECT_TRUE(f.g.s.shots.gunActive) << "leaving the top hands back to the plain gun";
    EXPECT_FALSE(f.g.s.shots.gunPlusActive);
    // dropX and dropY follow the last brick broken: the Cachee at (450, 300), at the top of the
    // column.
    EXPECT_EQ(f.g.s.capsules.dropX, 450);
    EXPECT_EQ(f.g.s.capsules.dropY, 300) << "the hidden brick was the last one broken";
    // Under gun+, every scoring hit plays the normal bounce sound, five in all, the Incassable
    // break and the reveal included.
    EXPECT_EQ(f.plays(SoundId::rebondsurbriquenormal), 5);
    EXPECT_EQ(f.plays(SoundId::rebondsurbrique), 0);
    EXPECT_EQ(f.plays(SoundId::rebondinvisible), 0);
}

TEST(Shots, ABrickBrokenByAShotMayReleaseACapsule) {
    ShotFixture f;
    // Undoes the fixture's hold on Bonusgun so that its kind can be released as well.
    f.g.s.capsules.capsules[Bonusgun].falling = false;
    int released = 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        // Each attempt resets the Brique1 list through its last index and frees every slot, so the
        // click always fires.
        f.g.s.bricks.bricks[Brique1].last = -1;
        f.addBrick(Brique1, brickAt(460, 300));
        f.g.s.shots.volleyBusy.fill(false);
        f.click();
        // The volley just fired is the slot before nextVolley, found as (nextVolley + 2) % 3. For
        // example, nextVolley 1 gives volley 0 and its left shot 0.
        f.shotTopAt(2 * ((f.g.s.shots.nextVolley + 2) % 3), 315);
        shotBricks(f.g);
        // Any capsule released must start at the broken brick's (460, 300). It is stopped again so
        // that the next attempt counts only new releases.
        for (CapsuleSlot& c : f.g.s.capsules.capsules) {
            if (!c.falling) continue;
            ++released;
            EXPECT_EQ(c.x, 460);
            EXPECT_EQ(c.y, 300);
            c.falling = false;
        }
    }
    // Release is left to the roll, so over 60 attempts some breaks release a capsule but not all
    // of them.
    EXPECT_GT(released, 0);
    EXPECT_LT(released, 60);
}

TEST(Shots, NothingHitMeansNoSoundNoPointsNoAttempt) {
    ShotFixture f;
    // The brick at (100, 100) is far from the shots at x 467 and 552, so after one move nothing is
    // hit.
    f.addBrick(Brique1, brickAt(100, 100));
    f.click();
    moveShots(f.g);
    // An unchanged bonusRoll shows that no drop attempt was made.
    const float rollBefore = static_cast<float>(f.g.s.capsules.bonusRoll);
    shotBricks(f.g);
    EXPECT_EQ(f.g.s.score.score, 0);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"tirson"}));
    EXPECT_FLOAT_EQ(static_cast<float>(f.g.s.capsules.bonusRoll), rollBefore);
}

}  // namespace
}  // namespace kv

// The bat step: mouse motion, limits, the fire latch, the waiting ball and its launch,
// and the glue release.
#include <gtest/gtest.h>

#include "play/balls.h"
#include "play/bat.h"
#include "play_fixture.h"

namespace kv {
namespace {

using test::PlayFixture;

// The bat moves by twice the mouse units and is held between 0 and 1024 minus its width. For a
// 90-pixel bat, 900 + 60 = 960 stops at 934; for 120 pixels, 900 + 10 stops at 904; for 60 pixels,
// 880 + 200 stops at 964.
TEST(MoveBat, MouseMovesTheBatTwoPixelsPerUnitWithinTheField) {
    struct Case {
        double batX;
        int width;
        int mouseX;
        double expectX;
    };
    const Case cases[] = {
        {467, 90, -10, 447}, {5, 90, -10, 0},     {900, 90, 30, 934},  {934, 90, 1, 934},
        {900, 120, 5, 904},  {880, 60, 100, 964}, {300, 90, 250, 800}, {1, 90, 0, 1},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.s.bat.batX = c.batX;
        f.g.s.bat.batWidth = c.width;
        f.mouse.move(c.mouseX);
        moveBat(f.g);
        EXPECT_EQ(f.g.s.bat.batX, c.expectX) << c.batX << " + 2 x " << c.mouseX << ", width " << c.width;
    }
}

TEST(MoveBat, TheFrameUsesTheBatRectangleFromBeforeTheMove) {
    PlayFixture f;
    f.g.s.bat.batX = 467;
    f.mouse.move(10);
    moveBat(f.g);
    // The rectangle, 20 pixels tall from 718, is built from batX as it stood on entry, 467, while
    // batX itself has already moved to 487.
    EXPECT_EQ(f.g.s.bat.batRect, (Rect{467, 718, 557, 738}));
    EXPECT_EQ(f.g.s.bat.batX, 487);
    moveBat(f.g);
    EXPECT_EQ(f.g.s.bat.batRect, (Rect{487, 718, 577, 738}));

    // A fractional position is rounded edge by edge, halves to even.
    f.g.s.bat.batX = 100.5;
    // 100.5 and 190.5 round down to the even 100 and 190, while 101.5 and 191.5 round up to 102
    // and 192.
    moveBat(f.g);
    EXPECT_EQ(f.g.s.bat.batRect, (Rect{100, 718, 190, 738}));
    f.g.s.bat.batX = 101.5;
    moveBat(f.g);
    EXPECT_EQ(f.g.s.bat.batRect, (Rect{102, 718, 192, 738}));
}

TEST(MoveBat, TheWaitingBallSitsOnTheBatRightOfCentre) {
    PlayFixture f;
    f.g.s.score.idleFrames = 77;
    f.mouse.press();  // held from the start: no launch
    moveBat(f.g);
    // The waiting ball is placed 40 pixels right of the bat's left end and at 703, 15 pixels above
    // the bat top at 718. The stall counter is reset while it waits.
    EXPECT_EQ(f.g.s.balls.ballX[0], 467 + 40);
    EXPECT_EQ(f.g.s.balls.ballY[0], 703);
    EXPECT_EQ(f.g.s.score.idleFrames, 0);
    EXPECT_FALSE(f.g.s.balls.ballLaunched);
}

TEST(MoveBat, AClickAfterTheButtonWasUpLaunchesAtThreeAndAHalfUpAndAThirdRight) {
    PlayFixture f;
    moveBat(f.g);  // button up: the latch is set
    // A frame with the button up arms the latch, and only a press made while the latch is armed
    // launches the ball.
    EXPECT_TRUE(f.g.s.bat.fireLatch);
    EXPECT_FALSE(f.g.s.balls.ballLaunched);
    f.mouse.press();
    moveBat(f.g);
    const BallState& b = f.g.s.balls;
    EXPECT_TRUE(b.ballLaunched);
    EXPECT_EQ(b.ballDY[0], -3.5);
    EXPECT_EQ(b.ballSpeed[0], 3.5);
    // The launch gives a tenth of 3.5 sideways and clears the latch.
    EXPECT_EQ(b.ballDX[0], 0.35);
    EXPECT_FALSE(f.g.s.bat.fireLatch);
    EXPECT_EQ(b.ballX[0], 507) << "placed on the bat in the launch frame";
    // The ball step of the same frame moves it off the bat.
    moveBalls(f.g);
    EXPECT_DOUBLE_EQ(b.ballX[0], 507.35);
    EXPECT_EQ(b.ballY[0], 699.5);
}

TEST(MoveBat, AButtonHeldSinceTheLifeBeganNeverLaunches) {
    PlayFixture f;
    f.mouse.press();
    // Without the latch the count keeps rising past 600 and no launch happens. A release then arms
    // the latch, and the next press launches.
    for (int frame = 1; frame <= 700; ++frame) moveBat(f.g);
    EXPECT_FALSE(f.g.s.balls.ballLaunched) << "the count passed 600 without the latch";
    EXPECT_EQ(f.g.s.bat.glueTimer, 700);
    f.mouse.release();
    moveBat(f.g);
    EXPECT_FALSE(f.g.s.balls.ballLaunched);
    f.mouse.press();
    moveBat(f.g);
    EXPECT_TRUE(f.g.s.balls.ballLaunched);
}

TEST(MoveBat, TheBallLeavesByItselfInTheSixHundredthFrame) {
    PlayFixture f;
    for (int frame = 1; frame < 600; ++frame) moveBat(f.g);
    EXPECT_FALSE(f.g.s.balls.ballLaunched);
    // With the button up throughout, the 600th call launches the ball by itself and resets the
    // count.
    moveBat(f.g);
    EXPECT_TRUE(f.g.s.balls.ballLaunched);
    EXPECT_EQ(f.g.s.bat.glueTimer, 0);
    EXPECT_EQ(f.g.s.balls.ballDY[0], -3.5);
}

TEST(MoveBat, AClickLetsEveryHeldBallGoAndKeepsTheLatch) {
    PlayFixture f;
    f.setBall(0, 480, 703, -1, -3.5);
    f.setBall(1, 520, 703, 2, -3.5);
    BallState& b = f.g.s.balls;
    f.g.s.bat.glueActive = true;
    for (int i : {0, 1}) {
        b.ballStuck[static_cast<size_t>(i)] = true;
        b.stuckOffset[static_cast<size_t>(i)] = 13.0 + i;
    }
    f.g.s.bat.glueTimer = 50;
    moveBat(f.g);  // button up: the latch is set, nothing released yet
    EXPECT_TRUE(b.ballStuck[0]);
    f.mouse.press();
    // The press releases every held ball and zeroes their offsets and the glue count, but unlike a
    // launch it leaves the latch armed.
    moveBat(f.g);
    for (int i : {0, 1}) {
        EXPECT_FALSE(b.ballStuck[static_cast<size_t>(i)]);
        EXPECT_EQ(b.stuckOffset[static_cast<size_t>(i)], 0);
    }
    EXPECT_EQ(f.g.s.bat.glueTimer, 0);
    EXPECT_TRUE(f.g.s.bat.fireLatch) << "the same click may fire";
    EXPECT_EQ(b.ballDX[1], 2) << "the balls keep the velocity of their bat bounce";
}

TEST(MoveBat, HeldBallsGoSixHundredFramesAfterTheLastOneStuck) {
    PlayFixture f;
    f.setBall(0, 480, 703, -1, -3.5);
    f.g.s.balls.ballStuck[0] = true;
    f.g.s.bat.glueActive = true;
    f.g.s.bat.glueTimer = 598;
    f.mouse.press();  // held: only the count can let go
    // This call takes the count from 598 to 599 with the ball still held. The next call reaches
    // 600 and releases it.
    moveBat(f.g);
    EXPECT_TRUE(f.g.s.balls.ballStuck[0]);
    moveBat(f.g);
    EXPECT_FALSE(f.g.s.balls.ballStuck[0]);
    EXPECT_EQ(f.g.s.bat.glueTimer, 0);
}

TEST(MoveBat, AHeldBallRidesWithTheBat) {
    PlayFixture f;
    f.setBall(0, 497, 703, 1, -3.5);
    f.g.s.balls.ballStuck[0] = true;
    f.g.s.balls.stuckOffset[0] = 30;
    f.g.s.bat.glueActive = true;
    f.mouse.press();
    f.mouse.move(-50);
    moveBat(f.g);
    // The bat step moves the bat to 467 - 100 = 367. The ball step then places the held ball at
    // batX + stuckOffset = 397 and keeps its height.
    moveBalls(f.g);
    EXPECT_EQ(f.g.s.bat.batX, 367);
    EXPECT_EQ(f.g.s.balls.ballX[0], 397);
    EXPECT_EQ(f.g.s.balls.ballY[0], 703);
    EXPECT_EQ(f.g.s.balls.ballRect[0], (Rect{397, 703, 412, 718}));
}

}  // namespace
}  // namespace kv

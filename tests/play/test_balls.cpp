// The ball step: motion, wall bounces with their nudge and cut, the ball rectangles
// and the one wall sound per frame.
#include <gtest/gtest.h>

#include "play/balls.h"
#include "play_fixture.h"

namespace kv {
namespace {

using test::PlayFixture;

// One wall case: the ball's position and velocity before a single moveBalls call, whether the wall
// sound should play, and the expected position and velocity after it.
struct WallCase {
    const char* what;
    double x, y, dx, dy;
    bool bounce;
    double expectX, expectY, expectDX, expectDY;
};

TEST(MoveBalls, WallBouncesNegateNudgeAndKeepTheBallInside) {
    const WallCase cases[] = {
        {"right wall passed by half a pixel", 1004, 400, 4.5, -3.5, true, 1008, 396.5, -4.505, -3.505},
        {"right wall reached exactly", 1004, 400, 4, -3.5, false, 1008, 396.5, 4, -3.5},
        {"left wall", 3, 400, -2.5, 4, true, 1, 404, 2.505, 4.005},
        {"left edge at 1 exactly", 3, 400, -2, 4, false, 1, 404, -2, 4},
        {"top wall", 300, 4.1, 1, -3.5, true, 301, 1, 1.005, 3.505},
        {"top-left corner: two bounces, nudged twice", 2, 2, -1.5, -4, true, 1, 1, 1.51, 4.01},
        {"cut at maxSpeed, vertical first", 500, 3, 6.999, -6.998, true, 506.999, 1, 7, 7},
        {"zero horizontal speed stays zero", 500, 2, 0, -3.5, true, 500, 1, 0, 3.505},
    };
    for (const WallCase& c : cases) {
        PlayFixture f;
        f.setBall(0, c.x, c.y, c.dx, c.dy);
        moveBalls(f.g);
        const BallState& b = f.g.s.balls;
        EXPECT_DOUBLE_EQ(b.ballX[0], c.expectX) << c.what;
        EXPECT_DOUBLE_EQ(b.ballY[0], c.expectY) << c.what;
        EXPECT_DOUBLE_EQ(b.ballDX[0], c.expectDX) << c.what;
        EXPECT_DOUBLE_EQ(b.ballDY[0], c.expectDY) << c.what;
        // The ball speed follows the vertical component, taken positive.
        EXPECT_DOUBLE_EQ(b.ballSpeed[0], std::abs(c.expectDY)) << c.what;
        EXPECT_EQ(f.plays(SoundId::rebondsurmur), c.bounce ? 1 : 0) << c.what;
    }
}

// 4.1 - 3.5 = 0.6 lies above the top limit, so the ball is moved down to 1 and its 15-pixel
// rectangle spans 1 to 16.
TEST(MoveBalls, ABallAtYPointSixIsPutAtOneWithItsRectangleTopAtOne) {
    PlayFixture f;
    f.setBall(0, 300, 4.1, 0.5, -3.5);
    moveBalls(f.g);
    EXPECT_EQ(f.g.s.balls.ballY[0], 1);
    EXPECT_EQ(f.g.s.balls.ballRect[0].top, 1);
    EXPECT_EQ(f.g.s.balls.ballRect[0].bottom, 16);
}

TEST(MoveBalls, RectangleEdgesAreRoundedOneByOneHalvesToEven) {
    struct Case {
        double x, y;
        Rect expect;
    };
    const Case cases[] = {
        {100.4, 200.6, {100, 201, 115, 216}},
        {2.5, 300.5, {2, 300, 18, 316}},  // 17.5 -> 18 and 315.5 -> 316: one pixel wider and taller
        {3.5, 301.5, {4, 302, 18, 316}},  // 18.5 -> 18 and 316.5 -> 316: one pixel narrower and shorter
    };
    for (const Case& c : cases) {
        PlayFixture f;
        // With zero velocity the ball keeps the given position, so the rectangle comes straight
        // from it. Its right and bottom edges are x + 15 and y + 15, each rounded on its own.
        f.setBall(0, c.x, c.y, 0, 0);
        moveBalls(f.g);
        EXPECT_EQ(f.g.s.balls.ballRect[0], c.expect) << c.x << ", " << c.y;
    }
}

TEST(MoveBalls, SeveralWallBouncesInOneFramePlayOneSound) {
    PlayFixture f;
    f.setBall(0, 2, 2, -1.5, -4);       // a corner: two bounces
    f.setBall(1, 1006, 300, 4, 3.5);    // the right wall
    f.setBall(2, 500, 300, 1, 3.5);     // no wall
    moveBalls(f.g);
    // Ball 0's two bounces and ball 1's single bounce still give only one sound for the frame.
    EXPECT_EQ(f.plays(SoundId::rebondsurmur), 1);
    EXPECT_LT(f.g.s.balls.ballDX[1], 0);
    EXPECT_EQ(f.g.s.balls.ballDX[2], 1);
}

TEST(MoveBalls, HeldBallsTakeAFractionOffTheStallCounterThatRoundingMayLose) {
    struct Case {
        int held;
        int32_t idle;
        int32_t expect;
    };
    // One ball: idle - 1/2, so 5 -> 4.5 -> 4 and 4 -> 3.5 -> 4. Two balls: each takes
    // 1/3, lost in the rounding.
    for (const Case c : {Case{1, 5, 4}, Case{1, 4, 4}, Case{2, 5, 5}, Case{2, 0, 0}}) {
        PlayFixture f;
        for (int i = 0; i < c.held; ++i) {
            f.setBall(i, 480, 703, 1, -3.5);
            f.g.s.balls.ballStuck[static_cast<size_t>(i)] = true;
        }
        f.g.s.score.idleFrames = c.idle;
        moveBalls(f.g);
        EXPECT_EQ(f.g.s.score.idleFrames, c.expect) << c.held << " held, idle " << c.idle;
    }
}

TEST(MoveBalls, AfterManyWallBouncesTheVerticalSpeedStaysAtMostSeven) {
    PlayFixture f;
    f.setBall(0, 500, 300, 6.5, -6.9);
    double highest = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        moveBalls(f.g);
        BallState& b = f.g.s.balls;
        // Send it back up whenever it nears the bottom, as a bat would.
        if (b.ballY[0] > 600 && b.ballDY[0] > 0) b.ballDY[0] = -b.ballDY[0];
        highest = std::max({highest, std::abs(b.ballDY[0]), std::abs(b.ballDX[0])});
    }
    // Starting at 6.5 and 6.9, the nudges of repeated bounces push both components up to the cut,
    // which sets them to exactly 7 instead of leaving them below it.
    EXPECT_EQ(highest, 7);
    // Turning the ball back above 600 keeps it off the bottom edge, so it is never lost.
    EXPECT_EQ(f.g.s.balls.ballCount, 1);
}

}  // namespace
}  // namespace kv

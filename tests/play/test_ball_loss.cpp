// Balls lost at the bottom edge, the lives they cost and the end of the game.
#include <gtest/gtest.h>

#include "play/balls.h"
#include "play_fixture.h"

namespace kv {
namespace {

using test::PlayFixture;

TEST(BallLoss, ABallIsLostWhenItsTopReachesTheBottomLimitOfItsSize) {
    struct Case {
        int size;
        double y;
        bool lost;
    };
    const Case cases[] = {
        {15, 752, true}, {15, 751.9, false}, {18, 749, true},
        {18, 748.9, false}, {10, 757, true}, {10, 756.99, false},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.s.balls.ballWidth = f.g.s.balls.ballHeight = c.size;
        f.setBall(0, 500, 300, 0.5, 3.5);
        f.setBall(1, 400, c.y - 3.5, 0.5, 3.5);  // reaches c.y in this frame
        moveBalls(f.g);
        EXPECT_EQ(f.g.s.balls.ballCount, c.lost ? 1 : 2) << "size " << c.size << " at " << c.y;
        EXPECT_EQ(f.plays(SoundId::dedouble), c.lost ? 1 : 0);
    }
}

TEST(BallLoss, TheOtherBallsCloseUpInTheirOrder) {
    PlayFixture f;
    f.setBall(0, 100, 300, 1, -4);
    f.setBall(1, 200, 760, 2, 5);  // lost
    f.setBall(2, 300.5, 400, -3, 6);
    BallState& b = f.g.s.balls;
    b.ballStuck[2] = true;  // rides the bat: put on it by the ball step
    b.stuckOffset[2] = 21;
    moveBalls(f.g);
    ASSERT_EQ(b.ballCount, 2);
    EXPECT_EQ(b.ballX[0], 101);
    EXPECT_EQ(b.ballDY[0], -4);
    EXPECT_EQ(b.ballX[1], 467 + 21) << "the third ball is now ball 1";
    EXPECT_EQ(b.ballY[1], 703);
    EXPECT_EQ(b.ballDX[1], -3);
    EXPECT_EQ(b.ballDY[1], 6);
    EXPECT_EQ(b.ballSpeed[1], 6);
    EXPECT_TRUE(b.ballStuck[1]);
    EXPECT_EQ(b.stuckOffset[1], 21);
    EXPECT_EQ(b.ballRect[1], (Rect{488, 703, 503, 718}));
    EXPECT_EQ(f.g.s.score.lives, 2);
}

TEST(BallLoss, TwoBallsLostInOneFrameCostOneLife) {
    PlayFixture f;
    f.g.s.flow.running = true;
    f.g.s.score.idleFrames = 900;
    f.g.s.bat.glueActive = true;
    f.setBall(0, 100, 750, 1, 4);
    f.setBall(1, 600, 749, -1, 4);
    moveBalls(f.g);
    EXPECT_EQ(f.plays(SoundId::dedouble), 2);
    EXPECT_EQ(f.g.s.score.lives, 1);
    EXPECT_EQ(f.g.s.score.idleFrames, 0);
    EXPECT_TRUE(f.g.s.flow.running);
    // The effect reset: one ball waiting on a 90-pixel bat, nothing on.
    const BallState& b = f.g.s.balls;
    EXPECT_EQ(b.ballCount, 1);
    EXPECT_FALSE(b.ballLaunched);
    EXPECT_EQ(b.ballDX[0], 0);
    EXPECT_EQ(b.ballDY[0], 0);
    EXPECT_FALSE(f.g.s.bat.glueActive);
    // The new ball keeps the place of the last one lost (ball 1, moved down to 0)
    // until the bat step puts it on the bat.
    EXPECT_EQ(b.ballX[0], 599);
    EXPECT_EQ(b.ballY[0], 753);
    EXPECT_EQ(b.ballRect[0], (Rect{599, 753, 614, 768}));
}

TEST(BallLoss, TheLastBallLostKeepsTheBatCentreOnANormalBat) {
    struct Case {
        double batX;
        int width;
        double expectX;
    };
    for (const Case c : {Case{400, 120, 415}, Case{400, 60, 385}}) {
        PlayFixture f;
        f.g.s.bat.batX = c.batX;
        f.g.s.bat.batWidth = c.width;
        f.setBall(0, 100, 752, 1, 4);
        moveBalls(f.g);
        EXPECT_EQ(f.g.s.bat.batX, c.expectX);
        EXPECT_EQ(f.g.s.bat.batWidth, 90);
    }
}

TEST(BallLoss, TheGameEndsWhenNoReserveLifeIsLeft) {
    struct Case {
        int lives;
        int expectLives;
        bool running;
    };
    for (const Case c : {Case{1, 0, true}, Case{0, -1, false}}) {
        PlayFixture f;
        f.g.s.flow.running = true;
        f.g.s.score.lives = c.lives;
        f.g.s.score.score = 4321;
        f.setBall(0, 100, 760, 1, 4);
        moveBalls(f.g);
        EXPECT_EQ(f.g.s.score.lives, c.expectLives);
        EXPECT_EQ(f.g.s.flow.running, c.running);
        EXPECT_EQ(f.g.s.score.score, 4321);
    }
}

TEST(BallLoss, TheLossComesBeforeTheWallSoundOfTheFrame) {
    PlayFixture f;
    f.setBall(0, 1006, 300, 4, 3.5);  // bounces off the right wall
    f.setBall(1, 500, 760, 1, 4);     // lost
    moveBalls(f.g);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"dedouble", "rebondsurmur"}));
}

}  // namespace
}  // namespace kv

/*
 * Checks the two resets: firstcome clears an earlier game's traces for a new one, and win readies
 * the next level while keeping score and lives. Each test first writes values an earlier run could
 * leave, then calls the reset and checks which fields go back to their start values and which are
 * kept.
 */
#include <gtest/gtest.h>

#include "state/firstcome.h"
#include "state/win.h"

namespace kv {
namespace {

TEST(Firstcome, ResetsANewGame) {
    Game g;
    // Leave traces of an earlier game everywhere.
    g.s.score.score = 12345;
    g.s.score.lives = -1;
    g.s.bat.batX = 12;
    g.s.bat.batWidth = 120;
    g.s.balls.ballCount = 7;
    g.s.balls.ballDY[0] = 5;
    g.s.balls.ballSpeed[0] = 5;
    g.s.balls.ballStuck[3] = true;
    g.s.score.levelDone[4] = true;
    g.s.score.levelCleared = -1;
    g.s.flow.paused = true;
    g.s.effects.rainActive = true;
    g.s.capsules.capsules[Slow].falling = true;
    g.s.capsules.capsules[Bonusgun].x = 300;
    g.s.capsules.capsules[Slow].x = 300;
    g.s.capsules.capsules[Wall].falling = true;
    g.s.flow.tablePosition = 4;

    firstcome(g);

    EXPECT_EQ(g.s.bat.batX, 467);
    EXPECT_EQ(g.s.bat.batWidth, 90);
    EXPECT_EQ(g.s.bat.batRect.left, 467);
    EXPECT_EQ(g.s.bat.batRect.top, 718);
    EXPECT_EQ(g.s.balls.ballCount, 1);
    EXPECT_EQ(g.s.balls.ballDY[0], 0);
    EXPECT_EQ(g.s.balls.ballSpeed[0], 0);
    EXPECT_FALSE(g.s.balls.ballStuck[3]);
    EXPECT_EQ(g.s.score.score, 0);
    EXPECT_EQ(g.s.score.scoreText, "000000000");
    EXPECT_EQ(g.s.score.scoreLength, 9);
    EXPECT_EQ(g.s.score.lives, 2);
    EXPECT_FALSE(g.s.score.levelDone[4]);
    EXPECT_EQ(g.s.score.levelCleared, 0);
    EXPECT_FALSE(g.s.flow.paused);
    EXPECT_FALSE(g.s.effects.rainActive);
    EXPECT_FALSE(g.s.capsules.capsules[Slow].falling);
    EXPECT_EQ(g.s.capsules.capsules[Bonusgun].x, 0) << "the first five kinds have their position reset";
    EXPECT_EQ(g.s.capsules.capsules[Slow].x, 300) << "the others keep it";
    EXPECT_TRUE(g.s.capsules.capsules[Wall].falling) << "the wall capsule is left to the effect reset";
    EXPECT_EQ(g.s.flow.tablePosition, 4) << "the table place is never reset";
    for (int i : {0, 1, 16}) {
        // The life icons step 30 pixels leftwards from x 994 on row 748, so icon 1 sits at 964 and
        // icon 16 at 514.
        EXPECT_EQ(g.s.score.lifeIconPos[static_cast<size_t>(i)].x, 994 - 30 * i);
        EXPECT_EQ(g.s.score.lifeIconPos[static_cast<size_t>(i)].y, 748);
    }
    EXPECT_EQ(g.s.field.capsuleWidth, 40);
    EXPECT_EQ(g.s.field.capsuleHeight, 20);
    EXPECT_EQ(g.s.balls.ballWidth, 15);
}

TEST(Win, KeepsTheBatCentreAndResetsBallsAndGuns) {
    struct Case {
        double x;
        int width;
        double expectX;
    };
    // win keeps the bat's centre while setting its width to 90: a 120-wide bat at x 400 has its
    // centre at 460, giving 460 - 45 = 415; a 60-wide one has it at 430, giving 385; the default
    // bat stays at 467.
    for (const Case c : {Case{400, 120, 415}, Case{400, 60, 385}, Case{467, 90, 467}}) {
        Game g;
        g.s.bat.batX = c.x;
        g.s.bat.batWidth = c.width;
        win(g);
        EXPECT_EQ(g.s.bat.batX, c.expectX) << c.width;
        EXPECT_EQ(g.s.bat.batWidth, 90);
    }

    // A second game checks what win keeps and what it clears: score, lives, the gun+ readiness,
    // the next volley index, the wall capsule's x and the ball positions survive, while the ball
    // count, ball speeds, ball size, guns, busy volleys, the skip flag and the mega effect are
    // reset.
    Game g;
    g.s.score.score = 777;
    g.s.score.lives = 3;
    g.s.balls.ballCount = 16;
    g.s.balls.ballDX[15] = 2;
    g.s.balls.ballWidth = g.s.balls.ballHeight = 18;
    g.s.balls.ballX[0] = 321;
    g.s.shots.gunActive = true;
    g.s.shots.gunPlusReady = true;
    g.s.shots.nextVolley = 2;
    g.s.shots.volleyBusy[1] = true;
    g.s.score.skipLevel = true;
    g.s.effects.megaActive = true;
    g.s.capsules.capsules[Wall].falling = true;
    g.s.capsules.capsules[Wall].x = 55;
    win(g);
    EXPECT_EQ(g.s.score.score, 777);
    EXPECT_EQ(g.s.score.lives, 3);
    EXPECT_EQ(g.s.balls.ballCount, 1);
    EXPECT_EQ(g.s.balls.ballDX[15], 0);
    EXPECT_EQ(g.s.balls.ballWidth, 15);
    EXPECT_EQ(g.s.balls.ballX[0], 321) << "ball positions are left for the bat step";
    EXPECT_FALSE(g.s.shots.gunActive);
    EXPECT_TRUE(g.s.shots.gunPlusReady) << "an unfired gun+ volley survives";
    EXPECT_EQ(g.s.shots.nextVolley, 2);
    EXPECT_FALSE(g.s.shots.volleyBusy[1]);
    // Shot rectangles are parked at (1023, 767) with zero width and height.
    EXPECT_EQ(g.s.shots.shotRect[5], (Rect{1023, 767, 1023, 767}));
    EXPECT_FALSE(g.s.score.skipLevel);
    EXPECT_FALSE(g.s.effects.megaActive);
    EXPECT_FALSE(g.s.capsules.capsules[Wall].falling);
    EXPECT_EQ(g.s.capsules.capsules[Wall].x, 55);
}

}  // namespace
}  // namespace kv

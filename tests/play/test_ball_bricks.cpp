// The ball-brick step on real brick lists: what breaks, what is revealed, points,
// sounds, the speed-up and the capsule attempt condition.
#include <gtest/gtest.h>

#include "play/ball_bricks.h"
#include "play_fixture.h"

namespace kv {
namespace {

using test::brickAt;
using test::PlayFixture;

// Touching only along an edge counts as no contact: ball 0 sits on the brick's right edge at x
// 140, ball 1 on its bottom edge. Neither ball's velocity changes, nothing breaks and no sound
// plays.
TEST(BallBricks, ABallOnlySharingAnEdgeTouchesNothing) {
    PlayFixture f;
    f.addBrick(Brique1, brickAt(100, 100));
    f.setBall(0, 140, 105, 2, -3.5);  // its left edge on the brick's right edge
    f.setBall(1, 110, 120, 2, -3.5);  // its top on the brick's bottom
    ballBricks(f.g);
    EXPECT_EQ(f.bricksLeft(Brique1), 1);
    EXPECT_EQ(f.g.s.balls.ballDX[0], 2);
    EXPECT_EQ(f.g.s.balls.ballDY[1], -3.5);
    EXPECT_TRUE(f.played().empty());
}

// Three bricks of one kind span x 60 to 180 in 40-pixel steps. Ball 0 at x 92 overlaps the joint
// at x 100, so it breaks the first two in the same frame, at 10 points each.
TEST(BallBricks, TwoBricksOfAKindBreakInOneFrameForTwentyPoints) {
    PlayFixture f;
    f.addBrick(Brique3, brickAt(60, 100));
    f.addBrick(Brique3, brickAt(100, 100));
    f.addBrick(Brique3, brickAt(140, 100));
    // A nonzero stall counter lets the test show that breaking a brick sets it back to 0.
    f.g.s.score.idleFrames = 500;
    f.setBall(0, 92, 117, 2, -3.5);  // under the joint of the first two, 3 pixels in
    ballBricks(f.g);
    EXPECT_EQ(f.bricksLeft(Brique3), 1);
    // Only the brick at x 140 survives, and it ends up in slot 0 of its list.
    EXPECT_EQ(f.g.s.bricks.bricks[Brique3].rect[0], brickAt(140, 100));
    EXPECT_EQ(f.g.s.score.score, 20);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"rebondsurbriquenormal"}));
    EXPECT_EQ(f.g.s.score.idleFrames, 0);
    EXPECT_EQ(f.g.s.capsules.dropX, 100) << "the last brick broken";
    EXPECT_EQ(f.g.s.capsules.dropY, 100);
    // Both through the bottom: the vertical turns; each component 0.01 faster.
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDX[0], 2.01);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDY[0], 3.51);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballSpeed[0], 3.51);
}

// Each component first gains 0.01 of speed: -6.995 becomes -7.005 and the turned 6.999 becomes
// 7.009. Both are then clamped to a magnitude of 7, and the speed follows the vertical component.
TEST(BallBricks, TheSpeedUpIsCutAtSeven) {
    PlayFixture f;
    f.addBrick(Brique1, brickAt(100, 100));
    f.setBall(0, 110, 117, -6.995, -6.999);
    ballBricks(f.g);
    EXPECT_EQ(f.g.s.balls.ballDX[0], -7);
    EXPECT_EQ(f.g.s.balls.ballDY[0], 7);
    EXPECT_EQ(f.g.s.balls.ballSpeed[0], 7);
}

// The loop runs the same checks with and without the mega ball. Ball 0 at x 132 overlaps both
// unbreakable bricks, so testKind counts 2 of them either way, and they are removed only under the
// mega ball.
TEST(BallBricks, UnbreakableBricksBounceAndBreakOnlyUnderTheMegaBall) {
    for (bool mega : {false, true}) {
        PlayFixture f;
        f.g.s.effects.megaActive = mega;
        f.g.s.score.idleFrames = 500;
        f.g.s.capsules.dropX = 7;
        f.addBrick(Incassable, brickAt(100, 100));
        f.addBrick(Incassable, brickAt(140, 100));
        f.setBall(0, 132, 117, 2, -3.5);
        BrickHits hits;
        testKind(f.g, 0, Incassable, hits);
        EXPECT_EQ(hits.countUnbreakable, 2);
        EXPECT_FALSE(capsuleAttemptDue(f.g, hits)) << "no capsule from unbreakable bricks";
        EXPECT_EQ(f.bricksLeft(Incassable), mega ? 0 : 2);

        // A fresh fixture makes the bounce sound, the score and the turned velocity of a single
        // unbreakable hit visible on their own. Under the mega ball that hit scores 10, and
        // otherwise 0.
        PlayFixture again;
        again.g.s.effects.megaActive = mega;
        again.g.s.score.idleFrames = 500;
        again.addBrick(Incassable, brickAt(100, 100));
        again.setBall(0, 110, 117, 2, -3.5);
        ballBricks(again.g);
        EXPECT_EQ(again.g.s.score.score, mega ? 10 : 0);
        EXPECT_EQ(again.played(), (std::vector<std::string>{"rebondsurbrique"}));
        EXPECT_EQ(again.g.s.score.idleFrames, 500) << "an unbreakable hit leaves the stall counter";
        EXPECT_DOUBLE_EQ(again.g.s.balls.ballDY[0], 3.51);
        EXPECT_EQ(again.g.s.capsules.dropX, 0);
    }
}

// The first hit on a hidden brick only marks it in hiddenHit, scores 2 and bounces the ball.
TEST(BallBricks, AHiddenBrickIsRevealedByTheFirstHitAndBrokenByTheNext) {
    PlayFixture f;
    f.addBrick(Cachee, brickAt(200, 100));
    f.g.s.score.idleFrames = 500;
    f.setBall(0, 210, 117, 2, -3.5);
    ballBricks(f.g);
    EXPECT_EQ(f.bricksLeft(Cachee), 1);
    EXPECT_TRUE(f.g.s.bricks.hiddenHit[0]);
    EXPECT_EQ(f.g.s.score.score, 2);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"rebondinvisible"}));
    EXPECT_EQ(f.g.s.score.idleFrames, 0);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDY[0], 3.51);

    // The log is cleared so the second hit is checked apart from the first. testKind then reports
    // the brick as broken, not newly revealed, which makes a capsule attempt due.
    f.device.log.ops.clear();
    f.setBall(0, 210, 117, 2, -3.5);
    BrickHits hits;
    testKind(f.g, 0, Cachee, hits);
    EXPECT_EQ(hits.countHiddenBroken, 1);
    EXPECT_EQ(hits.countRevealed, 0);
    EXPECT_TRUE(capsuleAttemptDue(f.g, hits));
    EXPECT_EQ(f.bricksLeft(Cachee), 0);
}

// In both runs brick 1 is already breakable, either because it was hit before or because the
// hidden-shown effect is on. It breaks for 8 points, and the brick at x 160 stays in slot 0.
TEST(BallBricks, ABrokenHiddenBrickScoresEightAndWhileShownTheFirstHitBreaks) {
    for (bool shown : {false, true}) {
        PlayFixture f;
        f.addBrick(Cachee, brickAt(160, 100));
        f.addBrick(Cachee, brickAt(200, 100));
        f.g.s.bricks.hiddenHit[1] = !shown;  // hit before, or not but all are shown
        f.g.s.effects.hiddenShown = shown;
        f.setBall(0, 210, 117, 2, -3.5);
        ballBricks(f.g);
        EXPECT_EQ(f.bricksLeft(Cachee), 1);
        EXPECT_EQ(f.g.s.bricks.bricks[Cachee].rect[0], brickAt(160, 100));
        EXPECT_EQ(f.g.s.score.score, 8);
        EXPECT_EQ(f.played(), (std::vector<std::string>{"rebondsurbriquenormal"}));
        EXPECT_EQ(f.g.s.capsules.dropX, 200);
    }
}

// Balls are handled in index order, so ball 1 arrives after ball 0 has already removed the
// Brique2. Brique2 and Brique5 each add 10 points.
TEST(BallBricks, ABrickBrokenByOneBallIsGoneForTheNextAndEachBallSoundsAndScores) {
    PlayFixture f;
    f.addBrick(Brique2, brickAt(100, 100));
    f.addBrick(Brique5, brickAt(300, 100));
    f.setBall(0, 110, 117, 2, -3.5);
    f.setBall(1, 112, 117, -2, -3.5);  // the same brick
    f.setBall(2, 310, 117, 2, -3.5);
    ballBricks(f.g);
    EXPECT_EQ(f.g.s.score.score, 20);
    EXPECT_EQ(f.plays(SoundId::rebondsurbriquenormal), 2);
    EXPECT_EQ(f.g.s.balls.ballDY[1], -3.5) << "ball 1 found nothing left to hit";
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDY[2], 3.51);
}

// The ball at (130, 112) overlaps the unbreakable brick, the Brique8 and the hidden brick below
// it. The sounds come in that order of kinds, and the score is 10 for the Brique8 plus 2 for the
// reveal.
TEST(BallBricks, EveryKindIsTestedAndSoundsPlayInTheirOrder) {
    PlayFixture f;
    f.addBrick(Incassable, brickAt(100, 100));
    f.addBrick(Brique8, brickAt(140, 100));
    f.addBrick(Cachee, brickAt(140, 120));
    f.setBall(0, 130, 112, 2, -3.5);  // over all three
    ballBricks(f.g);
    EXPECT_EQ(f.played(), (std::vector<std::string>{"rebondsurbrique", "rebondsurbriquenormal", "rebondinvisible"}));
    EXPECT_EQ(f.g.s.score.score, 12);
    EXPECT_EQ(f.bricksLeft(Brique8), 0);
    EXPECT_EQ(f.bricksLeft(Incassable), 1);
    EXPECT_TRUE(f.g.s.bricks.hiddenHit[0]);
    // Three bricks: both components turn.
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDX[0], -2.01);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDY[0], 3.51);
}

// The ball at (115, 95) lies on the corner where all four bricks meet. All four break for 40
// points, and both velocity components turn.
TEST(BallBricks, FourBricksAreAllBrokenAndScoredAndTurnTheBallBack) {
    PlayFixture f;
    for (const Rect& r : {brickAt(80, 80), brickAt(120, 80), brickAt(80, 100), brickAt(120, 100)})
        f.addBrick(Brique1, r);
    f.setBall(0, 115, 95, 2, -3.5);
    ballBricks(f.g);
    EXPECT_EQ(f.bricksLeft(Brique1), 0);
    EXPECT_EQ(f.g.s.score.score, 40);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDX[0], -2.01);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDY[0], 3.51);
}

// While the Bonusgun capsule is falling, breaking a brick does not make a capsule attempt due.
TEST(BallBricks, NoCapsuleAttemptWhileABonusgunCapsuleFalls) {
    for (bool falling : {false, true}) {
        PlayFixture f;
        f.g.s.capsules.capsules[Bonusgun].falling = falling;
        f.addBrick(Brique1, brickAt(100, 100));
        f.setBall(0, 110, 117, 2, -3.5);
        BrickHits hits;
        testKind(f.g, 0, Brique1, hits);
        EXPECT_EQ(capsuleAttemptDue(f.g, hits), !falling);
    }
}

}  // namespace
}  // namespace kv

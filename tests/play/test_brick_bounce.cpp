// The face test and the bounce rules, on the examples of a ball moving up and to the
// right, and the rules' corner cases.
#include <gtest/gtest.h>

#include <vector>

#include "play/brick_bounce.h"

namespace kv {
namespace {

// A ball rectangle given as left, top, right, bottom, the bricks it overlaps, and which velocity
// components the bounce should negate.
struct RuleCase {
    const char* what;
    Rect ball;
    std::vector<Rect> bricks;
    bool negateDX, negateDY;
};

// Counts each brick as a hit and passes it to faceTest, as the collision loop would, then lets
// brickBounce decide from the gathered faces and depths.
BrickBounce bounceOf(const Rect& ball, const std::vector<Rect>& bricks, double dx, double dy) {
    BrickHits hits;
    for (const Rect& brick : bricks) {
        hits.hitCount += 1;
        hits.hitAny = true;
        faceTest(hits, ball, brick, dx, dy);
    }
    return brickBounce(hits);
}

TEST(BrickBounce, RulesForABallMovingUpAndRight) {
    const RuleCase cases[] = {
        // Side depth 25, vertical depth 3.
        {"one, through its bottom face", {100, 117, 115, 132}, {{90, 100, 130, 120}}, false, true},
        // Side depth 3, vertical depth 15.
        {"one, through its left face", {100, 115, 115, 130}, {{112, 110, 152, 130}}, true, false},
        {"one, equal depths: its corner", {100, 100, 115, 115}, {{112, 83, 152, 103}}, true, true},
        {"two side by side in a row, both through the bottom",
         {110, 117, 125, 132}, {{80, 100, 120, 120}, {120, 100, 160, 120}}, false, true},
        {"two diagonal neighbours: an inner corner",
         {112, 98, 127, 113}, {{100, 80, 140, 100}, {125, 100, 165, 120}}, true, true},
        {"two in a row, bottom depth 3 against side depth 2",
         {105, 117, 120, 132}, {{80, 100, 120, 120}, {118, 100, 158, 120}}, false, true},
        {"three", {112, 98, 127, 113}, {{100, 80, 140, 100}, {125, 100, 165, 120}, {125, 80, 165, 100}}, true, true},
        {"two in one column, both through their left faces",
         {100, 92, 115, 107}, {{112, 80, 152, 100}, {112, 100, 152, 120}}, true, false},
    };
    for (const RuleCase& c : cases) {
        // All cases move up and right at 2, -3.5, and the depths in the case comments are the
        // overlaps on the faces the ball moves into. With a bottom entry at depth 3 and a left
        // entry at depth 2, only the vertical turns, even though the side depth is the smaller.
        const BrickBounce b = bounceOf(c.ball, c.bricks, 2, -3.5);
        EXPECT_EQ(b.negateDX, c.negateDX) << c.what;
        EXPECT_EQ(b.negateDY, c.negateDY) << c.what;
    }
}

TEST(BrickBounce, FaceTestNotesFacesDepthsAndTheHitList) {
    BrickHits hits;
    faceTest(hits, {100, 117, 115, 132}, {90, 100, 130, 120}, 2, -3.5);
    EXPECT_TRUE(hits.hitBottomFace);
    // Ball top 117 against brick bottom 120 gives 3 vertically. The side overlap, 115 - 90 = 25,
    // is deeper, so the bottom face is noted.
    EXPECT_EQ(hits.depthY, 3);
    EXPECT_EQ(hits.depthX, 0);
    faceTest(hits, {100, 100, 115, 115}, {90, 110, 130, 130}, -2, 3.5);  // moving down-left
    EXPECT_TRUE(hits.hitTopFace) << "vertical 5 against sideways 30";
    // Depths add up across calls: 3 + 5 = 8.
    EXPECT_EQ(hits.depthY, 8);
    faceTest(hits, {100, 100, 115, 115}, {70, 90, 103, 130}, -2, 3.5);
    EXPECT_TRUE(hits.hitRightFace) << "sideways 3 against vertical 25";
    EXPECT_EQ(hits.depthX, 3);
    EXPECT_FALSE(hits.hitLeftFace);
    EXPECT_FALSE(hits.hitCorner);
    faceTest(hits, {0, 0, 15, 15}, {10, 10, 50, 30}, 1, 1);
    // Both overlaps are 15 - 10 = 5, and equal depths make a corner.
    EXPECT_TRUE(hits.hitCorner);
    EXPECT_EQ(hits.depthX + hits.depthY, 11) << "a corner adds no depth";
    // hitListCount counts every call, while the lists keep the left and top of the first three
    // bricks only.
    EXPECT_EQ(hits.hitListCount, 4) << "counted past the three it keeps";
    EXPECT_EQ(hits.hitListX, (std::array<int32_t, 3>{90, 90, 70}));
    EXPECT_EQ(hits.hitListY, (std::array<int32_t, 3>{100, 110, 90}));
}

TEST(BrickBounce, AStraightBallBouncesVerticallyWhateverTheDepths) {
    // Sideways it is 3 pixels in, vertically 15: moving sideways it would turn sideways.
    const Rect ball{100, 115, 115, 130};
    const std::vector<Rect> brick{{112, 110, 152, 130}};
    // With no horizontal speed the vertical turns. With 0.5 sideways, the shallower side overlap
    // decides instead.
    const BrickBounce straight = bounceOf(ball, brick, 0, -3.5);
    EXPECT_FALSE(straight.negateDX);
    EXPECT_TRUE(straight.negateDY);
    const BrickBounce slanted = bounceOf(ball, brick, 0.5, -3.5);
    EXPECT_TRUE(slanted.negateDX);
    EXPECT_FALSE(slanted.negateDY);
}

TEST(BrickBounce, CornerEntriesAmongTwoBricks) {
    struct Case {
        const char* what;
        Rect ball;
        std::vector<Rect> bricks;
        bool negateDX, negateDY;
    };
    const Case cases[] = {
        // A corner and a bottom entry in one row: the corner turns the vertical only.
        {"corner and bottom", {100, 117, 115, 132}, {{112, 100, 152, 120}, {70, 100, 110, 120}}, false, true},
        // Two corners add no depth: nothing turns.
        {"two corners", {100, 100, 115, 115}, {{112, 83, 152, 103}, {112, 83, 152, 103}}, false, false},
    };
    for (const Case& c : cases) {
        const BrickBounce b = bounceOf(c.ball, c.bricks, 2, -3.5);
        EXPECT_EQ(b.negateDX, c.negateDX) << c.what;
        EXPECT_EQ(b.negateDY, c.negateDY) << c.what;
    }
}

TEST(BrickBounce, FourBricksBounceLikeThree) {
    BrickHits hits;
    const Rect ball{115, 95, 130, 110};
    for (const Rect& brick : {Rect{80, 80, 120, 100}, Rect{120, 80, 160, 100}, Rect{80, 100, 120, 120},
                              Rect{120, 100, 160, 120}}) {
        hits.hitCount += 1;
        faceTest(hits, ball, brick, 2, -3.5);
    }
    const BrickBounce b = brickBounce(hits);
    // Four bricks around the ball give the same result as three: both components negate. Only
    // hitCount is raised here, not hitAny.
    EXPECT_TRUE(b.negateDX);
    EXPECT_TRUE(b.negateDY);
}

}  // namespace
}  // namespace kv

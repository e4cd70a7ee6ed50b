// The capsules bouncing round the title screen: where they start and how they bounce.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "front/title_capsules.h"

namespace kv {
namespace {

// Hands out the given numbers in order.
std::function<float()> numbers(std::vector<float> values) {
    // Shared pointers keep the list and the position common to every copy of the returned
    // function, so all copies draw from one sequence; at() throws if more numbers are drawn than
    // were given.
    auto list = std::make_shared<std::vector<float>>(std::move(values));
    auto next = std::make_shared<size_t>(0);
    return [list, next] { return (*list).at((*next)++); };
}

TEST(TitleCapsuleScatter, PlaceAndSpeedComeFromFourNumbers) {
    // The expected values fit x = 984·r, y = 748·r and both speeds = 5·r: 984·0.5 = 492, 748·0.25
    // = 187, 5·0.2 = 1, and 5·0.5 = 2.5 for dy.
    const TitleCapsuleStart c = scatterCapsule(numbers({0.5f, 0.25f, 0.2f, 0.5f}));
    EXPECT_FLOAT_EQ(c.x, 492);
    EXPECT_FLOAT_EQ(c.y, 187);
    EXPECT_FLOAT_EQ(c.dx, 1);
    EXPECT_EQ(c.dy, 2) << "2.5 rounds to the even 2";
}

TEST(TitleCapsuleScatter, BothSpeedsZeroDrawsTheCapsuleAgain) {
    // 5 x 0.08 rounds to 0: with no horizontal speed either, the four numbers are drawn anew.
    const TitleCapsuleStart c = scatterCapsule(numbers({0.1f, 0.1f, 0.0f, 0.08f, 0.75f, 0.5f, 0.0f, 0.7f}));
    // The second draw gives 984·0.75 = 738, 748·0.5 = 374, dx = 5·0 = 0, and dy = 5·0.7 = 3.5,
    // which rounds to the even 4.
    EXPECT_FLOAT_EQ(c.x, 738);
    EXPECT_FLOAT_EQ(c.y, 374);
    EXPECT_FLOAT_EQ(c.dx, 0);
    EXPECT_EQ(c.dy, 4);
}

TEST(TitleCapsuleScatter, OneSpeedZeroIsKept) {
    // dx = 5·0.3 = 1.5, and dy = 5·0.05 = 0.25, which rounds to 0; one non-zero speed is enough,
    // so there is no new draw.
    const TitleCapsuleStart c = scatterCapsule(numbers({0.1f, 0.1f, 0.3f, 0.05f}));
    EXPECT_FLOAT_EQ(c.dx, 1.5f);
    EXPECT_EQ(c.dy, 0);
}

TEST(TitleCapsuleScatter, EveryCapsuleStartsOnScreenAndMoving) {
    // Every capsule is checked for each of 200 seeds.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        auto g = std::make_unique<Game>();
        g->random = Random(seed);
        scatterTitleCapsules(*g);
        const TitleState& t = g->s.title;
        for (size_t k = 0; k < titleCapsuleKinds.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " capsule " << k);
            EXPECT_GE(t.titleCapsuleX[k], 0);
            EXPECT_LT(t.titleCapsuleX[k], titleCapsuleMaxX);
            EXPECT_GE(t.titleCapsuleY[k], 0);
            EXPECT_LT(t.titleCapsuleY[k], titleCapsuleMaxY);
            EXPECT_GE(t.titleCapsuleDX[k], 0);
            EXPECT_LT(t.titleCapsuleDX[k], titleCapsuleMaxSpeed);
            EXPECT_GE(t.titleCapsuleDY[k], 0);
            // dy is a rounded 5·r, so it is allowed to equal 5, while dx must stay below
            // titleCapsuleMaxSpeed.
            EXPECT_LE(t.titleCapsuleDY[k], 5);
            EXPECT_FALSE(t.titleCapsuleDX[k] == 0 && t.titleCapsuleDY[k] == 0);
        }
    }
}

TEST(TitleCapsuleScatter, AnotherScatterPutsTheCapsulesElsewhere) {
    auto g = std::make_unique<Game>();
    g->random = Random(uint64_t{11});
    scatterTitleCapsules(*g);
    const auto first = g->s.title.titleCapsuleX;
    scatterTitleCapsules(*g);
    // The second scatter continues from where the first left the random sequence; only the x
    // positions are compared.
    EXPECT_NE(first, g->s.title.titleCapsuleX);
}

TEST(TitleCapsuleKinds, OneCapsuleOfEveryKind) {
    // The set drops repeats, so a size equal to capsuleKindCount means that many distinct kinds.
    const std::set<CapsuleKind> kinds(titleCapsuleKinds.begin(), titleCapsuleKinds.end());
    EXPECT_EQ(kinds.size(), static_cast<size_t>(capsuleKindCount));
    EXPECT_EQ(titleCapsuleKinds.front(), Bonusgun);
    EXPECT_EQ(titleCapsuleKinds.back(), Wall);
}

// A capsule's position and speed before one move, and what they must be after it.
struct BounceCase {
    float x, y, dx;
    int16_t dy;
    float xAfter, yAfter, dxAfter;
    int16_t dyAfter;
};

void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << "at (" << c.x << ", " << c.y << ") moving (" << c.dx << ", " << c.dy << ")";
}

// The expected values show that a speed is negated when the capsule is at or past an edge,
// whatever its sign, and only then added: 984 with 3 becomes -3 and moves to 981, and 990 with -2
// becomes +2 and moves to 992.
const BounceCase bounceCases[] = {
    {100, 100, 3, 2, 103, 102, 3, 2},             // free flight
    {984, 100, 3, 2, 981, 102, -3, 2},            // right edge
    {990, 100, -2, 2, 992, 102, 2, 2},            // past the right edge moving in: turned out again
    {0, 100, -3, 2, 3, 102, 3, 2},                // left edge
    {100, 748, 3, 4, 103, 744, 3, -4},            // bottom edge
    {100, -1, 3, -4, 103, 3, 3, 4},               // top edge
    {984, 748, 1.5f, 1, 982.5f, 747, -1.5f, -1},  // corner
};

class TitleCapsuleBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(TitleCapsuleBounce, TurnsAtTheEdgesThenMoves) {
    const BounceCase& c = GetParam();
    TitleState t;
    t.titleCapsuleX.fill(500);
    t.titleCapsuleY.fill(300);
    // Only capsule 7 is set up; the others sit at (500, 300) with TitleState's initial speeds.
    t.titleCapsuleX[7] = c.x;
    t.titleCapsuleY[7] = c.y;
    t.titleCapsuleDX[7] = c.dx;
    t.titleCapsuleDY[7] = c.dy;
    moveTitleCapsules(t);
    EXPECT_FLOAT_EQ(t.titleCapsuleX[7], c.xAfter);
    EXPECT_FLOAT_EQ(t.titleCapsuleY[7], c.yAfter);
    EXPECT_FLOAT_EQ(t.titleCapsuleDX[7], c.dxAfter);
    // dy is an int16_t, so it is compared exactly.
    EXPECT_EQ(t.titleCapsuleDY[7], c.dyAfter);
    EXPECT_FLOAT_EQ(t.titleCapsuleX[6], 500) << "a capsule at rest stays";
}

INSTANTIATE_TEST_SUITE_P(Edges, TitleCapsuleBounce, ::testing::ValuesIn(bounceCases));

}  // namespace
}  // namespace kv

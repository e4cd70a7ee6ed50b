// The bat bounce: the 21 contact zones, the random centre zone, the glue, balls from
// the side, the wall corrections and the damping with its lower speed limit.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "play/bat_bounce.h"
#include "play_fixture.h"

namespace kv {
namespace {

using test::PlayFixture;

// A 90-pixel bat at `batX`, not moved in this frame.
void placeBat(PlayFixture& f, double batX) {
    f.g.s.bat.batX = batX;
    const auto left = static_cast<int32_t>(batX);
    f.g.s.bat.batRect = Rect{left, 718, left + 90, 738};
}

// A 15-pixel ball falling onto the bat with its rectangle 3 pixels into it, placed so
// that its right edge lies `contactX` from the bat's left end.
void ballOnto(PlayFixture& f, double contactX, double speed) {
    f.setBall(0, f.g.s.bat.batX + contactX - 15, 706, 1, speed);
}

TEST(ContactZone, BoundsAtTheStartSizesAndTheirZones) {
    // Bound in pixels for a contact range of 105, and the k of the zone below it.
    const std::array<std::pair<double, int>, 21> zones{{
        {2.625, -11}, {7.875, -10}, {13.125, -9}, {18.375, -8}, {23.625, -7}, {28.875, -6}, {34.125, -5},
        {39.375, -4}, {44.625, -3}, {49.875, -2}, {55.125, 0},  {60.375, 2},  {65.625, 3},  {70.875, 4},
        {76.125, 5},  {81.375, 6},  {86.625, 7},  {91.875, 8},  {97.125, 9},  {102.375, 10}, {105, 11},
    }};
    auto describeZone = [](const ContactZone& z) {
        if (z.kind == ContactZone::Kind::Centre) return std::string("centre");
        if (z.kind == ContactZone::Kind::Beyond) return std::string("beyond");
        return std::to_string(z.k);
    };
    auto expected = [&](size_t i) { return i == 10 ? std::string("centre") : std::to_string(zones[i].second); };
    for (size_t i = 0; i < zones.size(); ++i) {
        const double bound = zones[i].first;
        EXPECT_EQ(describeZone(contactZone(bound - 0.001, 105)), expected(i)) << "just below " << bound;
        const std::string next = i + 1 < zones.size() ? expected(i + 1) : "beyond";
        EXPECT_EQ(describeZone(contactZone(bound, 105)), next) << "at " << bound;
    }
    EXPECT_EQ(describeZone(contactZone(-4, 105)), "-11") << "left of the bat falls in the first zone";
    // A 10-pixel ball on a 120-pixel bat: the centre zone is 61.75 to 68.25.
    EXPECT_EQ(describeZone(contactZone(61.7, 130)), "-2");
    EXPECT_EQ(describeZone(contactZone(64, 130)), "centre");
}

TEST(BatBounce, TheZoneSetsTheHorizontalSpeedThenBothAreDamped) {
    struct Case {
        double contactX;
        double speed;
        double expectDX;
        double expectDY;
    };
    const Case cases[] = {
        {1, 3.5, -3.84, -3.5},    // far left: -1.1 x speed, less 0.01; vertical raised back to 3.5
        {104, 3.5, 3.84, -3.5},   // far right
        {30, 3.5, -1.74, -3.5},   // k = -5
        {60, 3.5, 0.69, -3.5},    // k = +2
        {104, 7, 7.69, -6.99},    // outer zone at 7: above maxSpeed until the next wall or brick
        {1, 5.2, -5.71, -5.19},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        placeBat(f, 467);
        ballOnto(f, c.contactX, c.speed);
        batBounce(f.g);
        const BallState& b = f.g.s.balls;
        EXPECT_DOUBLE_EQ(b.ballDX[0], c.expectDX) << c.contactX << " at " << c.speed;
        EXPECT_DOUBLE_EQ(b.ballDY[0], c.expectDY) << c.contactX << " at " << c.speed;
        EXPECT_DOUBLE_EQ(b.ballSpeed[0], -c.expectDY);
        EXPECT_EQ(b.ballY[0], 703) << "put on the bat";
        EXPECT_EQ(f.plays(SoundId::rebondsurraquette), 1);
        EXPECT_EQ(f.plays(SoundId::rebondsurmur), 0);
    }
}

TEST(BatBounce, ABallRestingOnTheBatsTopEdgeIsNotBounced) {
    PlayFixture f;
    placeBat(f, 467);
    f.setBall(0, 480, 703, 1, 3.5);  // bottom at 718
    batBounce(f.g);
    EXPECT_EQ(f.g.s.balls.ballDY[0], 3.5);
    EXPECT_EQ(f.g.s.balls.ballDX[0], 1);
    EXPECT_EQ(f.plays(SoundId::rebondsurraquette), 0);
}

TEST(BatBounce, TheCentreZoneGoesLeftStraightOrRightOneTimeInThreeEach) {
    PlayFixture f;
    f.g.random = Random(uint64_t{20240611});
    std::map<int, int> seen;
    for (int n = 0; n < 3000; ++n) {
        placeBat(f, 467);
        ballOnto(f, 52, 3.5);
        batBounce(f.g);
        const float roll = f.g.s.balls.bounceRoll;
        ASSERT_GE(roll, 0);
        ASSERT_LT(roll, 30);
        const int k = roll <= 10 ? -1 : roll <= 20 ? 0 : 1;
        // k tenths of 3.5, then damped by 0.01 towards zero.
        const double expectDX = k == 0 ? 0 : k * 0.35 - k * 0.01;
        ASSERT_DOUBLE_EQ(f.g.s.balls.ballDX[0], expectDX) << "roll " << roll;
        ++seen[k];
    }
    for (int k : {-1, 0, 1}) {
        EXPECT_GT(seen[k], 850) << k;
        EXPECT_LT(seen[k], 1150) << k;
    }
}

TEST(BatBounce, ContactIsMeasuredFromTheMovedBatWhileTheTestUsesTheOldRectangle) {
    PlayFixture f;
    placeBat(f, 467);
    f.g.s.bat.batX = 487;  // the mouse moved the bat 20 pixels in this frame
    f.setBall(0, 480, 706, 1, 3.5);
    batBounce(f.g);
    // contactX = 480 + 15 - 487 = 8: zone -9 (from the old rectangle it would be 28: -6).
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDX[0], -3.14);
}

TEST(BatBounce, ABallComingFromTheSideIsPutUnderTheBatAndFallsOn) {
    PlayFixture f;
    placeBat(f, 467);
    f.setBall(0, 455, 720, 2, 3.5);  // its top below the bat's top, at the bat's left end
    batBounce(f.g);
    const BallState& b = f.g.s.balls;
    EXPECT_EQ(b.ballY[0], 738);
    EXPECT_DOUBLE_EQ(b.ballDY[0], 3.5);
    EXPECT_DOUBLE_EQ(b.ballDX[0], -3.49) << "contactX 3: zone -10";
    EXPECT_FALSE(b.ballStuck[0]);
}

TEST(BatBounce, UnderTheGlueABallFromAboveSticks) {
    PlayFixture f;
    placeBat(f, 467);
    f.g.s.bat.batX = 487;
    f.g.s.bat.glueActive = true;
    f.g.s.bat.glueTimer = 321;
    f.g.s.bat.fireLatch = true;
    f.setBall(0, 480, 706, 1, 3.5);
    batBounce(f.g);
    const BallState& b = f.g.s.balls;
    EXPECT_TRUE(b.ballStuck[0]);
    EXPECT_EQ(b.stuckOffset[0], -7);
    EXPECT_EQ(b.ballY[0], 703);
    EXPECT_DOUBLE_EQ(b.ballDY[0], -3.5) << "it keeps its bounce for the release";
    EXPECT_EQ(f.g.s.bat.glueTimer, 0);
    EXPECT_FALSE(f.g.s.bat.fireLatch);
}

TEST(BatBounce, ABatPushingABallAgainstAWallSendsItAway) {
    struct Case {
        const char* what;
        double batX, ballX;
        bool stuck;
        double expectX, expectDX;
        int wallSounds;
    };
    const Case cases[] = {
        // contactX 15.4: k = -8 gives -2.8, made positive, then damped.
        {"left wall", 0, 0.4, false, 1, 2.79, 0},
        // contactX 89.4: k = +8 gives 2.8, made negative, then damped.
        {"right wall", 934, 1008.4, false, 1008, -2.79, 1},
        {"right wall, held by the glue", 934, 1008.4, true, 1008.4, -2.79, 0},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        placeBat(f, c.batX);
        f.g.s.bat.glueActive = c.stuck;
        f.setBall(0, c.ballX, 706, 1, 3.5);
        batBounce(f.g);
        EXPECT_EQ(f.g.s.balls.ballStuck[0], c.stuck) << c.what;
        EXPECT_DOUBLE_EQ(f.g.s.balls.ballX[0], c.expectX) << c.what;
        EXPECT_DOUBLE_EQ(f.g.s.balls.ballDX[0], c.expectDX) << c.what;
        EXPECT_EQ(f.plays(SoundId::rebondsurmur), c.wallSounds) << c.what;
    }
}

TEST(BatBounce, BeyondTheLastZoneTheHorizontalSpeedIsKept) {
    PlayFixture f;
    placeBat(f, 467);
    f.g.s.bat.batX = 447;  // moved 20 left: contactX = 550 + 15 - 447 = 118 > 105
    f.setBall(0, 550, 706, 1.5, 3.5);
    batBounce(f.g);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDX[0], 1.49);
    EXPECT_DOUBLE_EQ(f.g.s.balls.ballDY[0], -3.5);
}

}  // namespace
}  // namespace kv

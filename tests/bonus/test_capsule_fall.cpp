// The capsule step: fall, animation, rectangle and the drawing order.
#include <gtest/gtest.h>

#include "bonus/capsule_kinds.h"
#include "bonus/capsules.h"
#include "bonus_fixture.h"

namespace kv {
namespace {

using test::BonusFixture;

TEST(CapsuleFall, ACapsuleFallsThreePixelsAFrameAndShowsEachImageForThreeFrames) {
    BonusFixture f;
    CapsuleSlot& c = f.slot(Glue);
    c.falling = true;
    c.x = 200;
    c.y = 100;
    drawCapsule(f.g, Glue);
    // The rectangle is 40 by 20 at the place from before this frame's step. The first draw shows y
    // 100 with fall 0, and then fall becomes 3.
    EXPECT_EQ(c.rect, (Rect{200, 100, 240, 120}));
    EXPECT_EQ(c.fall, 3);
    EXPECT_EQ(c.tick, 1);
    EXPECT_EQ(c.image, 0);
    drawCapsule(f.g, Glue);
    drawCapsule(f.g, Glue);
    // After three draws the picture is at 100 + 6. The tick has wrapped from 2 to 0, and the image
    // has moved on by one.
    EXPECT_EQ(c.rect, (Rect{200, 106, 240, 126}));
    EXPECT_EQ(c.tick, 0);
    EXPECT_EQ(c.image, 1);
    // 27 more draws make 30 in all. Ten images of three frames each bring the image back to 0, and
    // fall reaches 30 * 3 = 90.
    for (int i = 0; i < 27; ++i) drawCapsule(f.g, Glue);
    EXPECT_EQ(c.image, 0) << "ten images in 30 frames";
    EXPECT_EQ(c.fall, 90);
}

TEST(CapsuleFall, ACapsuleFromHeight100IsDrawn223TimesThenGone) {
    BonusFixture f;
    CapsuleSlot& c = f.slot(Ptsp);
    c.falling = true;
    c.y = 100;
    int drawn = 0;
    while (c.falling && drawn < 1000) {
        drawCapsule(f.g, Ptsp);
        ++drawn;
    }
    // Draw k shows the capsule at 100 + 3 * (k - 1). The 223rd draw, at 766, ends the fall and
    // resets fall to 0.
    EXPECT_EQ(drawn, 223);
    EXPECT_EQ(c.fall, 0);
    EXPECT_EQ(c.rect.top, 766) << "the last place drawn stays";
    const int imageAfter = c.image;
    drawCapsule(f.g, Ptsp);
    EXPECT_EQ(c.image, imageAfter) << "an idle capsule is neither moved nor animated";
}

TEST(CapsuleFall, TheLeftEdgeRoundsHalvesToEven) {
    // Halves go to the even neighbour, 100.5 to 100 and 101.5 to 102, while 99.4 rounds down as
    // usual.
    const std::pair<double, int32_t> cases[] = {{100.5, 100}, {101.5, 102}, {99.4, 99}, {0.5, 0}};
    for (const auto& [x, left] : cases) {
        BonusFixture f;
        f.slot(Mega).falling = true;
        f.slot(Mega).x = x;
        drawCapsule(f.g, Mega);
        EXPECT_EQ(f.slot(Mega).rect.left, left) << x;
        EXPECT_EQ(f.slot(Mega).rect.right, left + 40);
    }
}

TEST(CapsuleFall, TheRainCapsuleCountsItsFramesInTheRainCounter) {
    BonusFixture f;
    CapsuleSlot& c = f.slot(Rainbonus);
    c.falling = true;
    c.y = 10;
    // The rain capsule ticks rainTimer instead of its own tick: 1 becomes 2, then wraps to 0 at 3
    // and moves the image on.
    f.g.s.effects.rainTimer = 1;
    drawCapsule(f.g, Rainbonus);
    EXPECT_EQ(f.g.s.effects.rainTimer, 2);
    drawCapsule(f.g, Rainbonus);
    EXPECT_EQ(f.g.s.effects.rainTimer, 0);
    EXPECT_EQ(c.image, 1);
    EXPECT_EQ(c.tick, 0) << "the slot's own counter is not used";
}

TEST(CapsuleFall, ANewCapsuleStartsOnTheImageTheLastOneStoppedAt) {
    BonusFixture f;
    CapsuleSlot& c = f.slot(Wind);
    c.falling = true;
    c.y = 760;
    for (int i = 0; i < 3; ++i) drawCapsule(f.g, Wind);
    EXPECT_FALSE(c.falling);
    f.g.s.capsules.dropY = 200;
    // A roll of 2120 is expected to release Wind. It keeps image 1, reached when its last flight
    // from 760 ended after three draws.
    releaseByRoll(f.g, 2120);
    EXPECT_TRUE(c.falling);
    EXPECT_EQ(c.image, 1);
    EXPECT_EQ(c.tick, 0);
}

TEST(CapsuleFall, TheDrawingOrderHoldsEveryKindOnce) {
    std::array<int, capsuleKindCount> seen{};
    // Each kind must appear exactly once, and four positions are checked directly.
    for (CapsuleKind k : capsuleDrawOrder) seen[static_cast<size_t>(k)] += 1;
    for (int n : seen) EXPECT_EQ(n, 1);
    EXPECT_EQ(capsuleDrawOrder[2], Next);
    EXPECT_EQ(capsuleDrawOrder[4], Wall);
    EXPECT_EQ(capsuleDrawOrder[13], Rainbonus);
    EXPECT_EQ(capsuleDrawOrder[22], Mphm);
}

TEST(CapsuleFall, DrawCapsulesMovesEveryFallingKind) {
    BonusFixture f;
    for (CapsuleSlot& c : f.g.s.capsules.capsules) {
        c.falling = true;
        c.y = 50;
    }
    drawCapsules(f.g);
    for (const CapsuleSlot& c : f.g.s.capsules.capsules) EXPECT_EQ(c.fall, 3);
}

}  // namespace
}  // namespace kv

// A capsule released from a brick is where it was released: a slot that was last drawn
// over the bat (a level ended while it lay there, or a catch that reset the game) does
// not catch the next capsule of its kind before it has been seen.
#include <gtest/gtest.h>

#include "bonus/capsule_kinds.h"
#include "bonus/capsules.h"
#include "bonus/catches.h"
#include "bonus_fixture.h"
#include "state/win.h"

namespace kv {
namespace {

using test::BonusFixture;

float insideWindow(const RollWindow& w) {
    return w.high - w.low == 1 ? static_cast<float>(w.low) + 0.5f : static_cast<float>(w.low + w.high) / 2;
}

TEST(CapsuleReleaseRect, AReleasedCapsuleFallsFromItsDropPointAndIsNotCaughtAtOnce) {
    for (const RollWindow& w : rollWindows) {
        BonusFixture f;
        // The slot's last picture lay over the centred bat; a reset stopped it there.
        f.slot(w.kind).rect = Rect{480, 700, 520, 720};
        win(f.g);
        f.setBall(0, 300, 400, 2, -5);  // the reset stopped the ball; the speed capsules need it moving
        if (w.kind == GunPlus) f.g.s.shots.gunActive = true;  // the gun+ drops only with the gun
        f.g.s.bat.batRect = BonusFixture::bat;
        f.g.s.capsules.dropX = 500;
        f.g.s.capsules.dropY = 300;
        releaseByRoll(f.g, insideWindow(w));
        ASSERT_TRUE(f.slot(w.kind).falling) << capsuleKindNames[w.kind];

        catchCapsule(f.g, w.kind);  // the next frame's catch test, before any drawing
        EXPECT_TRUE(f.slot(w.kind).falling) << capsuleKindNames[w.kind] << " caught unseen";
        EXPECT_EQ(f.g.s.score.score, 0) << capsuleKindNames[w.kind];
        drawCapsule(f.g, w.kind);
        EXPECT_EQ(f.slot(w.kind).rect.top, 300) << capsuleKindNames[w.kind] << ": first drawn where it was released";
        EXPECT_EQ(f.slot(w.kind).rect.left, 500) << capsuleKindNames[w.kind];
        EXPECT_TRUE(f.slot(w.kind).falling) << capsuleKindNames[w.kind];
    }
}

}  // namespace
}  // namespace kv

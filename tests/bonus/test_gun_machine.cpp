// The gun states: a catch only sets a pending flag, the drawing step settles it when no
// shot is in flight, and the one gun+ volley removes both guns once it has gone.
#include <gtest/gtest.h>

#include "bonus/catches.h"
#include "bonus/gun_flags.h"
#include "bonus_fixture.h"
#include "play/shots.h"
#include "state/win.h"

namespace kv {
namespace {

using test::BonusFixture;

// Mouse button 0 is held (high bit 0x80). click sets the fire latch again before each volley, and
// frames moves the shots before settling the gun flags, once per frame.
struct GunFixture : BonusFixture {
    GunFixture() {
        g.mouseState.buttons[0] = 0x80;
        g.s.bat.fireLatch = true;
    }
    void click() {
        g.s.bat.fireLatch = true;
        fireVolley(g);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            moveShots(g);
            settleGunFlags(g);
        }
    }
    const ShotState& sh() const { return g.s.shots; }
    bool anyBusy() const { return sh().volleyBusy[0] || sh().volleyBusy[1] || sh().volleyBusy[2]; }
};

TEST(GunMachine, FromNoGunThroughGunAndGunPlusToNoGun) {
    GunFixture f;
    f.click();
    EXPECT_FALSE(f.anyBusy()) << "no gun, no shot";

    f.onBat(Bonusgun);
    catchCapsule(f.g, Bonusgun);
    EXPECT_TRUE(f.sh().gunPending);
    f.click();
    EXPECT_FALSE(f.anyBusy()) << "a pending gun cannot fire";
    // Settling turns the pending gun into an active one, since no shot is in flight.
    settleGunFlags(f.g);
    EXPECT_TRUE(f.sh().gunActive);
    EXPECT_FALSE(f.sh().gunPending);

    f.click();
    EXPECT_TRUE(f.sh().volleyBusy[0]);
    f.onBat(GunPlus);
    catchCapsule(f.g, GunPlus);
    f.frames(10);
    EXPECT_TRUE(f.sh().gunPlusPending) << "the plain volley is still in flight";
    EXPECT_TRUE(f.sh().gunActive);
    f.click();
    EXPECT_FALSE(f.sh().volleyBusy[1]) << "no firing while gun+ is pending";
    // After 144 frames in all the plain volley is gone. Settling then makes gun+ active and ready,
    // and drops the plain gun.
    f.frames(134);
    EXPECT_FALSE(f.anyBusy());
    EXPECT_FALSE(f.sh().gunPlusPending);
    EXPECT_TRUE(f.sh().gunPlusActive);
    EXPECT_TRUE(f.sh().gunPlusReady);
    EXPECT_FALSE(f.sh().gunActive);

    // The one gun+ volley turns ready into spent, and a second click fires nothing.
    f.click();
    EXPECT_TRUE(f.sh().volleyBusy[1]);
    EXPECT_FALSE(f.sh().gunPlusReady);
    EXPECT_TRUE(f.sh().gunPlusSpent);
    f.click();
    EXPECT_FALSE(f.sh().volleyBusy[2]) << "gun+ fires one volley only";
    // The volley takes 144 frames to leave. In that last frame both guns and the spent flag are
    // cleared together.
    f.frames(143);
    EXPECT_TRUE(f.sh().gunPlusActive);
    f.frames(1);  // the volley passes the top edge and both guns go in the same frame
    EXPECT_FALSE(f.anyBusy());
    EXPECT_FALSE(f.sh().gunPlusActive);
    EXPECT_FALSE(f.sh().gunActive);
    EXPECT_FALSE(f.sh().gunPlusSpent);
}

TEST(GunMachine, ASecondBonusgunWhilePendingChangesNothingButTheScore) {
    GunFixture f;
    f.onBat(Bonusgun);
    catchCapsule(f.g, Bonusgun);
    f.onBat(Bonusgun);
    catchCapsule(f.g, Bonusgun);
    EXPECT_TRUE(f.sh().gunPending);
    EXPECT_FALSE(f.sh().gunActive);
    // The fixture starts at a score of 0, so each Bonusgun catch adds 12, while the second catch
    // leaves the gun still pending.
    EXPECT_EQ(f.g.s.score.score, 24);
}

// An unfired gun+ keeps its ready flag through win, though gun+ itself is no longer active. The
// next plain gun's first volley is then marked as the gun+ one and removes the gun once it has
// gone.
TEST(GunMachine, AnUnfiredGunPlusVolleySurvivesTheResetAndIsTheNextGunsFirstVolley) {
    GunFixture f;
    f.g.s.shots.gunActive = true;
    f.onBat(GunPlus);
    catchCapsule(f.g, GunPlus);
    settleGunFlags(f.g);
    ASSERT_TRUE(f.sh().gunPlusReady);
    win(f.g);
    EXPECT_TRUE(f.sh().gunPlusReady);
    EXPECT_FALSE(f.sh().gunPlusActive);
    f.click();
    EXPECT_FALSE(f.anyBusy()) << "no gun after the reset";

    f.onBat(Bonusgun);
    catchCapsule(f.g, Bonusgun);
    settleGunFlags(f.g);
    f.click();
    EXPECT_TRUE(f.anyBusy());
    EXPECT_TRUE(f.sh().gunPlusSpent) << "the first volley counts as the gun+ one";
    EXPECT_TRUE(f.sh().gunActive);
    f.frames(144);
    EXPECT_FALSE(f.sh().gunActive) << "the gun is gone with that volley";
    EXPECT_FALSE(f.sh().gunPlusSpent);
}

}  // namespace
}  // namespace kv

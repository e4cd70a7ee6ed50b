// The drop attempt: the roll windows, the conditions of each kind, and what a blocked
// roll does.
#include <gtest/gtest.h>

#include <functional>

#include "bonus/capsule_kinds.h"
#include "bonus/capsules.h"
#include "bonus_fixture.h"
#include "play/ball_bricks.h"

namespace kv {
namespace {

using test::BonusFixture;

// Sets up the state in which `kind` may drop (the gun+ needs the plain gun).
void allowKind(BonusFixture& f, CapsuleKind kind) {
    // Only the gun+ needs anything set here. In the fixture's default state, with one ball
    // climbing and nothing falling, the first test expects every other window's kind to drop.
    if (kind == GunPlus) f.g.s.shots.gunActive = true;
}

TEST(CapsuleDrops, ARollInsideAWindowReleasesItsKindAtTheDropPoint) {
    // Each window gets a fresh fixture, so the capsule released for one kind cannot block or count
    // against the next.
    for (const RollWindow& w : rollWindows) {
        BonusFixture f;
        allowKind(f, w.kind);
        f.g.s.capsules.dropX = 120;
        f.g.s.capsules.dropY = 140;
        // The roll must lie strictly between low and high, because the next test expects both
        // bounds to release nothing. A window one wide gives low + 0.5.
        const float inside =
            w.high - w.low == 1 ? static_cast<float>(w.low) + 0.5f : static_cast<float>(w.low + w.high) / 2;
        releaseByRoll(f.g, inside);
        EXPECT_TRUE(f.slot(w.kind).falling) << capsuleKindNames[w.kind];
        EXPECT_EQ(f.fallingCount(), 1);
        EXPECT_EQ(f.slot(w.kind).x, 120);
        EXPECT_EQ(f.slot(w.kind).y, 140);
        // A new capsule starts with no fall, so its first picture is at dropY itself.
        EXPECT_EQ(f.slot(w.kind).fall, 0);
        // The attempted roll is kept in bonusRoll. The tests below read it back to learn which
        // random value an attempt drew.
        EXPECT_FLOAT_EQ(static_cast<float>(f.g.s.capsules.bonusRoll), inside);
    }
}

TEST(CapsuleDrops, WindowBoundsAndTheGapsBetweenWindowsReleaseNothing) {
    for (const RollWindow& w : rollWindows) {
        // Windows are open at both ends: low and high themselves release nothing, and high + 0.5
        // is expected to release nothing either.
        for (float roll : {static_cast<float>(w.low), static_cast<float>(w.high), static_cast<float>(w.high) + 0.5f}) {
            BonusFixture f;
            allowKind(f, w.kind);
            releaseByRoll(f.g, roll);
            EXPECT_EQ(f.fallingCount(), 0) << capsuleKindNames[w.kind] << " roll " << roll;
        }
    }
    // Rolls at the very bottom and near the top of the one-ball range, which runs from 0 to 2351,
    // fall in no window.
    for (float roll : {0.0f, 2301.0f, 2350.9f}) {
        BonusFixture f;
        releaseByRoll(f.g, roll);
        EXPECT_EQ(f.fallingCount(), 0) << roll;
    }
}

TEST(CapsuleDrops, AKindAlreadyFallingBlocksTheRollAndNoOtherKindIsTried) {
    for (const RollWindow& w : rollWindows) {
        BonusFixture f;
        allowKind(f, w.kind);
        f.slot(w.kind).falling = true;
        // y 333 against a dropY of 50 shows whether the blocked roll re-released the capsule
        // already in flight.
        f.slot(w.kind).y = 333;
        f.g.s.capsules.dropY = 50;
        // low + 0.5 is inside the window whatever its width. The expected count of 1 means the
        // blocked roll did not pass on to another kind.
        releaseByRoll(f.g, static_cast<float>(w.low) + 0.5f);
        EXPECT_EQ(f.fallingCount(), 1) << capsuleKindNames[w.kind];
        EXPECT_EQ(f.slot(w.kind).y, 333) << "the capsule in flight is not moved";
    }
}

// One dropAllowed question: the setup for `kind`, a label for failure messages and the expected
// answer.
struct Condition {
    const char* what;
    CapsuleKind kind;
    std::function<void(BonusFixture&)> setUp;
    bool allowed;
};

TEST(CapsuleDrops, EachKindDropsOnlyUnderItsCondition) {
    // Each helper returns a setup: balls sets the ball count, lead sets ball 0's vertical speed
    // and falling marks one slot as falling.
    auto balls = [](int n) { return [n](BonusFixture& f) { f.g.s.balls.ballCount = n; }; };
    auto lead = [](double dy) { return [dy](BonusFixture& f) { f.g.s.balls.ballDY[0] = dy; }; };
    auto falling = [](CapsuleKind k) { return [k](BonusFixture& f) { f.slot(k).falling = true; }; };
    // The speed labels name only the size of ball 0's dy, while some cases set it negative. The
    // answers expected: Slow at 4.5 but not 4.49, Goa at 6 but not 6.01, Mphm at 4.5 but not 4.
    const Condition cases[] = {
        {"gun on", Bonusgun, [](BonusFixture& f) { f.g.s.shots.gunActive = true; }, false},
        {"no gun", Bonusgun, [](BonusFixture&) {}, true},
        {"8 balls", Ballx2, balls(8), true},
        {"9 balls", Ballx2, balls(9), false},
        {"X falling", Ballx2, falling(X), false},
        {"Boa falling", Ballx2, falling(Boa), false},
        {"gun+ without gun", GunPlus, [](BonusFixture&) {}, false},
        {"gun+ already on", GunPlus, [](BonusFixture& f) { f.g.s.shots.gunActive = f.g.s.shots.gunPlusActive = true; },
         false},
        {"rain running", Rainbonus, [](BonusFixture& f) { f.g.s.effects.rainActive = true; }, false},
        {"hidden shown", Rainbonus, [](BonusFixture& f) { f.g.s.effects.hiddenShown = true; }, false},
        {"4 balls", X, balls(4), true},
        {"2 balls", X, balls(2), false},
        {"Ballx2 falling", X, falling(Ballx2), false},
        {"2 balls", Boa, balls(2), false},
        {"X falling", Boa, falling(X), false},
        {"slow taken", Slow, [](BonusFixture& f) { f.g.s.effects.slowTaken = true; }, false},
        {"ball 0 at 4.5", Slow, lead(4.5), true},
        {"ball 0 at 4.49", Slow, lead(-4.49), false},
        {"fast taken", Goa, [](BonusFixture& f) { f.g.s.effects.fastTaken = true; }, false},
        {"ball 0 at 6", Goa, lead(-6), true},
        {"ball 0 at 6.01", Goa, lead(6.01), false},
        {"size 18", Big, [](BonusFixture& f) { f.g.s.balls.ballWidth = 18; }, false},
        {"Small falling", Big, falling(Small), false},
        {"size 10", Small, [](BonusFixture& f) { f.g.s.balls.ballWidth = 10; }, false},
        {"Big falling", Small, falling(Big), false},
        {"bat 60", Short, [](BonusFixture& f) { f.g.s.bat.batWidth = 60; }, false},
        {"bat 120", Long, [](BonusFixture& f) { f.g.s.bat.batWidth = 120; }, false},
        {"14 lives", Life, [](BonusFixture& f) { f.g.s.score.lives = 14; }, true},
        {"15 lives", Life, [](BonusFixture& f) { f.g.s.score.lives = 15; }, false},
        {"mega on", Mega, [](BonusFixture& f) { f.g.s.effects.megaActive = true; }, false},
        {"ball 0 at 6.5", Mphp, lead(6.5), false},
        {"ball 0 at 4", Mphm, lead(4), false},
        {"ball 0 at 4.5", Mphm, lead(4.5), true},
        {"always", Glue, [](BonusFixture&) {}, true},
        {"always", Kills, [](BonusFixture&) {}, true},
        {"always", Wall, [](BonusFixture&) {}, true},
    };
    // A fresh fixture for each case keeps one setup from leaking into the next.
    for (const Condition& c : cases) {
        BonusFixture f;
        c.setUp(f);
        EXPECT_EQ(dropAllowed(f.g, c.kind), c.allowed) << capsuleKindNames[c.kind] << ": " << c.what;
    }
}

TEST(CapsuleDrops, SixteenBallsWidenTheRollTo3101AndBlockTheMultiballKinds) {
    BonusFixture f;
    f.g.s.balls.ballCount = 16;
    // Copying the generator gives the values hasardeuxbonus will draw from g.random, so each
    // expected roll is the copy's next value times 3101.
    Random copy = f.g.random;
    float highest = 0;
    for (int i = 0; i < 400; ++i) {
        const float expected = copy.next() * 3101.0f;
        // Every slot is idled before each attempt, so a capsule released by an earlier roll never
        // blocks its kind; even so, the multiball kinds must never fall.
        for (CapsuleSlot& c : f.g.s.capsules.capsules) c.falling = false;
        hasardeuxbonus(f.g);
        EXPECT_FLOAT_EQ(static_cast<float>(f.g.s.capsules.bonusRoll), expected);
        highest = std::max(highest, expected);
        EXPECT_FALSE(f.slot(Ballx2).falling);
        EXPECT_FALSE(f.slot(X).falling);
        EXPECT_FALSE(f.slot(Boa).falling);
    }
    // Over 400 draws the highest roll is expected above 2351, showing the wider range is in use,
    // and below 3101.
    EXPECT_GT(highest, 2351.0f) << "some rolls lie beyond the one-ball range";
    EXPECT_LT(highest, 3101.0f);
}

TEST(CapsuleDrops, OneBallRollsWithinTheOneBallRange) {
    BonusFixture f;
    Random copy = f.g.random;
    hasardeuxbonus(f.g);
    // With the fixture's single ball, the roll is the next random value times 2351.
    EXPECT_FLOAT_EQ(static_cast<float>(f.g.s.capsules.bonusRoll), copy.next() * 2351.0f);
}

TEST(CapsuleDrops, ABallBreakingABrickMakesOneAttemptUnlessABonusgunCapsuleFalls) {
    for (bool gunCapsule : {false, true}) {
        BonusFixture f;
        // With a Bonusgun capsule already falling, the brick break makes no attempt, so bonusRoll
        // keeps its starting 0.
        f.slot(Bonusgun).falling = gunCapsule;
        f.addBrick(Brique1, test::brickAt(290, 380));
        // Ball 0 starts just below the brick and climbs 5 a frame; the assertion below checks that
        // one ballBricks step breaks it.
        f.setBall(0, 300, 395, 2, -5);
        Random copy = f.g.random;
        ballBricks(f.g);
        ASSERT_EQ(f.bricksLeft(Brique1), 0);
        const float expected = gunCapsule ? 0.0f : copy.next() * 2351.0f;
        EXPECT_FLOAT_EQ(static_cast<float>(f.g.s.capsules.bonusRoll), expected) << gunCapsule;
    }
}

}  // namespace
}  // namespace kv

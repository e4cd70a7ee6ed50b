// The wind's 651 frames and its sway of the capsules; the unbreakable bricks
// dissolving one every 85 frames.
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/effects.h"
#include "effects_fixture.h"

namespace kv {
namespace {

using test::EffectsFixture;
using Ops = std::vector<std::pair<int, std::string>>;

// Counting from a timer of 0, the wind stops its sound in frame 651, and the timer reads 651 in
// the frame it switches off.
TEST(Wind, BlowsFor651FramesThenStopsItsSound) {
    EffectsFixture f;
    f.g.s.effects.windActive = true;
    f.g.s.effects.windTimer = 0;
    int end = 0;
    const Ops ops = f.runFrames(700, [&](Game& g) {
        windStep(g);
        if (!end && !g.s.effects.windActive) end = g.s.effects.windTimer;
    });
    EXPECT_EQ(ops, (Ops{{651, "wind stop"}}));
    EXPECT_EQ(end, 651);
}

TEST(Wind, ASecondCatchGives651MoreFramesAndTheSoundGoesOn) {
    EffectsFixture f;
    f.g.s.effects.windActive = true;
    f.g.s.effects.windTimer = 0;
    int frame = 0, end = 0;
    const Ops ops = f.runFrames(1300, [&](Game& g) {
        ++frame;
        // Zeroing the timer is what a second catch does. The wind then runs 651 frames from there
        // and ends in frame 1251, with only one stop and no new sound.
        if (frame == 601) g.s.effects.windTimer = 0;  // another Wind caught 600 frames in
        windStep(g);
        if (!end && !g.s.effects.windActive) end = frame;
    });
    EXPECT_EQ(end, 600 + 651);
    EXPECT_EQ(ops, (Ops{{600 + 651, "wind stop"}}));
}

TEST(WindSway, MovesEverySlotByTenSineOfItsImageWithinTheScreen) {
    struct Case {
        double x;
        int image;
        double after;
    };
    const Case cases[] = {
        {500, 0, 500},
        {500, 1, 500 + 10 * std::sin(1.0)},
        {500, 4, 500 + 10 * std::sin(4.0)},
        {3, 4, 0},        // sin(4) < -0.75: held at the left edge
        {980, 1, 984},    // held at the right edge
        {984, 2, 984},
        {0, 5, 0},
    };
    // One fixture holds all seven cases in slots 0 to 6, so a single windSway call must treat each
    // slot on its own.
    EffectsFixture f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        CapsuleSlot& s = f.g.s.capsules.capsules[i];
        s.x = cases[i].x;
        s.image = cases[i].image;
        s.falling = i % 2 == 0;  // falling or not, every slot sways
    }
    windSway(f.g);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(f.g.s.capsules.capsules[i].x, cases[i].after) << "slot " << i;
}

// With three bricks, last goes from 2 to 1, 0 and -1 in frames 85, 170 and 255, with one bip each.
// The bricks leave from the end of the list.
TEST(Wall, OneUnbreakableBrickGoesEvery85FramesFromTheEndWithABip) {
    EffectsFixture f;
    for (int i = 0; i < 3; ++i) f.addBrick(Incassable, test::brickAt(100 + 40 * i, 200));
    f.g.s.effects.wallDissolve = true;
    std::vector<int> lasts;
    const Ops ops = f.runFrames(400, [&](Game& g) {
        const int before = g.s.bricks.bricks[Incassable].last;
        wallStep(g);
        if (g.s.bricks.bricks[Incassable].last != before) lasts.push_back(g.s.bricks.bricks[Incassable].last);
    });
    EXPECT_EQ(ops, (Ops{{85, "bip play once"}, {170, "bip play once"}, {255, "bip play once"}}));
    EXPECT_EQ(lasts, (std::vector<int>{1, 0, -1}));
    EXPECT_FALSE(f.g.s.effects.wallDissolve) << "cleared in the frame after the last brick went";
    // Removing a brick only lowers last, so the first rectangle is unchanged.
    EXPECT_EQ(f.g.s.bricks.bricks[Incassable].rect[0], test::brickAt(100, 200)) << "nothing is written";
}

// The bip comes when the tick reaches 85, and the tick wraps at 256. From 200 it takes 56 frames
// to wrap to 0 and then 85 more; from 255 it takes 1 frame to wrap and then 85.
TEST(Wall, TheTickIsAnEightBitCounter) {
    struct Case {
        int tick;
        int framesToBip;
    };
    for (const Case& c : {Case{0, 85}, Case{84, 1}, Case{200, 56 + 85}, Case{255, 1 + 85}}) {
        EffectsFixture f;
        f.addBrick(Incassable, test::brickAt(100, 200));
        f.g.s.effects.wallDissolve = true;
        f.g.s.effects.wallDissolveTick = c.tick;
        // Running exactly framesToBip frames puts the bip in the last frame run.
        const Ops ops = f.runFrames(c.framesToBip, wallStep);
        EXPECT_EQ(ops, (Ops{{c.framesToBip, "bip play once"}})) << "tick " << c.tick;
    }
}

// With no brick left, one step clears the flag without advancing the tick. A tick of 84 would
// otherwise have bipped in this very frame.
TEST(Wall, WithNoUnbreakableBrickTheStepEndsItAtOnce) {
    EffectsFixture f;
    f.g.s.effects.wallDissolve = true;
    f.g.s.effects.wallDissolveTick = 84;
    wallStep(f.g);
    EXPECT_FALSE(f.g.s.effects.wallDissolve);
    EXPECT_EQ(f.g.s.effects.wallDissolveTick, 84);
    EXPECT_TRUE(f.newOps().empty());
}

}  // namespace
}  // namespace kv

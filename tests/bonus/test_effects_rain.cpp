// The rain: its twelve images, its length counted on from the capsule's tick, the
// sound's four volume steps; and the hidden bricks' 500 frames.
#include <gtest/gtest.h>

#include "bonus/effects.h"
#include "effects_fixture.h"

namespace kv {
namespace {

using test::EffectsFixture;
using Ops = std::vector<std::pair<int, std::string>>;

// The state a Rainbonus catch leaves when the capsule's tick was `tick`.
void caughtRain(Game& g, int tick) {
    g.s.effects.rainActive = true;
    g.s.effects.rainTimer = tick;  // the capsule's tick and the rain's counter are one value
    g.s.effects.hiddenShown = true;
    g.s.effects.hiddenShownTimer = 0;
}

TEST(Rain, EndsAfter450FramesLessTheTickHeldAtTheCatchWithFourVolumeSteps) {
    struct Case {
        int tick;
        int firstStep;  // frame of the first volume step; the others follow 100 frames apart
        int end;
    };
    for (const Case& c : {Case{0, 100, 450}, Case{1, 99, 449}, Case{2, 98, 448}}) {
        EffectsFixture f;
        f.g.display = nullptr;  // only the counting matters here
        caughtRain(f.g, c.tick);
        int ended = 0;
        const Ops ops = f.runFrames(460, [&](Game& g) {
            const bool before = g.s.effects.rainActive;
            rainStep(g);
            if (before && !g.s.effects.rainActive) ended = g.s.effects.rainTimer == 0 ? 1 : -1;
        });
        const Ops expected{{c.firstStep, "rain volume -200"},
                           {c.firstStep + 100, "rain volume -400"},
                           {c.firstStep + 200, "rain volume -600"},
                           {c.firstStep + 300, "rain volume -800"},
                           {c.end, "rain stop"}};
        EXPECT_EQ(ops, expected) << "tick " << c.tick;
        EXPECT_EQ(ended, 1) << "the counter is zeroed when the rain ends";
        EXPECT_FALSE(f.g.s.effects.rainActive);
    }
}

TEST(Rain, CoversTheScreenWithTwelveImagesAndTurnsThroughTen) {
    EffectsFixture f;
    caughtRain(f.g, 0);
    for (int frame = 0; frame < 12; ++frame) {
        f.clear();
        const int image = f.g.s.effects.rainImage;
        ASSERT_EQ(image, frame % 10);
        rainStep(f.g);
        const Surface& sprite = f.g.sprites.rainFrames[static_cast<size_t>(image)];
        for (int y : {0, 256, 512})
            for (int x : {0, 256, 512, 768}) EXPECT_TRUE(test::drawnAt(f.back(), sprite, x, y)) << x << ", " << y;
    }
}

TEST(HiddenShown, LastsFiveHundredFramesAndOutlastsTheRain) {
    EffectsFixture f;
    f.g.display = nullptr;
    caughtRain(f.g, 2);
    int rainEnd = 0, hiddenEnd = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        hiddenShownStep(f.g);
        rainStep(f.g);
        if (!rainEnd && !f.g.s.effects.rainActive) rainEnd = frame;
        if (!hiddenEnd && !f.g.s.effects.hiddenShown) hiddenEnd = frame;
    }
    EXPECT_EQ(rainEnd, 448);
    EXPECT_EQ(hiddenEnd, 500);
    EXPECT_EQ(f.g.s.effects.hiddenShownTimer, 0);
}

TEST(HiddenShown, SetAgainEveryFrameItWrapsAndStaysShown) {
    EffectsFixture f;
    f.g.s.effects.hiddenShown = true;
    f.g.s.effects.hiddenShownTimer = 498;
    for (int frame = 1; frame <= 3; ++frame) {
        f.g.s.effects.hiddenShown = true;  // only hidden bricks are left
        hiddenShownStep(f.g);
    }
    EXPECT_EQ(f.g.s.effects.hiddenShownTimer, 1);
}

TEST(Rain, NothingRunsWhileItIsOff) {
    EffectsFixture f;
    rainStep(f.g);
    hiddenShownStep(f.g);
    EXPECT_EQ(f.g.s.effects.rainTimer, 0);
    EXPECT_EQ(f.g.s.effects.hiddenShownTimer, 0);
    EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, 1024, 768}), 0);
}

}  // namespace
}  // namespace kv

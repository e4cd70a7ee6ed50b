// The mega trails, the thunder flash, the exclamation sprite and the sea strip.
#include <gtest/gtest.h>

#include "bonus/effects.h"
#include "effects_fixture.h"

namespace kv {
namespace {

using test::EffectsFixture;
using Ops = std::vector<std::pair<int, std::string>>;

// With mega on from the start, the only sound in 1710 frames is the one played in frame 1700,
// where the effect ends and its timer is back at 0, yet that same frame still draws trails.
TEST(Mega, EndsInIts1700thFrameWithOneSoundAndStillDrawsThatFrame) {
    EffectsFixture f;
    f.setBall(0, 500, 400, 2, -4);
    f.g.s.effects.megaActive = true;
    int drawnInLast = 0;
    int frame = 0;
    // runFrames returns each sound operation paired with the frame it happened in, so the expected
    // list pins both the operation and its frame.
    const Ops ops = f.runFrames(1710, [&](Game& g) {
        ++frame;
        // Clearing the back buffer just before the 1700th draw makes the lit-pixel count below
        // measure only that last frame's trails.
        if (frame == 1700) f.clear();
        drawMegaTrails(g);
        if (frame == 1700) drawnInLast = test::litPixels(f.back(), Rect{0, 0, 1024, 768});
    });
    EXPECT_EQ(ops, (Ops{{1700, "finbonuss play once"}}));
    EXPECT_FALSE(f.g.s.effects.megaActive);
    EXPECT_EQ(f.g.s.effects.megaTimer, 0);
    EXPECT_GT(drawnInLast, 0);
}

TEST(Mega, SixTrailsPerBallAlongTheWayItCameInItsSizesSeries) {
    struct Case {
        int size;
        const Frames10 Sprites::*series;
    };
    // A member pointer picks the trail series that goes with each ball size, so one loop checks
    // all three sizes.
    const Case cases[] = {{15, &Sprites::trailFrames15}, {18, &Sprites::trailFrames18}, {10, &Sprites::trailFrames10}};
    for (const Case& c : cases) {
        EffectsFixture f;
        f.g.s.balls.ballWidth = f.g.s.balls.ballHeight = c.size;
        // Trail k sits k velocity steps behind the ball, at (300.5 - 1.25k, 400 + 4k). For k = 4
        // that is 295.5, which rounds half-even to 296, and for k = 6 it is (293, 424).
        f.setBall(0, 300.5, 400, 1.25, -4);
        f.g.s.effects.megaActive = true;
        // The draws of the random source the trails will make, one per trail.
        Random copy = f.g.random;
        drawMegaTrails(f.g);
        const Frames10& frames = f.g.sprites.*c.series;
        for (int k = 1; k <= 6; ++k) {
            // Replaying the copied generator gives the same draws the trails used, so the expected
            // picture is 9 times that draw, rounded half-even and kept within the ten frames of
            // the series.
            const int image = roundHalfEven(static_cast<double>(9.0f * copy.next()));
            ASSERT_GE(image, 0);
            ASSERT_LE(image, 9);
            const int x = roundHalfEven(300.5 - k * 1.25), y = roundHalfEven(400.0 + k * 4);
            // Later trails may cover earlier ones, so only the last one is checked whole.
            if (k == 6) {
                EXPECT_TRUE(test::drawnAt(f.back(), frames[static_cast<size_t>(image)], x, y)) << c.size;
            }
            EXPECT_GT(test::litPixels(f.back(), Rect{x, y, x + c.size, y + c.size}), 0) << c.size << " trail " << k;
        }
        // The ball moves up (vy = -4), so every trail lies at or below y = 400 and the rows above
        // stay dark.
        EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, 1024, 400}), 0) << "nothing ahead of the ball";
    }
}

// Sixteen balls with six trails each give 96 trails. That is 96 draws of the random source, and
// each trail should be found at its place.
TEST(Mega, SixteenBallsDrawNinetySixTrailsEachFrame) {
    EffectsFixture f;
    f.g.s.balls.ballWidth = f.g.s.balls.ballHeight = 18;
    // With vx = 0 and vy = -10, trail k of ball i stays at x = 20 + 60i and falls at y = 300 +
    // 10k.
    for (int i = 0; i < 16; ++i) f.setBall(i, 20 + 60 * i, 300, 0, -10);
    f.g.s.effects.megaActive = true;
    const uint32_t before = f.g.random.state();
    Random copy = f.g.random;
    // Advancing a copy 96 times gives the state the real generator must reach after one draw per
    // trail.
    for (int i = 0; i < 96; ++i) copy.next();
    drawMegaTrails(f.g);
    EXPECT_NE(f.g.random.state(), before);
    EXPECT_EQ(f.g.random.state(), copy.state()) << "one random draw per trail image";
    for (int i = 0; i < 16; ++i)
        for (int k = 1; k <= 6; ++k) {
            const int x = 20 + 60 * i, y = 300 + 10 * k;
            EXPECT_GT(test::litPixels(f.back(), Rect{x, y, x + 18, y + 10}), 0) << "ball " << i << " trail " << k;
        }
}

// The thunder steps its image 0 to 9 ten times and then switches itself off after exactly 100
// steps, with image and cycle count back at 0. The 200-frame cap only stops a loop that would
// never end.
TEST(Thunder, TenCyclesOfTenImagesOverTheWholeScreen) {
    EffectsFixture f;
    f.g.s.effects.thunderActive = true;
    int frames = 0;
    while (f.g.s.effects.thunderActive && frames < 200) {
        f.clear();
        const int image = f.g.s.effects.thunderImage;
        ASSERT_EQ(image, frames % 10);
        ASSERT_EQ(f.g.s.effects.thunderCycles, frames / 10);
        thunderStep(f.g);
        ++frames;
        // The tiling is checked in step 1, step 38 and step 75, which show images 0, 7 and 4:
        // twelve 256-pixel tiles cover 1024 by 768.
        if (frames % 37 == 1) {
            const Surface& sprite = f.g.sprites.thunderFrames[static_cast<size_t>(image)];
            for (int y : {0, 256, 512})
                for (int x : {0, 256, 512, 768}) EXPECT_TRUE(test::drawnAt(f.back(), sprite, x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(f.g.s.effects.thunderImage, 0);
    EXPECT_EQ(f.g.s.effects.thunderCycles, 0);
}

// The bat moves each frame among four places, from the left edge to the right edge (904 + 120 =
// 1024). The sprite must follow it to x = left + width/2 - 15, at y 678, which is 40 above the
// bat's top.
TEST(Exclamation, CentredAboveTheBatWhereverItIsFor425Frames) {
    EffectsFixture f;
    f.g.s.effects.excShown = true;
    int frames = 0;
    // For left 467 and width 90, the sprite x is 467 + 45 - 15 = 497. For left 0 and width 60, it
    // is 15.
    const int lefts[] = {467, 0, 904, 300};
    const int widths[] = {90, 60, 120, 100};
    while (f.g.s.effects.excShown && frames < 500) {
        const int n = frames % 4;
        f.g.s.bat.batWidth = widths[n];
        f.g.s.bat.batRect = Rect{lefts[n], 718, lefts[n] + widths[n], 738};
        f.clear();
        const int image = f.g.s.effects.excImage;
        ASSERT_EQ(image, frames % 10);
        exclamationStep(f.g);
        // The first eight frames show each bat place twice.
        if (frames < 8) {
            EXPECT_TRUE(test::drawnAt(f.back(), f.g.sprites.excFrames[static_cast<size_t>(image)],
                                      lefts[n] + widths[n] / 2 - 15, 678))
                << "frame " << frames;
        }
        ++frames;
    }
    EXPECT_EQ(frames, 425);
    EXPECT_EQ(f.g.s.effects.excImage, 0);
    EXPECT_EQ(f.g.s.effects.excTimer, 0);
}

// The image advances every five frames through eight values, so frame 40 is back at image 0. The
// step tiles 16 copies 64 pixels apart along y 752, and nothing is drawn above that row.
TEST(Sea, SixteenImagesAlongTheBottomEachShownFiveFrames) {
    EffectsFixture f;
    for (int frame = 0; frame < 45; ++frame) {
        f.clear();
        const int image = f.g.s.effects.seaImage;
        ASSERT_EQ(image, (frame / 5) % 8) << frame;
        seaStep(f.g);
        if (frame % 5 == 0) {
            for (int x = 0; x <= 960; x += 64)
                EXPECT_TRUE(test::drawnAt(f.back(), f.g.sprites.seaFrames[static_cast<size_t>(image)], x, 752)) << x;
            EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, 1024, 752}), 0);
        }
    }
}

}  // namespace
}  // namespace kv

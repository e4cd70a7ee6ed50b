// The score text and its limits, the nine digits at their rounded positions and the
// row of life icons.
#include <gtest/gtest.h>

#include "bonus/score_display.h"
#include "effects_fixture.h"

namespace kv {
namespace {

using test::EffectsFixture;

// The score is clamped to 0..999999999 and always written as nine zero-padded digits. A value
// whose text, sign included, is longer than nine characters becomes 999999999 before any sign is
// looked at.
TEST(Scores, TheTextIsNineDigitsAndTheScoreStaysWithinItsRange) {
    struct Case {
        int32_t score;
        const char* text;
        int32_t after;
    };
    const Case cases[] = {
        {0, "000000000", 0},
        {12, "000000012", 12},
        {400 - 1000, "000000000", 0},  // a Ptsm capsule caught at 400 points
        {123456789, "123456789", 123456789},
        {999999999, "999999999", 999999999},
        {999999999 + 12, "999999999", 999999999},
        {2147483647, "999999999", 999999999},
        {-99999999, "000000000", 0},
        // Ten characters with the sign count as too long: the length test comes first.
        {-100000000, "999999999", 999999999},
    };
    for (const Case& c : cases) {
        EffectsFixture f;
        f.g.s.score.score = c.score;
        f.g.s.score.scoreText.assign(1, 'x');  // not = "x": GCC 12 misreads that copy as overlapping (-Wrestrict)
        scores(f.g);
        EXPECT_EQ(f.g.s.score.scoreText, c.text) << c.score;
        // The length is 9 in every case, clamped or not.
        EXPECT_EQ(f.g.s.score.scoreLength, 9) << c.score;
        EXPECT_EQ(f.g.s.score.score, c.after) << c.score;
    }
}

// Digit x starts at 436 and steps 16 and 18 in turn, so digit 9 lands at 436 + 4·16 + 4·18 = 572.
TEST(ScoreDigits, StepAlternatelySixteenAndEighteenPixelsCentredOnTheScreen) {
    const int expected[] = {436, 452, 470, 486, 504, 520, 538, 554, 572};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(scoreDigitX(i), expected[i - 1]) << "digit " << i;
}

TEST(ScoreDigits, EachDigitIsDrawnAtTheTopEdgeWithItsOwnSprite) {
    EffectsFixture f;
    // 305718642 holds nine different digits, so each sprite from 0 to 8 is checked at exactly one
    // place.
    f.g.s.score.score = 305718642;
    scores(f.g);
    drawScoreDigits(f.g);
    const int xs[] = {436, 452, 470, 486, 504, 520, 538, 554, 572};
    for (int i = 0; i < 9; ++i) {
        const int digit = f.g.s.score.scoreText[static_cast<size_t>(i)] - '0';
        EXPECT_TRUE(test::drawnAt(f.back(), f.g.sprites.digitSprite[static_cast<size_t>(digit)], xs[i], 0))
            << "digit " << digit << " at x " << xs[i];
    }
    // The row starts at x 436 and stays within the top 40 rows.
    EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, 436, 768}), 0) << "nothing left of the row";
    EXPECT_EQ(test::litPixels(f.back(), Rect{0, 40, 1024, 768}), 0) << "nothing below the digits";
}

// Icons go leftward from x 994 in steps of 30 at y 748, one per life: 16 lives reach 994 - 30·15 =
// 544, and zero or negative lives draw nothing.
TEST(LifeIcons, OneIconPerReserveLifeFromTheRightEdge) {
    struct Case {
        int lives;
        int icons;
        int leftmost;  // x of the leftmost icon
    };
    const Case cases[] = {{2, 2, 964}, {1, 1, 994}, {0, 0, 0}, {-1, 0, 0}, {16, 16, 544}};
    for (const Case& c : cases) {
        EffectsFixture f;
        f.g.s.score.lives = c.lives;
        drawLifeIcons(f.g);
        const Surface& icon = f.g.sprites.livesIcon;
        int drawn = 0;
        // Seventeen positions are probed, so an extra icon beyond the expected count would be
        // counted.
        for (int k = 0; k < 17; ++k) drawn += test::drawnAt(f.back(), icon, 994 - 30 * k, 748) ? 1 : 0;
        EXPECT_EQ(drawn, c.icons) << c.lives << " lives";
        if (c.icons > 0) {
            EXPECT_TRUE(test::drawnAt(f.back(), icon, c.leftmost, 748)) << c.lives << " lives";
            EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, c.leftmost, 768}), 0) << c.lives << " lives";
        } else {
            EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, 1024, 768}), 0) << c.lives << " lives";
        }
    }
}

}  // namespace
}  // namespace kv

// The circling best-players table of the title screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "front/best_table_text.h"

namespace kv {
namespace {

// Checks three text helpers of the title screen with fixed inputs. paddedScore left-pads a stored
// score with zeros to nine digits. bestTableTexts places a heading and six name and score pairs at
// positions that move with tableAngle. titleTextColour turns an angle into a grey. The table tests
// all use the same six-row table from tableOf and compare exact pixel positions at angles zero, a
// quarter turn and a half turn.
struct PadCase {
    const char* stored;
    const char* shown;
};

void PrintTo(const PadCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

// An empty string pads to nine zeros, and a score of nine or more digits is shown unchanged, never
// cut.
const PadCase padCases[] = {
    {"10000", "000010000"},    {"0", "000000000"},         {"", "000000000"},
    {"12345678", "012345678"}, {"123456789", "123456789"}, {"1234567890", "1234567890"},
};

class ScorePadding : public ::testing::TestWithParam<PadCase> {};

TEST_P(ScorePadding, NineDigitsWithLeadingZeros) {
    EXPECT_EQ(paddedScore(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScorePadding, ::testing::ValuesIn(padCases));

// Six rows whose stored scores have four or five digits, so every shown score needs padding.
TitleState tableOf(float angle) {
    TitleState t;
    t.tableAngle = angle;
    t.bestName = {"WUX", "VOB", "TUZ", "XAM", "DIX", "KEX"};
    t.bestScore = {"10000", "9000", "8000", "7000", "6000", "5000"};
    return t;
}

TEST(BestTable, AtAngleZeroTheRowsAreSpreadDownTheScreen) {
    const std::vector<PlacedText> texts = bestTableTexts(tableOf(0));
    // Thirteen texts: the heading at index 0, then names and scores alternating, so row r's name
    // is at 1 + 2r and its score at 2 + 2r.
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[0].text, "Best Players Are :");
    EXPECT_EQ(texts[0].x, 365);
    EXPECT_EQ(texts[0].y, 180);
    // Row r at y = 2R + 30 (r + 1), R = 120 + 30 r; scores 100 pixels right of names.
    const int rowY[] = {270, 360, 450, 540, 630, 720};
    for (size_t r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const PlacedText& name = texts[1 + 2 * r];
        const PlacedText& score = texts[2 + 2 * r];
        EXPECT_EQ(name.x, 365);
        EXPECT_EQ(score.x, 465);
        EXPECT_EQ(name.y, rowY[r]);
        EXPECT_EQ(score.y, rowY[r]);
    }
    EXPECT_EQ(texts[1].text, "WUX");
    EXPECT_EQ(texts[2].text, "000010000");
    EXPECT_EQ(texts[12].text, "000005000");
}

TEST(BestTable, AtHalfATurnTheRowsCloseUpAtTheTop) {
    const std::vector<PlacedText> texts = bestTableTexts(tableOf(std::numbers::pi_v<float>));
    // The heading rises from y 180 at angle zero to the top edge.
    EXPECT_EQ(texts[0].y, 0);
    // Only the 30 (r + 1) spacing is left.
    for (size_t r = 0; r < 6; ++r) EXPECT_EQ(texts[1 + 2 * r].y, static_cast<int>(30 * (r + 1))) << r;
}

TEST(BestTable, AtAQuarterTurnTheTableIsAtTheRightAndHalfWayDown) {
    const std::vector<PlacedText> texts = bestTableTexts(tableOf(std::numbers::pi_v<float> / 2));
    // Between angle zero and a quarter turn, x grows by 365 and the 100 pixel gap from name to
    // score stays. The heading's y of 90 is half way between 180 and 0.
    EXPECT_EQ(texts[0].x, 730);
    EXPECT_EQ(texts[2].x, 830);
    EXPECT_EQ(texts[0].y, 90);
    EXPECT_EQ(texts[1].y, 150);
}

struct GreyCase {
    double angle;
    uint8_t grey;
};

void PrintTo(const GreyCase& c, std::ostream* os) {
    *os << "angle " << c.angle;
}

const GreyCase greyCases[] = {{0, 0},       {25, 25},   {99.5, 100}, {100.5, 100},
                              {254.6, 255}, {255, 255}, {300, 255},  {360, 255}};

class TitleTextGrey : public ::testing::TestWithParam<GreyCase> {};

TEST_P(TitleTextGrey, AsBrightAsTheCubesAngleAtMostWhite) {
    const Rgb8 c = titleTextColour(GetParam().angle);
    // All three channels must match the same value, so the colour is always a grey.
    EXPECT_EQ(c.r, GetParam().grey);
    EXPECT_EQ(c.g, GetParam().grey);
    EXPECT_EQ(c.b, GetParam().grey);
}

INSTANTIATE_TEST_SUITE_P(Angles, TitleTextGrey, ::testing::ValuesIn(greyCases));

}  // namespace
}  // namespace kv

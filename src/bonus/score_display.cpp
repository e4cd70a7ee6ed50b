/*
 * Builds the score text and draws the score and the reserve lives. drawScoreDigits draws whatever
 * scoreText holds, so scores() must run first for the digits to be current; both drawing functions
 * use g.display.
 */
#include "bonus/score_display.h"

#include <algorithm>
#include <string>

namespace kv {
namespace {

constexpr int scoreDigits = 9;
constexpr int32_t highestScore = 999999999;
constexpr double firstDigitX = 435.5;  // the row of nine 17-pixel steps is centred on x = 512
constexpr double digitStep = 17;
constexpr int digitTop = 0;

}  // namespace

void scores(Game& g) {
    ScoreState& sc = g.s.score;
    // A score of 1234 becomes "000001234". A negative score keeps its minus sign as a character
    // here, but the score is reset to 0 below.
    sc.scoreText = std::to_string(sc.score);
    sc.scoreLength = static_cast<int>(sc.scoreText.size());
    if (sc.scoreLength < scoreDigits)
        sc.scoreText.insert(0, static_cast<size_t>(scoreDigits - sc.scoreLength), '0');
    sc.scoreLength = static_cast<int>(sc.scoreText.size());
    // Only a score of ten or more digits gets here, and it is held at 999999999.
    if (sc.scoreLength > scoreDigits) {
        sc.score = highestScore;
        sc.scoreText = std::string(scoreDigits, '9');
        sc.scoreLength = scoreDigits;
    }
    // A score of zero also passes here and gets the same "000000000" again.
    if (sc.score <= 0) {
        sc.score = 0;
        sc.scoreText = std::string(scoreDigits, '0');
        sc.scoreLength = scoreDigits;
    }
}

// Digit 1 sits at 435.5, which rounds to 436 (ties to even); digit 2 sits at 452.5, which rounds
// to 452.
int scoreDigitX(int i) { return roundHalfEven(firstDigitX + digitStep * (i - 1)); }

void drawScoreDigits(Game& g) {
    Surface& back = g.display->backBuffer();
    const ScoreState& sc = g.s.score;
    const int length = std::min(sc.scoreLength, static_cast<int>(sc.scoreText.size()));
    for (int i = 1; i <= length; ++i) {
        const char c = sc.scoreText[static_cast<size_t>(i - 1)];
        if (c < '0' || c > '9') continue;  // a sign never survives scores(); nothing to draw for it
        back.blit(scoreDigitX(i), digitTop, g.sprites.digitSprite[static_cast<size_t>(c - '0')]);
    }
}

void drawLifeIcons(Game& g) {
    Surface& back = g.display->backBuffer();
    const ScoreState& sc = g.s.score;
    // Only the first lifeIconSlots positions are drawn, so extra lives show as a full row; zero or
    // negative lives draw nothing.
    for (int k = std::min(sc.lives, lifeIconSlots) - 1; k >= 0; --k) {
        const Point& p = sc.lifeIconPos[static_cast<size_t>(k)];
        back.blit(p.x, p.y, g.sprites.livesIcon);
    }
}

}  // namespace kv

#pragma once
// The best-players table of the title screen, circling on an ellipse.
#include <string>
#include <vector>

#include "state/game.h"

namespace kv {

inline constexpr const char* bestTableHeading = "Best Players Are :";
// Scores are shown with leading zeros to this many digits.
inline constexpr size_t shownScoreDigits = 9;

struct PlacedText {
    std::string text;
    int x = 0, y = 0;
};

// `score` with "0"s in front up to nine characters; longer texts stay as they are.
std::string paddedScore(const std::string& score);

// The heading, then name and score of places 0 to 5, where they stand for the angle
// `tableAngle` (positions rounded to whole pixels, ties to even).
std::vector<PlacedText> bestTableTexts(const TitleState& t);

// The text colour of the title screen: grey as bright as the cube's angle, at most 255.
Rgb8 titleTextColour(double modelAngle);

// Draws bestTableTexts in the current text colour.
void drawBestTable(Game& g);

}  // namespace kv

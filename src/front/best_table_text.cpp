/*
 * Places the title screen's best-players table for the current tableAngle. The whole table swings
 * left and right on the sine of the angle, and each row rises and falls on the cosine with its own
 * radius.
 */
#include "front/best_table_text.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

constexpr double tableCentreX = 365, tableSwingX = 365;
constexpr double scoreColumn = 100;
constexpr double headingY = 90;
constexpr double firstRowRadius = 120, rowRadiusStep = 30, rowSpacing = 30;
constexpr double maxGrey = 255;

// std::nearbyint follows the current rounding mode, which by default rounds ties to even.
int whole(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

std::string paddedScore(const std::string& score) {
    // A score already nine or more characters long comes back unchanged.
    if (score.size() >= shownScoreDigits) return score;
    return std::string(shownScoreDigits - score.size(), '0') + score;
}

std::vector<PlacedText> bestTableTexts(const TitleState& t) {
    const double s = std::sin(static_cast<double>(t.tableAngle));
    const double c = std::cos(static_cast<double>(t.tableAngle));
    const double x = tableCentreX + tableSwingX * s;
    std::vector<PlacedText> out;
    out.push_back({bestTableHeading, whole(x), whole(headingY + headingY * c)});
    for (size_t r = 0; r < t.bestName.size(); ++r) {
        const double radius = firstRowRadius + rowRadiusStep * static_cast<double>(r);
        // At angle 0, row 0 is at 120 + 120 + 30 = 270 and row 1 at 150 + 150 + 60 = 360. At angle
        // pi the cosine is -1, so they are at 30 and 60.
        const int y = whole(radius + radius * c + rowSpacing * static_cast<double>(r + 1));
        out.push_back({t.bestName[r], whole(x), y});
        out.push_back({paddedScore(t.bestScore[r]), whole(x + scoreColumn), y});
    }
    return out;
}

Rgb8 titleTextColour(double modelAngle) {
    // The value is rounded and held to 0..255 before narrowing, so a negative or large angle gives
    // black or white instead of wrapping.
    const auto grey = static_cast<uint8_t>(std::clamp(std::nearbyint(modelAngle), 0.0, maxGrey));
    return Rgb8{grey, grey, grey};
}

void drawBestTable(Game& g) {
    Surface& back = g.display->backBuffer();
    for (const PlacedText& p : bestTableTexts(g.s.title)) g.font->draw(back, p.x, p.y, p.text, g.textColour);
}

}  // namespace kv

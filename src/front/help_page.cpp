/*
 * Draws the help page on each paused pass over a dimmed copy of the front buffer: the headings,
 * the control legend in two columns and the capsule legend, whose images step on with helpFrames.
 * openHelpPage must come first, because it zeroes that count. The font is loaded on the first pass
 * and kept after that.
 */
#include "front/help_page.h"

#include "assets/pack_format.h"
#include "front/capsule_legend.h"

namespace kv {
namespace {

constexpr int margin = 32;
constexpr int keysWidth = 130;  // the keys' column of the controls, before what they do
constexpr int ticksPerCapsuleImage = 3;
constexpr int capsuleImages = 10;
constexpr Rgb8 headingColour{255, 214, 90};
constexpr Rgb8 keyColour{140, 210, 255};
constexpr Rgb8 textColour{235, 235, 235};

// The paused picture at an eighth of its brightness, so the words stand out on it.
void dimmedCopy(const Surface& from, Surface& to) {
    if (to.width() != from.width() || to.height() != from.height()) to = Surface(from.width(), from.height());
    const std::vector<Pixel>& in = from.pixels();
    std::vector<Pixel>& out = to.pixels();
    for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<Pixel>((in[i] >> 3) & 0x18E3);  // each of r, g, b shifted alone
}

int drawControls(Game& g, int top) {
    const Font& font = *g.helpFont;
    const int lineStep = font.lineHeight() + 6;
    // Rounds up so the first column takes the odd entry: 9 entries give 5 rows, and entries 5 to 8
    // start the second column.
    const size_t perColumn = (controlLegend.size() + 1) / 2;
    const int columnWidth = (screenWidth - 2 * margin) / 2;
    for (size_t i = 0; i < controlLegend.size(); ++i) {
        const int x = margin + static_cast<int>(i / perColumn) * columnWidth;
        const int y = top + static_cast<int>(i % perColumn) * lineStep;
        font.draw(g.helpPicture, x, y, controlLegend[i].keys, keyColour);
        font.draw(g.helpPicture, x + keysWidth, y, controlLegend[i].does, textColour);
    }
    // The height of the first, longer column, which the caller adds to its y.
    return static_cast<int>(perColumn) * lineStep;
}

}  // namespace

void openHelpPage(Game& g) {
    g.helpShown = true;
    g.helpFrames = 0;
    traceScreen(g, "help");
}

void showHelpPage(Game& g) {
    if (!g.helpFont) {
        try {
            g.helpFont = std::make_unique<Font>(g.store->require(pack::Kind::Font, "FONT"), legendFontPoints);
        } catch (const std::exception&) {
            // Without its font the page cannot be drawn: the plain pause goes on instead.
            g.helpShown = false;
            refreshDisplay(g);
            return;
        }
    }
    const Font& font = *g.helpFont;
    // Copied on every pass, so the words go onto a fresh dim picture and never onto the last
    // pass's text.
    dimmedCopy(g.display->frontBuffer(), g.helpPicture);
    const int headingStep = font.lineHeight() + 12;
    int y = margin / 2;
    font.draw(g.helpPicture, margin, y, "Controls", headingColour);
    y += headingStep;
    y += drawControls(g, y) + 12;
    font.draw(g.helpPicture, margin, y, "Capsules: catch them with the bat", headingColour);
    y += headingStep;
    // Three passes per image over ten images: helpFrames 31 gives 31 / 3 = 10, and 10 % 10 = 0.
    const int image = static_cast<int>(g.helpFrames / ticksPerCapsuleImage % capsuleImages);
    y += drawCapsuleLegend(g.helpPicture, margin, y, screenWidth - 2 * margin, font, g.sprites.capsuleFrames, image);
    font.draw(g.helpPicture, margin, screenHeight - margin / 2 - font.lineHeight(), "G: back to the game", keyColour);
    // Counted after drawing, so the first pass after openHelpPage shows image 0.
    ++g.helpFrames;
    presentPicture(g, g.helpPicture);
}

}  // namespace kv

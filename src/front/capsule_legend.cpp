/*
 * Draws the capsule legend in two columns of scaled capsule pictures, each with its words beside
 * it. The first half of the lines fill the left column, top to bottom.
 */
#include "front/capsule_legend.h"

namespace kv {
namespace {

constexpr int pictureWidth = 60, pictureHeight = 30;  // 3/2 of the capsule's own 40 x 20
constexpr int rowHeight = 38;
constexpr int wordsGap = 14;
constexpr Rgb8 wordsColour{235, 235, 235};

}  // namespace

int drawCapsuleLegend(Surface& target, int x, int y, int width, const Font& font,
                      const std::array<Frames10, capsuleKindCount>& frames, int image) {
    const size_t perColumn = (capsuleLegend.size() + 1) / 2;
    const int columnWidth = width / 2;
    for (size_t i = 0; i < capsuleLegend.size(); ++i) {
        const CapsuleLine& line = capsuleLegend[i];
        const int left = x + static_cast<int>(i / perColumn) * columnWidth;
        const int top = y + static_cast<int>(i % perColumn) * rowHeight;
        const Surface& art = frames[static_cast<size_t>(line.kind)][static_cast<size_t>(image)];
        // Art with no width draws no picture, but its words are still drawn.
        if (art.width() > 0) {
            Surface picture = art.scaled(pictureWidth, pictureHeight);
            // The scaled copy takes the art's colour-key setting.
            picture.setColourKey(art.colourKeyed());
            target.blit(left, top, picture);
        }
        // The words are centred vertically on the 30-pixel picture.
        const int textTop = top + (pictureHeight - font.lineHeight()) / 2;
        font.draw(target, left + pictureWidth + wordsGap, textTop, line.does, wordsColour);
    }
    return static_cast<int>(perColumn) * rowHeight;
}

}  // namespace kv

// Score digits, the pause banner and the exclamation mark.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "art_parts.h"
#include "pixel_font.h"

namespace kv::gen {
namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

Image paintDigit(int digit) {
    // The game stretches these 19 x 17 bitmaps to 17 x 19, so the glyph is drawn
    // squat here to look upright on screen.
    Image img(19, 17);
    const std::string text(1, static_cast<char>('0' + digit));
    // Dark outline first, then the gold face on top.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            layText(text, 2.0 + ox, 1.5 + oy, 15, 14, [&](int x, int y, double coverage, double, double) {
                if (coverage >= 0.5) img.set(x, y, Rgb{60, 30, 10});
            });
    layText(text, 2.0, 1.5, 15, 14, [&](int x, int y, double coverage, double, double v) {
        if (coverage >= 0.5) img.set(x, y, mix(Rgb{255, 240, 150}, Rgb{230, 120, 20}, v));
    });
    return img;
}

Image paintPauseBanner() {
    // One colour only (a 1-bit picture) drawn over the playfield, so contrast comes
    // from shape: a double frame with rounded corners, a sparse grid of dots that
    // veils the bricks inside it, and solid block letters with a clear gap round
    // them, through which the playfield shows like an outline.
    Image img(549, 158);
    const Rgb ink{240, 246, 255};
    const double w = 549, h = 158;
    auto roundedEdge = [&](double x, double y, double inset, double radius) {
        // Signed distance to a rounded rectangle inset from the banner's edge.
        const double qx = std::abs(x - w / 2) - (w / 2 - inset - radius);
        const double qy = std::abs(y - h / 2) - (h / 2 - inset - radius);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
    };
    // Letters: 29 x 7 cells of 14 pixels.
    const std::string_view word = "PAUSE";
    const int columns = textColumns(word);
    const int cell = 14;
    const int left = (549 - columns * cell) / 2, top = (158 - glyphRows * cell) / 2;
    auto cellLit = [&](int x, int y) {
        const int col = (x - left) / cell, row = (y - top) / cell;
        if (x < left || y < top || col >= columns || row >= glyphRows) return false;
        const int ch = col / (glyphColumns + 1), inGlyph = col % (glyphColumns + 1);
        return inGlyph < glyphColumns && glyphCell(word[static_cast<size_t>(ch)], inGlyph, row);
    };
    // Strokes a cell wide and two pixels more, so the letters are bold.
    auto letter = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (cellLit(x + dx, y + dy)) return true;
        return false;
    };
    auto nearLetter = [&](int x, int y) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (dx * dx + dy * dy <= 16 && letter(x + dx, y + dy)) return true;
        return false;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double outer = roundedEdge(px, py, 2, 22), inner = roundedEdge(px, py, 13, 12);
            bool lit = (outer < 0 && outer > -6) || (inner < 0 && inner > -2);
            if (inner < -5 && !nearLetter(x, y)) lit = x % 2 == 0 && y % 2 == 0;  // the veil
            if (letter(x, y)) lit = true;
            if (lit) img.set(x, y, ink);
        }
    return img;
}

Image paintExclamation(int frame) {
    // A bold tapered mark that swells and warms from yellow to orange and back over
    // the ten frames, with a dark rim so it reads over anything.
    Image img(30, 40);
    const double pulse = 0.5 - 0.5 * std::cos(2 * pi * (frame - 1) / 10);
    const double grow = 1.0 + 0.1 * pulse;
    const Rgb face = mix(Rgb{255, 230, 70}, Rgb{255, 120, 40}, pulse);
    const Rgb rim{110, 36, 18};
    const double cx = 15, mid = 19;
    // The bar is a run of discs shrinking downwards; the dot is one disc.
    auto shape = [&](double extra, Rgb colour) {
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            img.disc(cx, mid + (-13 + 19 * t) * grow, (5.2 - 2.6 * t + extra) * grow, colour);
        }
        img.disc(cx, mid + 14 * grow, (3.8 + extra) * grow, colour);
    };
    shape(1.6, rim);
    shape(0, face);
    img.line(cx - 2.2, mid - 14 * grow, cx - 1.2, mid + 2 * grow, 1.6, mix(face, Rgb{255, 255, 255}, 0.65));
    img.disc(cx - 1.2, mid + 13 * grow, 1.1, mix(face, Rgb{255, 255, 255}, 0.65));
    img.dropFaint(60);
    return img;
}

}  // namespace kv::gen

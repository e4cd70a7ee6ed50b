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
    // One colour only (a 1-bit picture): the word in round dots, like a lit sign,
    // inside a double frame with rounded corners.
    Image img(549, 158);
    const Rgb ink{255, 215, 90};
    const double w = 549, h = 158;
    auto roundedEdge = [&](double x, double y, double inset, double radius) {
        // Signed distance to a rounded rectangle inset from the banner's edge.
        const double qx = std::abs(x - w / 2) - (w / 2 - inset - radius);
        const double qy = std::abs(y - h / 2) - (h / 2 - inset - radius);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double outer = roundedEdge(px, py, 2, 22), inner = roundedEdge(px, py, 13, 12);
            if ((outer < 0 && outer > -6) || (inner < 0 && inner > -2)) img.set(x, y, ink);
        }
    // Letters: 29 x 7 cells of 14 pixels, each lit cell a dot of radius 5.5.
    const std::string_view word = "PAUSE";
    const int columns = textColumns(word);
    const double cell = 14;
    const double left = std::floor((w - columns * cell) / 2), top = std::floor((h - glyphRows * cell) / 2);
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < glyphRows; ++row) {
            const int ch = col / (glyphColumns + 1), inGlyph = col % (glyphColumns + 1);
            if (inGlyph >= glyphColumns || !glyphCell(word[static_cast<size_t>(ch)], inGlyph, row)) continue;
            img.disc(left + (col + 0.5) * cell, top + (row + 0.5) * cell, 5.5, ink);
        }
    img.dropFaint(300);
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

// Score digits, the pause banner and the exclamation mark.
#include <algorithm>
#include <cmath>
#include <string>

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
    Image img(549, 158);
    const Rgb ink{255, 215, 90};
    // Double frame: a thick outer border and a thin inner one.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int edge = std::min({x, y, img.width() - 1 - x, img.height() - 1 - y});
            if ((edge >= 2 && edge < 7) || (edge >= 12 && edge < 14)) img.set(x, y, ink);
        }
    // Fourteen-pixel cells: 29 columns x 7 rows of letters.
    const double w = 29 * 14, h = 7 * 14;
    layText("PAUSE", std::floor((549 - w) / 2), std::floor((158 - h) / 2), w, h,
            [&](int x, int y, double coverage, double, double) {
                if (coverage >= 0.5) img.set(x, y, ink);
            });
    return img;
}

Image paintExclamation(int frame) {
    Image img(30, 40);
    // Swells and glows over the ten frames and back.
    const double pulse = 0.5 - 0.5 * std::cos(2 * pi * (frame - 1) / 10);
    const double grow = 1.0 + 0.12 * pulse;
    const Rgb face = mix(Rgb{255, 225, 60}, Rgb{255, 110, 40}, pulse);
    const Rgb rim{120, 40, 20};
    const double cx = 15;
    auto shape = [&](double thickness, double radius, Rgb colour) {
        img.line(cx, 20 - 13 * grow, cx, 20 + 5 * grow, thickness * grow, colour);
        img.disc(cx, 20 + 13 * grow, radius * grow, colour);
    };
    shape(8, 4.5, rim);
    shape(5.5, 3.2, face);
    img.line(cx - 1.0, 20 - 12 * grow, cx - 1.0, 20 - 3 * grow, 1.3, mix(face, Rgb{255, 255, 255}, 0.6));
    img.dropFaint(60);
    return img;
}

}  // namespace kv::gen

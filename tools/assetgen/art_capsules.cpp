// Falling capsules: a pill in the kind's colour with a short label, and a bright
// band that sweeps across it over the ten frames.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art_parts.h"
#include "pixel_font.h"

namespace kv::gen {
namespace {

struct CapsuleLook {
    std::string_view kind;
    std::string_view label;
    Rgb colour;
};

constexpr CapsuleLook looks[] = {
    {"next", "N", {60, 170, 90}},       {"wind", "W", {120, 190, 210}},   {"bonusgun", "G", {200, 70, 60}},
    {"kills", "K", {150, 40, 40}},      {"ballx2", "x2", {70, 120, 220}}, {"gun+", "G+", {225, 120, 40}},
    {"rainbonus", "R", {70, 110, 170}}, {"x", "X", {120, 60, 160}},       {"boa", "B", {40, 150, 140}},
    {"slow", "S", {60, 160, 220}},      {"goa", "F", {220, 90, 150}},     {"big", "BIG", {90, 170, 60}},
    {"small", "SM", {170, 150, 50}},    {"long", "L", {50, 130, 200}},    {"glue", "GL", {150, 190, 60}},
    {"short", "SH", {190, 100, 50}},    {"mega", "M", {200, 50, 160}},    {"life", "1UP", {220, 60, 90}},
    {"ptsp", "+", {60, 180, 110}},      {"ptsm", "-", {180, 70, 70}},     {"mphp", "M+", {90, 90, 210}},
    {"mphm", "M-", {140, 80, 120}},     {"wall", "WA", {140, 140, 150}},
};

const CapsuleLook& lookFor(std::string_view kind) {
    for (const CapsuleLook& look : looks)
        if (look.kind == kind) return look;
    throw std::invalid_argument("no capsule look for " + std::string(kind));
}

}  // namespace

Image paintCapsule(std::string_view kind, int frame) {
    const CapsuleLook& look = lookFor(kind);
    Image img(40, 20);
    const double cy = 10, r = 9.5, x0 = 10, x1 = 30;
    // The shine band's centre moves from beyond the left end to beyond the right end.
    const double band = -8.0 + (frame - 1) * 6.2;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            if (pillCoverage(x, y, x0, x1, cy, r) < 0.5) continue;
            const double v = (y + 0.5 - cy) / r;
            const double rim = -pillDistance(x + 0.5, y + 0.5, x0, x1, cy, r);
            double shade = 0.45 + 0.6 * std::sqrt(std::max(0.0, 1 - v * v)) - 0.2 * v;
            if (rim < 1.3) shade *= 0.55;  // darker outline
            Rgb c = scale(look.colour, shade);
            if (std::abs(v + 0.5) < 0.13 && rim >= 1.3) c = mix(c, Rgb{255, 255, 255}, 0.45);
            // Slanted band: x shifted by y so it leans like a reflection.
            const double d = std::abs((x + 0.5) - band - 0.5 * (y - cy));
            if (d < 3.0) c = mix(c, Rgb{255, 255, 255}, 0.55 * (1 - d / 3.0));
            img.set(x, y, c);
        }

    // The label: two pixels per cell upright; narrower cells when it is long.
    const int columns = textColumns(look.label);
    const int cellW = columns * 2 <= 26 ? 2 : 1;
    const double w = columns * cellW, h = 14;
    const double tx = std::floor((40 - w) / 2), ty = 3;
    auto stamp = [&](double ox, double oy, Rgb colour) {
        layText(look.label, tx + ox, ty + oy, w, h, [&](int px, int py, double coverage, double, double) {
            if (coverage >= 0.5 && img.at(px, py) != transparent) img.set(px, py, colour);
        });
    };
    stamp(1, 1, scale(look.colour, 0.25));  // drop shadow
    stamp(0, 0, Rgb{255, 255, 240});
    return img;
}

}  // namespace kv::gen

// Falling capsules: one glossy pill for every kind, coloured by what catching it
// does to the player, with a short label, and a shine sweeping across over the ten
// frames.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art_parts.h"
#include "pixel_font.h"

namespace kv::gen {
namespace {

enum class Family { Help, Power, Harm, Neutral };

// Help: keeps the ball in play or pays (green). Power: more balls, guns, the mega
// ball, clearing bricks (blue). Harm: costs a life or points, makes play harder
// (red). Neutral: weather that changes the field (amber).
Rgb familyColour(Family f) {
    switch (f) {
        case Family::Help: return {48, 178, 72};
        case Family::Power: return {48, 110, 228};
        case Family::Harm: return {212, 40, 44};
        case Family::Neutral: return {222, 168, 36};
    }
    return {128, 128, 128};
}

struct CapsuleLook {
    std::string_view kind;
    std::string_view label;  // small font: letters, digits, x + - < >
    Family family;
};

constexpr CapsuleLook looks[] = {
    {"life", "1UP", Family::Help},      {"long", "<->", Family::Help},      {"glue", "GLU", Family::Help},
    {"slow", "SLO", Family::Help},      {"mphm", "SP-", Family::Help},      {"ptsp", "+1K", Family::Help},
    {"big", "BIG", Family::Help},       {"ballx2", "x2", Family::Power},    {"x", "x4", Family::Power},
    {"boa", "x16", Family::Power},      {"bonusgun", "GUN", Family::Power}, {"gun+", "G+", Family::Power},
    {"mega", "MEG", Family::Power},     {"next", "NXT", Family::Power},     {"wall", "WAL", Family::Power},
    {"kills", "RIP", Family::Harm},     {"short", ">-<", Family::Harm},     {"small", "SML", Family::Harm},
    {"goa", "FST", Family::Harm},       {"mphp", "SP+", Family::Harm},      {"ptsm", "-1K", Family::Harm},
    {"wind", "WND", Family::Neutral},   {"rainbonus", "RAIN", Family::Neutral},
};

const CapsuleLook& lookFor(std::string_view kind) {
    for (const CapsuleLook& look : looks)
        if (look.kind == kind) return look;
    throw std::invalid_argument("no capsule look for " + std::string(kind));
}

constexpr Rgb white{255, 255, 255};

// Lit cells of `label` in the small font at two pixels a cell, centred on the pill.
bool labelPixel(std::string_view label, int x, int y) {
    const int cell = 2;
    const int gap = label.size() > 3 ? 1 : 2;
    int width = -gap;
    for (char c : label) width += smallGlyphWidth(c) * cell + gap;
    const int left = (40 - width) / 2, top = 5;
    int lx = x - left;
    const int ly = y - top;
    if (lx < 0 || ly < 0 || ly >= smallGlyphRows * cell || lx >= width) return false;
    for (char c : label) {
        const int w = smallGlyphWidth(c) * cell;
        if (lx < w) return smallGlyphCell(c, lx / cell, ly / cell);
        lx -= w + gap;
        if (lx < 0) return false;
    }
    return false;
}

}  // namespace

Image paintCapsule(std::string_view kind, int frame) {
    const CapsuleLook& look = lookFor(kind);
    const Rgb colour = familyColour(look.family);
    Image img(40, 20);
    const double cy = 10, r = 9.5, x0 = 10, x1 = 30;
    // The shine's centre moves from beyond the left end to beyond the right end.
    const double band = -6.0 + (frame - 1) * 5.8;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            if (pillCoverage(x, y, x0, x1, cy, r) < 0.5) continue;
            const double v = (y + 0.5 - cy) / r;
            const double rim = -pillDistance(x + 0.5, y + 0.5, x0, x1, cy, r);
            double shade = 0.42 + 0.62 * std::sqrt(std::max(0.0, 1 - v * v)) - 0.22 * v;
            if (rim < 1.3) shade *= 0.5;  // outline
            Rgb c = scale(colour, shade);
            if (v > -0.78 && v < -0.5 && rim >= 1.3) c = mix(c, white, 0.5);  // gloss on top
            if (v > 0.55 && v < 0.75 && rim >= 1.3) c = mix(c, white, 0.15);  // light from below
            // A slanted shine, leaning like a reflection.
            const double d = std::abs((x + 0.5) - band - 0.6 * (y - cy));
            if (d < 4.5 && rim >= 1.3) c = mix(c, white, 0.7 * (1 - d / 4.5));
            img.set(x, y, c);
        }
    // The label: white, ringed by the family's dark shade so it reads on any frame.
    const Rgb ring = scale(colour, 0.22);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            if (img.at(x, y) == transparent || labelPixel(look.label, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = labelPixel(look.label, x + dx, y + dy);
            if (!near) continue;
            // The shine lifts the ring too, so it shows across the label.
            const double d = std::abs((x + 0.5) - band - 0.6 * (y - cy));
            img.set(x, y, d < 4.5 ? mix(ring, scale(colour, 0.85), 0.8 * (1 - d / 4.5)) : ring);
        }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (labelPixel(look.label, x, y)) img.set(x, y, y < 10 ? white : Rgb{225, 232, 240});
    return img;
}

}  // namespace kv::gen

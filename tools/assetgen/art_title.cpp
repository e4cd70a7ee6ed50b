// Pictures for the title screen's turning cube (texture1 .. texture10) and for the
// 3D letters of the game-over screen (fin).
#include <algorithm>
#include <array>
#include <cmath>

#include "art_parts.h"
#include "rng.h"

namespace kv::gen {
namespace {

constexpr double pi = 3.14159265358979323846;

// The one colour of each single-colour texture (texture10 has its own colours).
constexpr std::array<Rgb, 9> inks = {{{230, 120, 70},
                                      {250, 215, 90},
                                      {90, 200, 250},
                                      {120, 230, 140},
                                      {150, 170, 255},
                                      {255, 150, 200},
                                      {110, 230, 220},
                                      {210, 150, 255},
                                      {240, 240, 250}}};

// True inside a regular five-pointed star of outer radius r centred at (cx, cy).
bool insideStar(double x, double y, double cx, double cy, double r) {
    const double a = std::atan2(x - cx, -(y - cy));
    const double d = std::hypot(x - cx, y - cy);
    const double sector = 2 * pi / 5;
    double t = std::fmod(a + 2 * pi, sector) / sector;  // 0 .. 1 across one point
    t = std::abs(t - 0.5) * 2;                          // 1 at a point, 0 between
    const double inner = r * 0.4;
    // The star's edge between a point and the notch beside it, as a radius.
    const double edge = inner + (r - inner) * std::pow(t, 2.2);
    return d < edge;
}

// The lit pixels of the single-colour textures. Each one is a bold picture with a
// frame round it, so the cube's faces and edges read while it turns.
bool texturePixel(int number, int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    const int edge = std::min({x, y, 255 - x, 255 - y});
    if (edge >= 4 && edge < 10) return true;  // frame
    if (edge < 14) return false;
    const double dx = px - 128, dy = py - 128, d = std::hypot(dx, dy);
    switch (number) {
        case 1: {  // a brick wall
            const int row = (y - 14) / 26;
            const int shift = row % 2 ? 28 : 0;
            return (y - 14) % 26 >= 4 && (x + shift) % 56 >= 5;
        }
        case 2:  // a star in a ring
            return insideStar(px, py, 128, 134, 92) || (d > 102 && d < 112);
        case 3: {  // nested squares
            const int ring = static_cast<int>(std::max(std::abs(dx), std::abs(dy)));
            return ring % 22 < 10;
        }
        case 4:  // ripples spreading from the middle, wider towards the rim
            return std::sin(std::sqrt(d) * 2.6) > 0.1;
        case 5: {  // diamonds
            const int a = ((x + y) / 32) % 2, b = ((x - y + 512) / 32) % 2;
            return a == b;
        }
        case 6: {  // a ball in flight over a bat, with speed lines
            if (std::hypot(px - 150, py - 90) < 30) return true;
            for (int k = 0; k < 3; ++k) {
                const double ly = 72 + k * 18.0;
                const double len = 70 - k * 12.0;
                if (std::abs(py - ly) < 3.5 && px > 110 - len && px < 108) return true;
            }
            const double bx = std::clamp(px, 70.0, 186.0);
            return std::hypot(px - bx, py - 196) < 14 && !(py < 188 && std::abs(px - 128) < 40);
        }
        case 7: {  // halftone: dots that grow from the top left to the bottom right
            const double cx = (x / 16) * 16 + 8, cy = (y / 16) * 16 + 8;
            const double r = 1.5 + 6.0 * (cx + cy) / 512.0;
            return std::hypot(px - cx, py - cy) < r;
        }
        case 8: {  // a two-armed spiral
            const double a = std::atan2(dy, dx);
            const double arm = std::fmod(d / 18.0 - a / pi + 8.0, 2.0);
            return arm < 0.8 && d < 118;
        }
        default: {  // 9: a maze of quarter arcs on 32-pixel cells
            const int cxs = x / 32, cys = y / 32;
            const bool flip = latticeValue(cxs, cys, 0, 977) < 0.5;
            const double lx = px - cxs * 32, ly = py - cys * 32;
            const double a = flip ? std::hypot(lx, ly) : std::hypot(32 - lx, ly);
            const double b = flip ? std::hypot(32 - lx, 32 - ly) : std::hypot(lx, 32 - ly);
            return std::abs(a - 16) < 3 || std::abs(b - 16) < 3;
        }
    }
}

}  // namespace

Image paintTexture(int number) {
    Image img(256, 256);
    if (number <= 9) {
        const Rgb ink = inks[static_cast<size_t>(number - 1)];
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (texturePixel(number, x, y)) img.set(x, y, ink);
        return img;
    }
    // texture10, drawn without blending: a glowing ring in a coloured nebula.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const double n = fractalNoise(x / 48.0, y / 48.0, 4, 0, 501);
            const double m = fractalNoise(x / 80.0 + 3, y / 80.0, 3, 0, 502);
            Rgb c = hsv(0.62 + 0.35 * m, 0.75, 0.18 + 0.55 * n * n);
            const double d = std::hypot(x + 0.5 - 128, y + 0.5 - 128);
            const double ring = std::exp(-std::pow((d - 78) / 9.0, 2));
            c = mix(c, Rgb{255, 220, 140}, 0.85 * ring);
            c = mix(c, Rgb{255, 255, 240}, 0.9 * std::exp(-std::pow((d - 78) / 2.5, 2)));
            const int edge = std::min({x, y, 255 - x, 255 - y});
            if (edge < 6) c = mix(c, Rgb{200, 220, 255}, 0.7);
            img.set(x, y, c);
        }
    return img;
}

Image paintEndPicture() {
    // Chrome lit by a sunset: a sky fading to a bright horizon line, and below it a
    // reflection warming towards orange. The letters' faces take their colour mostly
    // from the picture's left and right edges, top to bottom, so the picture is
    // built as bands across: every column carries the whole ramp.
    Image img(256, 192);
    Rng rng(0xF1D0002);
    const double horizon = 92;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const double py = y + 0.5;
            Rgb c;
            if (py < horizon) {
                const double t = py / horizon;
                c = t < 0.7 ? mix(Rgb{70, 110, 200}, Rgb{160, 205, 250}, t / 0.7)
                            : mix(Rgb{160, 205, 250}, Rgb{250, 252, 255}, (t - 0.7) / 0.3);
            } else {
                const double t = (py - horizon) / (192 - horizon);
                c = t < 0.25 ? mix(Rgb{120, 80, 80}, Rgb{170, 100, 60}, t / 0.25)
                             : mix(Rgb{170, 100, 60}, Rgb{255, 200, 100}, (t - 0.25) / 0.75);
            }
            // Slanted streaks, as on a polished surface.
            const double streak = std::sin((x + 0.6 * y) * 2 * pi / 48.0);
            c = scale(c, 0.92 + 0.1 * streak);
            img.set(x, y, c);
        }
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(8, 248), y = rng.range(8, 184), r = rng.range(2.5, 5.0);
        img.line(x - r, y, x + r, y, 1.0, Rgb{255, 255, 255});
        img.line(x, y - r, x, y + r, 1.0, Rgb{255, 255, 255});
    }
    return img;
}

}  // namespace kv::gen

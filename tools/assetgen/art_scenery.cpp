// Full-screen and tiled scenery: background, rain, lightning, sea, ball trails,
// textures and the end picture.
#include <algorithm>
#include <array>
#include <cmath>

#include "art_parts.h"
#include "rng.h"

namespace kv::gen {
namespace {

constexpr double pi = 3.14159265358979323846;

// Distance between a and b on a circle of length `period`.
double wrapDistance(double a, double b, double period) {
    const double d = std::fmod(std::abs(a - b), period);
    return std::min(d, period - d);
}

// Draws a line on a tile that wraps around both edges.
void wrappedLine(Image& img, double x0, double y0, double x1, double y1, double thickness, Rgb c) {
    for (int ox = -1; ox <= 1; ++ox)
        for (int oy = -1; oy <= 1; ++oy) {
            const double dx = ox * img.width(), dy = oy * img.height();
            img.line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, thickness, c);
        }
}

// Bolt from (x0, y0) to (x1, y1) by midpoint displacement, with side branches.
void bolt(Image& img, Rng& rng, double x0, double y0, double x1, double y1, double thickness, int depth,
          bool branches) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (depth == 0 || length < 6) {
        img.line(x0, y0, x1, y1, thickness, Rgb{235, 235, 255});
        return;
    }
    const double mx = (x0 + x1) / 2 + rng.range(-0.28, 0.28) * length;
    const double my = (y0 + y1) / 2 + rng.range(-0.08, 0.08) * length;
    bolt(img, rng, x0, y0, mx, my, thickness, depth - 1, branches);
    bolt(img, rng, mx, my, x1, y1, thickness, depth - 1, branches);
    if (branches && depth >= 3 && rng.uniform() < 0.45) {
        const double side = rng.uniform() < 0.5 ? -1 : 1;
        const double reach = length * rng.range(0.35, 0.6);
        bolt(img, rng, mx, my, mx + side * reach * 0.7, my + reach, std::max(1.2, thickness * 0.6), depth - 2, false);
    }
}

}  // namespace

Image paintBackground() {
    Image img(800, 600);
    Rng rng(0xBA5E0001);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const double t = y / 599.0;
            Rgb c = mix(Rgb{18, 22, 52}, Rgb{40, 18, 60}, t);
            // A soft glow high in the middle and darker corners.
            const double gx = (x - 400) / 400.0, gy = (y - 180) / 420.0;
            const double glow = std::exp(-(gx * gx + gy * gy) * 2.2);
            c = mix(c, Rgb{55, 60, 120}, 0.45 * glow);
            const double cx = (x - 400) / 400.0, cy = (y - 300) / 300.0;
            c = scale(c, 1.0 - 0.25 * std::min(1.0, (cx * cx + cy * cy) / 2));
            // Diamond lattice, 40 pixels a side, with brighter joints.
            const int a = (x + y) % 40, b = (x - y + 1200) % 40;
            if (a == 0 || b == 0) c = mix(c, Rgb{80, 90, 150}, 0.28);
            if (a == 0 && b == 0) c = mix(c, Rgb{150, 160, 220}, 0.5);
            img.set(x, y, c);
        }
    for (int i = 0; i < 260; ++i) {
        const int x = rng.below(800), y = rng.below(600);
        const double k = rng.range(0.25, 0.8);
        img.blend(x, y, Rgb{220, 225, 255}, k);
        if (k > 0.7) {  // the brightest get a small cross
            img.blend(x - 1, y, Rgb{200, 205, 255}, k * 0.4);
            img.blend(x + 1, y, Rgb{200, 205, 255}, k * 0.4);
            img.blend(x, y - 1, Rgb{200, 205, 255}, k * 0.4);
            img.blend(x, y + 1, Rgb{200, 205, 255}, k * 0.4);
        }
    }
    return img;
}

Image paintRain(int frame) {
    Image img(320, 256);
    Rng rng(0x9A110001);  // same drops in every frame, moved down
    for (int i = 0; i < 170; ++i) {
        const double x = rng.range(0, 320), y0 = rng.range(0, 256);
        const double length = rng.range(7, 15), bright = rng.range(0.55, 1.0);
        const int speed = 1 + rng.below(2);  // whole tile heights per ten frames
        const double y = std::fmod(y0 + (frame - 1) * 25.6 * speed, 256.0);
        wrappedLine(img, x, y, x - 0.15 * length, y + length, 1.2, scale(Rgb{170, 195, 235}, bright));
    }
    img.dropFaint(150);
    return img;
}

Image paintThunder(int frame) {
    Image img(256, 256);
    Rng rng(0x7400D000 + static_cast<uint64_t>(frame));
    const double x0 = rng.range(70, 186), x1 = rng.range(40, 216);
    bolt(img, rng, x0, -2, x1, 258, 2.6, 7, true);
    img.dropFaint(360);
    return img;
}

Image paintSea(int frame) {
    Image img(64, 16);
    const double phase = (frame - 1) / 8.0;
    for (int x = 0; x < 64; ++x) {
        // Periods of 32 and 16 pixels: the strip tiles across and loops in 8 frames.
        const double surface =
            5.5 + 2.0 * std::sin(2 * pi * (x / 32.0 + phase)) + 0.8 * std::sin(2 * pi * (x / 16.0 - 2 * phase));
        for (int y = 0; y < 16; ++y) {
            const double depth = y + 0.5 - surface;
            if (depth < 0) continue;
            Rgb c = mix(Rgb{50, 130, 210}, Rgb{15, 45, 120}, std::min(1.0, depth / 10));
            const double glint = std::sin(2 * pi * (x / 16.0 + y / 5.0 + phase));
            if (glint > 0.85) c = mix(c, Rgb{150, 210, 255}, 0.5);
            if (depth < 1.5) c = mix(c, Rgb{225, 245, 255}, 0.8 - depth * 0.3);  // foam
            img.set(x, y, c);
        }
    }
    return img;
}

Image paintTrail(int frame) {
    Image img(15, 15);
    const double radius = 6.8 - 0.5 * (frame - 1);
    const double strength = 1.0 - 0.075 * (frame - 1);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const double d = std::hypot(x + 0.5 - 7.5, y + 0.5 - 7.5) / radius;
            if (d > 1) continue;
            const double k = strength * (1 - 0.6 * d * d);
            img.set(x, y, rgbf(0.55 * k, 0.7 * k, 1.0 * k));
        }
    img.dropFaint(40);
    return img;
}

Image paintTexture(int number) {
    Image img(256, 256);
    static constexpr std::array<Rgb, 10> inks = {{{90, 110, 160},
                                                  {150, 90, 60},
                                                  {70, 150, 110},
                                                  {160, 70, 60},
                                                  {80, 140, 190},
                                                  {170, 150, 70},
                                                  {120, 120, 130},
                                                  {110, 80, 160},
                                                  {60, 160, 160},
                                                  {255, 255, 255}}};
    const Rgb ink = inks[static_cast<size_t>(number - 1)];
    Rng rng(0x7E470000 + static_cast<uint64_t>(number));
    // Every pattern repeats within 256 pixels so the tiles join seamlessly.
    auto lit = [&](int x, int y) -> bool {
        switch (number) {
            case 1: return ((x / 32) + (y / 32)) % 2 == 0;
            case 2: return (x + y) % 32 < 12;
            case 3: {
                const double ox = (y / 32) % 2 ? 16 : 0;
                return std::hypot(wrapDistance(x + 0.5, 16 + ox, 32), wrapDistance(y + 0.5, 16, 32)) < 7;
            }
            case 4: {
                const int row = y / 32, shift = row % 2 ? 32 : 0;
                return y % 32 < 3 || (x + shift) % 64 < 3;
            }
            case 5: {
                const double d = std::hypot(wrapDistance(x, 128, 256), wrapDistance(y, 128, 256));
                return std::sin(d * 2 * pi / 24) > 0.2;
            }
            case 6: {
                const int tooth = std::abs(x % 32 - 16);
                return (y + tooth) % 32 < 10;
            }
            case 7: return x % 16 < 2 || y % 16 < 2;
            default: return false;
        }
    };
    if (number <= 7) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (lit(x, y)) img.set(x, y, ink);
    } else if (number == 8) {
        // Blobs: a sum of waves whose periods divide the tile.
        std::array<double, 12> amp{}, fx{}, fy{}, ph{};
        for (size_t i = 0; i < amp.size(); ++i) {
            amp[i] = rng.range(0.5, 1.0);
            fx[i] = 1 + rng.below(5);
            fy[i] = 1 + rng.below(5);
            ph[i] = rng.range(0, 2 * pi);
        }
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                double v = 0;
                for (size_t i = 0; i < amp.size(); ++i)
                    v += amp[i] * std::sin(2 * pi * (fx[i] * x + fy[i] * y) / 256 + ph[i]);
                if (v > 0.8) img.set(x, y, ink);
            }
    } else if (number == 9) {
        // Maze of quarter arcs: each 32-pixel cell joins its edge midpoints one of two ways.
        for (int cy = 0; cy < 8; ++cy)
            for (int cx = 0; cx < 8; ++cx) {
                const bool flip = rng.uniform() < 0.5;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) {
                        const double px = x + 0.5, py = y + 0.5;
                        const double a = flip ? std::hypot(px, py) : std::hypot(32 - px, py);
                        const double b = flip ? std::hypot(32 - px, 32 - py) : std::hypot(px, 32 - py);
                        if (std::abs(a - 16) < 2.5 || std::abs(b - 16) < 2.5) img.set(cx * 32 + x, cy * 32 + y, ink);
                    }
            }
    } else {
        // A coloured plasma.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const double v = std::sin(2 * pi * x / 128) + std::sin(2 * pi * (x + y) / 256) +
                                 std::sin(2 * pi * (2 * y - x) / 256) + std::cos(2 * pi * y / 64) * 0.5;
                // v lies within -3.5 .. 3.5: the darkest parts stay well above black.
                img.set(x, y, hsv(0.55 + v / 12, 0.7, 0.42 + 0.08 * v));
            }
    }
    return img;
}

Image paintEndPicture() {
    Image img(256, 192);
    Rng rng(0xF1D0001);
    const int horizon = 120;
    const double sunX = 128, sunY = 116, sunR = 30;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            Rgb c;
            if (y < horizon) {
                const double t = y / double(horizon);
                c = t < 0.6 ? mix(Rgb{30, 18, 70}, Rgb{150, 50, 110}, t / 0.6)
                            : mix(Rgb{150, 50, 110}, Rgb{250, 150, 70}, (t - 0.6) / 0.4);
                const double d = std::hypot(x + 0.5 - sunX, y + 0.5 - sunY);
                // The sun, cut by thin bands that widen towards the horizon.
                const bool band = y > 100 && (y % 6) < (y - 100) / 6;
                if (d < sunR && !band)
                    c = mix(Rgb{255, 240, 120}, Rgb{255, 120, 60}, (y - (sunY - sunR)) / (2 * sunR));
                else
                    c = mix(c, Rgb{255, 190, 120}, 0.35 * std::exp(-(d - sunR) / 25) * (d >= sunR));
            } else {
                const double t = (y - horizon) / double(192 - horizon);
                c = mix(Rgb{40, 40, 100}, Rgb{14, 16, 50}, t);
                // The sun's reflection: broken horizontal strokes, narrower with depth.
                const double half = sunR * (1.0 - 0.6 * t);
                const double wobble = std::sin(y * 1.7) * 6;
                if (std::abs(x + 0.5 - sunX - wobble) < half && (y % 3) == 0)
                    c = mix(c, Rgb{255, 170, 90}, 0.75 - 0.5 * t);
            }
            img.set(x, y, c);
        }
    for (int i = 0; i < 70; ++i) {
        const int x = rng.below(256), y = rng.below(60);
        img.blend(x, y, Rgb{255, 250, 230}, rng.range(0.4, 0.9) * (1 - y / 70.0));
    }
    return img;
}

}  // namespace kv::gen

// Bricks, the bat, the ball and the bat's guns.
#include <algorithm>
#include <array>
#include <cmath>

#include "art_parts.h"
#include "rng.h"

namespace kv::gen {
namespace {

constexpr double pi = 3.14159265358979323846;

constexpr std::array<Rgb, 8> brickColours = {{
    {215, 40, 40},   // red
    {240, 135, 25},  // orange
    {235, 215, 45},  // yellow
    {55, 185, 65},   // green
    {40, 195, 215},  // cyan
    {45, 85, 225},   // blue
    {145, 60, 205},  // purple
    {235, 95, 170},  // pink
}};

// A 40 x 20 bevelled block: dark outline, light top-left bevel, dark bottom-right
// bevel and a face with a soft vertical gradient.
Image bevelledBlock(Rgb base, int bevel) {
    Image img(40, 20);
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int left = x, right = w - 1 - x, top = y, bottom = h - 1 - y;
            const int nearest = std::min({left, right, top, bottom});
            Rgb c;
            if (nearest == 0) {
                c = scale(base, 0.3);
            } else if (nearest <= bevel) {
                // Light comes from the top left; the corner diagonals split the bevel.
                const bool lit = (top == nearest && top <= right) || (left == nearest && left <= bottom);
                const double depth = double(nearest) / bevel;
                c = lit ? mix(base, Rgb{255, 255, 255}, 0.55 - 0.2 * depth) : scale(base, 0.5 + 0.15 * depth);
            } else {
                const double t = double(y - bevel) / (h - 2 * bevel);
                c = scale(base, 1.08 - 0.25 * t);
            }
            img.set(x, y, c);
        }
    return img;
}

}  // namespace

Image paintBrick(int colourIndex) {
    const Rgb base = brickColours[static_cast<size_t>(colourIndex - 1)];
    Image img = bevelledBlock(base, 3);
    // A short glint on the face near the top-left bevel.
    for (int x = 6; x < 16; ++x) img.blend(x, 5, Rgb{255, 255, 255}, 0.45 - 0.04 * (x - 6));
    return img;
}

Image paintUnbreakableBrick() {
    const Rgb steel{150, 156, 168};
    Image img = bevelledBlock(steel, 3);
    Rng rng(0x5EED0001);
    // Brushed metal: each face row a little lighter or darker.
    for (int y = 4; y < 16; ++y) {
        const double k = 0.92 + 0.16 * rng.uniform();
        for (int x = 4; x < 36; ++x) img.set(x, y, scale(img.at(x, y), k));
    }
    // Rivets in the corners of the face.
    for (double cx : {6.5, 33.5})
        for (double cy : {6.5, 13.5}) {
            img.disc(cx, cy, 1.8, Rgb{70, 74, 82});
            img.disc(cx - 0.4, cy - 0.4, 1.1, Rgb{225, 228, 235});
        }
    return img;
}

Image paintHiddenBrick() {
    // A shown hidden brick: smoky glass with a faint diagonal hatch.
    Image img = bevelledBlock(Rgb{88, 92, 120}, 2);
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 37; ++x)
            if ((x + y) % 6 == 0) img.blend(x, y, Rgb{190, 200, 240}, 0.35);
    return img;
}

Image paintBat(int frame, int frames) {
    Image img(90, 20);
    const double pulse = 0.5 - 0.5 * std::cos(2 * pi * (frame - 1) / frames);
    const double cy = 10, r = 9.5, x0 = 10, x1 = 80;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (pillCoverage(x, y, x0, x1, cy, r) < 0.5) continue;
            // Round body lit from above: brightness follows the tube's curvature.
            const double v = (y + 0.5 - cy) / r;
            const double shade = 0.35 + 0.65 * std::sqrt(std::max(0.0, 1 - v * v)) - 0.25 * v;
            Rgb body;
            if (x < 16 || x >= 74) {
                body = Rgb{210, 50, 45};  // red end caps
            } else {
                body = Rgb{120, 135, 165};
                // The glowing strip along the middle pulses from frame to frame.
                const double glow = std::exp(-v * v * 8) * (0.3 + 0.7 * pulse);
                body = mix(body, Rgb{90, 230, 255}, glow);
            }
            Rgb c = scale(body, std::clamp(shade, 0.2, 1.3));
            if (std::abs(v + 0.55) < 0.12) c = mix(c, Rgb{255, 255, 255}, 0.5);  // highlight
            if (x == 16 || x == 73) c = scale(c, 0.45);                          // cap seams
            img.set(x, y, c);
        }
    return img;
}

Image paintBall() {
    Image img(15, 15);
    const double c = 7.5, r = 7.0;
    // Unit vector towards the light (upper left, in front).
    const double lx = -0.5, ly = -0.6, lz = 0.62;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const double dx = (x + 0.5 - c) / r, dy = (y + 0.5 - c) / r;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) continue;
            const double dz = std::sqrt(1 - d2);
            const double diffuse = std::max(0.0, dx * lx + dy * ly + dz * lz);
            const double spec = std::pow(std::max(0.0, 2 * diffuse * dz - lz), 12);
            const double k = 0.25 + 0.75 * diffuse;
            Rgb col = rgbf(0.75 * k, 0.82 * k, 0.95 * k);
            col = mix(col, Rgb{255, 255, 255}, std::min(1.0, spec));
            img.set(x, y, col);
        }
    return img;
}

Image paintGunBarrel(bool right, bool boosted) {
    Image img(12, 28);
    const Rgb metal = boosted ? Rgb{225, 170, 50} : Rgb{150, 160, 180};
    const Rgb tip = boosted ? Rgb{235, 60, 40} : Rgb{90, 200, 240};
    // Barrel: a tube 6 pixels wide, lit from the left.
    for (int y = 2; y < 22; ++y)
        for (int x = 3; x < 9; ++x) {
            const double u = (x + 0.5 - 6.0) / 3.0;
            img.set(x, y, scale(metal, 0.45 + 0.6 * std::sqrt(std::max(0.0, 1 - u * u)) - 0.2 * u));
        }
    for (int x = 3; x < 9; ++x) {
        img.set(x, 1, tip);
        img.set(x, 2, mix(tip, Rgb{255, 255, 255}, 0.4));
    }
    // Mount: widens downwards, more towards the bat's middle (drawn for the left gun
    // and mirrored for the right one).
    for (int y = 20; y < 28; ++y) {
        const int spread = (y - 20) / 2;
        for (int x = std::max(0, 3 - spread); x <= 11; ++x) {
            const int px = right ? 11 - x : x;
            img.set(px, y, scale(metal, y == 20 ? 1.1 : 0.75 - 0.03 * (y - 20)));
        }
    }
    if (boosted)
        for (int y = 6; y < 20; y += 5)
            for (int x = 3; x < 9; ++x) img.set(x, y, scale(metal, 0.4));
    return img;
}

Image paintShot() {
    Image img(5, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 5; ++x) {
            const double u = std::abs(x - 2.0) / 2.5;
            const double taper = y < 2 ? 0.6 : 1.0;  // pointed top
            if (u > taper) continue;
            const double heat = 1.0 - u - 0.06 * y;
            img.set(x, y, mix(Rgb{240, 80, 20}, Rgb{255, 255, 220}, std::clamp(heat, 0.0, 1.0)));
        }
    return img;
}

Image paintLifeIcon() {
    Image img(27, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 27; ++x) {
            if (pillCoverage(x, y, 2.5, 24.5, 2.5, 2.5) < 0.5) continue;
            const Rgb body = (x < 5 || x > 21) ? Rgb{210, 50, 45} : Rgb{130, 150, 185};
            img.set(x, y, scale(body, y == 1 ? 1.3 : (y == 4 ? 0.6 : 1.0)));
        }
    return img;
}

}  // namespace kv::gen

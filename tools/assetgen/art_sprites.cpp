// The bat, its guns and shots, the ball and the lives icon.
#include <algorithm>
#include <cmath>

#include "art_parts.h"

namespace kv::gen {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr Rgb white{255, 255, 255};
constexpr Rgb batMetal{92, 106, 138};
constexpr Rgb batCap{226, 86, 40};
constexpr Rgb batGlow{80, 225, 255};

// Shade of a horizontal tube lit from above: v runs from -1 (top) to 1 (bottom).
double tubeShade(double v) {
    const double n = std::sqrt(std::max(0.0, 1 - v * v));
    return 0.32 + 0.7 * n - 0.28 * v;
}

}  // namespace

Image paintBat(int frame, int frames) {
    // A steel tube with orange caps and a glowing core. The glow breathes over the
    // frames and a bright spot runs along the core and back. Nothing thinner than two
    // pixels, so every width the game scales the bat to keeps the same look.
    Image img(90, 20);
    const double phase = (frame - 1) / double(frames);
    const double pulse = 0.5 - 0.5 * std::cos(2 * pi * phase);
    const double spot = 45 - 26 * std::cos(2 * pi * phase);
    const double cy = 10, r = 9.0, x0 = 10, x1 = 80;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 90; ++x) {
            if (pillCoverage(x, y, x0, x1, cy, r) < 0.5) continue;
            const double v = (y + 0.5 - cy) / r;
            const double rim = -pillDistance(x + 0.5, y + 0.5, x0, x1, cy, r);
            const bool cap = x < 17 || x >= 73;
            Rgb c;
            if (cap) {
                c = scale(batCap, tubeShade(v));
            } else {
                const double core = std::exp(-v * v * 9);
                const double run = std::exp(-std::pow((x + 0.5 - spot) / 6.0, 2));
                c = scale(batMetal, tubeShade(v));
                c = mix(c, batGlow, core * (0.35 + 0.45 * pulse));
                c = mix(c, white, core * 0.75 * run);
            }
            if (v > -0.78 && v < -0.42 && rim > 1.5) c = mix(c, white, cap ? 0.4 : 0.3);  // top highlight
            if (rim < 1.2) c = scale(c, 0.55);                                              // outline
            if (x == 17 || x == 18 || x == 71 || x == 72) c = scale(c, 0.45);               // cap grooves
            img.set(x, y, c);
        }
    return img;
}

Image paintBall() {
    // A polished steel sphere: diffuse light from the top left, a sharp highlight, a
    // blue rim light at the bottom right so it stays visible on the dark background.
    Image img(15, 15);
    const double c = 7.5, r = 7.0;
    const double lx = -0.48, ly = -0.62, lz = 0.62;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            double sum[3] = {0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    const double dx = (x + (sx + 0.5) / 3 - c) / r, dy = (y + (sy + 0.5) / 3 - c) / r;
                    const double d2 = dx * dx + dy * dy;
                    if (d2 > 1.0) continue;
                    const double dz = std::sqrt(1 - d2);
                    const double diffuse = std::max(0.0, dx * lx + dy * ly + dz * lz);
                    const double glint = std::pow(std::max(0.0, 2 * diffuse * dz - lz), 10);
                    const double rimLight = std::pow(1 - dz, 2) * std::max(0.0, dx * 0.6 + dy * 0.8);
                    const double k = 0.34 + 0.72 * diffuse;
                    sum[0] += 0.90 * k + glint + 0.20 * rimLight;
                    sum[1] += 0.93 * k + glint + 0.45 * rimLight;
                    sum[2] += 0.98 * k + glint + 0.80 * rimLight;
                    ++hits;
                }
            if (hits < 5) continue;  // hard edge for the colour key
            img.set(x, y, rgbf(sum[0] / hits, sum[1] / hits, sum[2] / hits));
        }
    return img;
}

Image paintGunBarrel(bool right, bool boosted) {
    // A barrel on a mount that leans towards the bat's middle (drawn for the left gun
    // and mirrored for the right). The gun+ is brass with a red muzzle.
    Image img(12, 28);
    const Rgb metal = boosted ? Rgb{228, 172, 60} : Rgb{150, 162, 186};
    const Rgb muzzle = boosted ? Rgb{255, 70, 40} : Rgb{90, 215, 255};
    auto put = [&](int x, int y, Rgb c) { img.set(right ? 11 - x : x, y, c); };
    for (int y = 1; y < 22; ++y)
        for (int x = 3; x < 9; ++x) {
            const double u = (x + 0.5 - 6.0) / 3.0;
            const double shade = 0.4 + 0.65 * std::sqrt(std::max(0.0, 1 - u * u)) - 0.22 * u;
            Rgb c = scale(metal, shade);
            if (y % 6 == 5) c = scale(c, 0.6);  // rings round the barrel
            put(x, y, c);
        }
    for (int x = 3; x < 9; ++x) {
        put(x, 0, mix(muzzle, white, 0.3));
        put(x, 1, muzzle);
        put(x, 2, scale(muzzle, 0.8));
    }
    // The mount: a block that widens downwards.
    for (int y = 21; y < 28; ++y) {
        const int spread = (y - 21) / 2;
        for (int x = std::max(0, 2 - spread); x <= 11; ++x) {
            double k = y == 21 ? 1.15 : 0.85 - 0.04 * (y - 21);
            if (x == std::max(0, 2 - spread)) k *= 1.2;  // lit edge
            if (y == 27) k *= 0.6;
            put(x, y, scale(metal, k));
        }
    }
    return img;
}

Image paintShot() {
    // A bolt of light: white-hot core, cyan glow, a pointed head.
    Image img(5, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 5; ++x) {
            const double u = std::abs(x - 2.0);
            const double half = y == 0 ? 0.5 : (y == 1 ? 1.0 : (y >= 7 ? 1.0 : 2.0));
            if (u > half) continue;
            const double heat = 1.0 - u / 2.5 - 0.05 * y;
            img.set(x, y, mix(Rgb{40, 140, 255}, Rgb{240, 255, 255}, std::clamp(heat, 0.0, 1.0)));
        }
    return img;
}

Image paintLifeIcon() {
    // The bat in miniature.
    Image img(27, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 27; ++x) {
            if (pillCoverage(x, y, 2.5, 24.5, 2.5, 2.5) < 0.5) continue;
            const bool cap = x < 5 || x > 21;
            Rgb body = cap ? batCap : (y == 2 ? batGlow : batMetal);
            body = scale(body, y == 0 ? 1.25 : (y == 4 ? 0.6 : 1.0));
            if (y == 1) body = mix(body, white, 0.3);
            img.set(x, y, body);
        }
    return img;
}

}  // namespace kv::gen

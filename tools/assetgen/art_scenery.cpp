// The playfield's background and the sea strip along its bottom edge.
#include <algorithm>
#include <cmath>

#include "art_parts.h"
#include "rng.h"

namespace kv::gen {
namespace {

constexpr double pi = 3.14159265358979323846;

double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

Image paintBackground() {
    // Deep space kept dark and low in contrast, so the bricks stand out: a gradient,
    // two veils of nebula, a faint floor grid in perspective and sparse stars.
    Image img(800, 600);
    Rng rng(0xBA5E0002);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const double t = y / 599.0;
            Rgb c = mix(Rgb{9, 12, 30}, Rgb{18, 10, 32}, t);
            // Nebula: a cloud shape, tinted from teal to violet by a second noise.
            const double cloud = fractalNoise(x / 170.0, y / 170.0, 5, 0, 11);
            const double tint = fractalNoise(x / 260.0 + 7, y / 260.0, 3, 0, 23);
            const double veil = smoothstep(0.42, 0.78, cloud);
            const Rgb gas = mix(Rgb{22, 62, 88}, Rgb{70, 28, 86}, smoothstep(0.35, 0.65, tint));
            c = mix(c, gas, 0.75 * veil);
            // Brighter wisps inside the cloud.
            const double wisp = fractalNoise(x / 60.0, y / 60.0, 3, 0, 37);
            c = mix(c, Rgb{90, 110, 150}, 0.18 * veil * smoothstep(0.55, 0.8, wisp));
            // The floor: lines towards a vanishing point above the middle, rows closer
            // together towards the horizon, fading out as they recede.
            if (y > 380) {
                // Distance into the floor falls as 1 / (height below the horizon);
                // a line is drawn where a row or a column of the floor falls within
                // the pixel, so each is one pixel thick whatever its distance.
                const double h = y + 0.5 - 380;
                const double rowF = 700.0 / h, rowStep = 700.0 / (h * h);
                const double colF = (x + 0.5 - 400) / (0.3 * h), colStep = 1.0 / (0.3 * h);
                const double rowD = std::abs(rowF - std::round(rowF)), colD = std::abs(colF - std::round(colF));
                const double line = std::max(std::clamp(1.0 - rowD / rowStep * 2, 0.0, 1.0),
                                             std::clamp(1.0 - colD / colStep * 1.6, 0.0, 1.0));
                c = mix(c, Rgb{70, 90, 165}, 0.3 * line * smoothstep(0.0, 160.0, h));
            }
            // Darker corners.
            const double cx = (x - 400) / 400.0, cy = (y - 300) / 300.0;
            c = scale(c, 1.0 - 0.3 * std::min(1.0, (cx * cx + cy * cy) / 2));
            // A little noise so the palette does not band the gradients.
            const double n = (latticeValue(x, y, 0, 91) - 0.5) * 3;
            c = Rgb{uint8_t(std::clamp(c.r + n, 6.0, 255.0)), uint8_t(std::clamp(c.g + n, 6.0, 255.0)),
                    uint8_t(std::clamp(c.b + n, 6.0, 255.0))};
            img.set(x, y, c);
        }
    for (int i = 0; i < 420; ++i) {
        const int x = rng.below(800), y = rng.below(600);
        const double k = std::pow(rng.uniform(), 2.5) * 0.75 + 0.12;
        const Rgb star = mix(Rgb{255, 225, 200}, Rgb{190, 210, 255}, rng.uniform());
        img.blend(x, y, star, k);
        if (k > 0.6) {  // the brightest get a faint cross
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) img.blend(x + dx, y + dy, star, k * 0.35);
        }
    }
    return img;
}

Image paintSea(int frame) {
    // Two swells with periods of 32 and 16 pixels: the strip tiles across and the
    // eight frames loop.
    Image img(64, 16);
    const double phase = (frame - 1) / 8.0;
    for (int x = 0; x < 64; ++x) {
        const double surface =
            5.0 + 2.0 * std::sin(2 * pi * (x / 32.0 + phase)) + 0.9 * std::sin(2 * pi * (x / 16.0 - 2 * phase));
        for (int y = 0; y < 16; ++y) {
            const double depth = y + 0.5 - surface;
            if (depth < 0) continue;
            Rgb c = mix(Rgb{40, 140, 200}, Rgb{10, 36, 96}, std::min(1.0, depth / 9));
            // Short horizontal glints in bands under the surface, each band's glints
            // shifted against the one above and moving with the swell.
            const int bandIndex = static_cast<int>(std::floor(depth / 3));
            const double glint = std::sin(2 * pi * (x / 16.0 - 2 * phase + 0.37 * bandIndex));
            if (glint > 0.75 && depth > 2 && static_cast<int>(depth) % 3 == 1) c = mix(c, Rgb{140, 210, 250}, 0.5);
            if (depth < 1.6) c = mix(c, Rgb{230, 248, 255}, 0.85 - depth * 0.35);  // foam
            img.set(x, y, c);
        }
    }
    return img;
}

}  // namespace kv::gen

// Effects drawn over the playfield: rain tiles, thunder tiles and the mega ball's
// trail sparks.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art_parts.h"
#include "rng.h"

namespace kv::gen {
namespace {

int wrap(int v, int period) {
    return ((v % period) + period) % period;
}

// A drop as a hard-edged streak, one pixel per row, dim at its tail and bright at
// its head, wrapping around both edges of the tile.
void drop(Image& img, double x, double y, double length, double slant, int thickness, Rgb colour) {
    const int rows = static_cast<int>(std::lround(length));
    for (int i = 0; i < rows; ++i) {
        const double t = (i + 1.0) / rows;  // 0 at the tail, 1 at the head
        const int py = wrap(static_cast<int>(std::floor(y + i)), img.height());
        const int px = static_cast<int>(std::floor(x + slant * i));
        const Rgb c = scale(colour, 0.45 + 0.55 * t);
        for (int k = 0; k < thickness; ++k) img.set(wrap(px + k, img.width()), py, c);
    }
}

// A jagged bolt through points every `step` pixels down, from (x0, y0) to (x1, y1):
// a random walk across, pulled so that it ends where it should. Segments stay steep,
// as lightning does.
std::vector<std::pair<double, double>> boltPath(Rng& rng, double x0, double y0, double x1, double y1, double step,
                                                double wander) {
    const int n = std::max(1, static_cast<int>(std::lround((y1 - y0) / step)));
    std::vector<double> walk(static_cast<size_t>(n) + 1, 0.0);
    for (size_t i = 1; i < walk.size(); ++i) walk[i] = walk[i - 1] + rng.range(-wander, wander);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double drift = walk[static_cast<size_t>(i)] - walk.back() * t;
        points.emplace_back(x0 + (x1 - x0) * t + drift, y0 + (y1 - y0) * t);
    }
    return points;
}

void drawPath(Image& img, const std::vector<std::pair<double, double>>& points, double thickness, Rgb colour) {
    for (size_t i = 1; i < points.size(); ++i)
        img.line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, thickness, colour);
}

}  // namespace

Image paintRain(int frame) {
    // Three layers of drops: far ones short, dim and slow, near ones long, bright
    // and fast. Each drop falls a whole number of tile heights over the ten frames,
    // so the animation loops; the game squeezes the tile to 256 wide, so near drops
    // are two pixels thick here.
    Image img(320, 256);
    Rng rng(0x9A110002);
    struct Layer {
        int count;
        double minLength, maxLength;
        int speed;  // tile heights per ten frames
        int thickness;
        Rgb colour;
    };
    const Layer layers[] = {
        {110, 6, 10, 1, 1, {92, 112, 150}},
        {70, 10, 15, 2, 1, {140, 165, 210}},
        {28, 16, 24, 3, 2, {190, 215, 250}},
    };
    for (const Layer& layer : layers)
        for (int i = 0; i < layer.count; ++i) {
            const double x = rng.range(0, 320), y0 = rng.range(0, 256);
            const double length = rng.range(layer.minLength, layer.maxLength);
            const double y = y0 + (frame - 1) * 25.6 * layer.speed;
            drop(img, x, y, length, -0.12, layer.thickness, layer.colour);
        }
    return img;
}

Image paintThunder(int frame) {
    // Lightning that runs from the top edge to the bottom edge at the same x, so the
    // tiles stacked down the screen join into one long bolt. The first frames of the
    // flash add a sparse sprinkle of light; later frames flicker with fewer bolts.
    Image img(256, 256);
    Rng rng(0x7400D100 + static_cast<uint64_t>(frame));
    const int strength[10] = {3, 2, 1, 3, 1, 0, 2, 1, 0, 1};  // bolts' weight per frame
    const int s = strength[frame - 1];
    const Rgb light{235, 240, 255};
    const double x = rng.range(60, 196);
    // Afterglow frames keep only a thin trace of the bolt.
    const double thickness = s == 0 ? 1.6 : (s >= 2 ? 3.0 : 2.0);
    const auto path = boltPath(rng, x, -0.5, x, 256.5, 9, 7);
    drawPath(img, path, thickness, light);
    // Side branches from points along the bolt, thinner, ending inside the tile.
    for (int b = 0; b < (s >= 2 ? s + 1 : 0); ++b) {
        const auto [bx, by] = path[static_cast<size_t>(1 + rng.below(static_cast<int>(path.size()) - 6))];
        const double side = rng.uniform() < 0.5 ? -1 : 1;
        const double reach = rng.range(30, 70);
        drawPath(img, boltPath(rng, bx, by, bx + side * reach, std::min(248.0, by + reach), 7, 5), 1.5, light);
    }
    if (s == 3) {
        // The sky lights up: one pixel in sixteen on a fixed pattern.
        for (int y = 0; y < 256; y += 4)
            for (int xx = (y / 4) % 2 * 2; xx < 256; xx += 4) img.set(xx, y, Rgb{235, 240, 255});
    }
    img.dropFaint(360);
    return img;
}

Image paintTrail(int frame) {
    // Sparks left behind the mega ball: the game picks one of the ten at random for
    // every spot, so each is a fiery blob of its own size with a few embers.
    Image img(15, 15);
    Rng rng(0x7A110000 + static_cast<uint64_t>(frame));
    const double radius = 3.2 + 3.4 * rng.uniform();
    const double cx = 7.5 + rng.range(-1.0, 1.0), cy = 7.5 + rng.range(-1.0, 1.0);
    auto heat = [](double t) {
        // 1 = white hot, 0 = dull red.
        if (t > 0.66) return mix(Rgb{255, 210, 80}, Rgb{255, 250, 225}, (t - 0.66) / 0.34);
        if (t > 0.33) return mix(Rgb{240, 110, 30}, Rgb{255, 210, 80}, (t - 0.33) / 0.33);
        return mix(Rgb{170, 40, 20}, Rgb{240, 110, 30}, t / 0.33);
    };
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const double wobble = 0.8 * (valueNoise(x / 2.5, y / 2.5, 0, 300u + static_cast<uint32_t>(frame)) - 0.5);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius + wobble * 0.5;
            if (d > 1) continue;
            img.set(x, y, heat(1 - d));
        }
    for (int e = 0; e < 4; ++e) {
        const double a = rng.range(0, 6.283), r = radius + rng.range(0.5, 2.5);
        const int ex = static_cast<int>(cx + std::cos(a) * r), ey = static_cast<int>(cy + std::sin(a) * r);
        if (ex >= 1 && ey >= 1 && ex <= 13 && ey <= 13) img.set(ex, ey, heat(rng.range(0.3, 0.7)));
    }
    return img;
}

}  // namespace kv::gen

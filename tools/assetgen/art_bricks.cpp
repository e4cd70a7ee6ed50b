// Bricks: eight colours, the steel brick that cannot be broken and the glass brick
// that stays hidden until it is hit. All share one bevel lit from the top left.
#include <algorithm>
#include <array>
#include <cmath>

#include "art_parts.h"
#include "rng.h"

namespace kv::gen {
namespace {

// Face colours. Their lightness runs from dark blue and violet through red, green,
// pink and orange to light cyan and yellow, and the hues were tuned so that every
// pair stays clearly apart also as seen with protanopia, deuteranopia and
// tritanopia (the pack tests measure this).
constexpr std::array<Rgb, 8> brickColours = {{
    {216, 36, 37},    // 1 red
    {255, 125, 2},    // 2 orange
    {255, 229, 116},  // 3 yellow
    {39, 157, 79},    // 4 green
    {111, 255, 255},  // 5 cyan
    {0, 57, 216},     // 6 blue
    {131, 60, 167},   // 7 violet
    {228, 113, 203},  // 8 pink
}};

constexpr Rgb white{255, 255, 255};

}  // namespace

Image bevelledBlock(int width, int height, const std::function<Rgb(int x, int y)>& face, const BevelStyle& style) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int left = x, right = width - 1 - x, top = y, bottom = height - 1 - y;
            const int nearest = std::min({left, right, top, bottom});
            const Rgb base = face(x, y);
            Rgb c;
            if (nearest == 0) {
                c = mix(scale(base, 0.28), Image::dark, 0.3);  // outline separating neighbours
            } else if (nearest <= style.bevel) {
                // The corner diagonals split the bevel into four slopes: top and left
                // face the light, bottom and right turn away from it.
                const bool top_ = top == nearest && top <= right;
                const bool left_ = left == nearest && left <= bottom && !top_;
                const bool bottom_ = bottom == nearest && !top_ && !left_ && bottom <= right;
                const double depth = double(nearest - 1) / std::max(1, style.bevel - 1);  // 0 outer, 1 inner
                if (top_)
                    c = mix(base, white, style.highlight * (1.0 - 0.35 * depth));
                else if (left_)
                    c = mix(base, white, style.highlight * (0.65 - 0.25 * depth));
                else if (bottom_)
                    c = scale(base, style.shadow + 0.12 * depth);
                else
                    c = scale(base, style.shadow + 0.18 + 0.1 * depth);
            } else {
                // The face: a little brighter towards the top left, where the light is.
                const double u = double(x - style.bevel) / (width - 2 * style.bevel);
                const double v = double(y - style.bevel) / (height - 2 * style.bevel);
                c = scale(base, 1.06 - 0.16 * v - 0.08 * u);
            }
            img.set(x, y, c);
        }
    return img;
}

Image paintBrick(int colourIndex) {
    const Rgb base = brickColours[static_cast<size_t>(colourIndex - 1)];
    Image img = bevelledBlock(40, 20, [&](int, int) { return base; }, BevelStyle{3, 0.6, 0.5});
    // A soft gloss over the upper part of the face and a small glint at its top left.
    for (int y = 4; y < 9; ++y)
        for (int x = 4; x < 36; ++x) {
            const double fade = (9 - y) / 5.0 * (1.0 - (x - 4) / 40.0);
            img.blend(x, y, white, 0.22 * fade);
        }
    img.blend(4, 4, white, 0.7);
    img.blend(5, 4, white, 0.5);
    img.blend(4, 5, white, 0.5);
    return img;
}

Image paintUnbreakableBrick() {
    // Brushed steel: fine horizontal streaks, a diagonal sheen, four rivets.
    Rng rng(0x5EED0002);
    std::array<double, 20> rowTone{};
    for (double& t : rowTone) t = rng.range(-1, 1);
    std::array<double, 40 * 20> grain{};
    for (double& g : grain) g = rng.range(-1, 1);
    const Rgb steel{150, 158, 172};
    auto face = [&](int x, int y) {
        const double streak = 0.06 * rowTone[static_cast<size_t>(y)] + 0.035 * grain[static_cast<size_t>(y * 40 + x)];
        // A broad, bright band running from the top right to the bottom left.
        const double d = (x - 22.0) + 1.6 * (y - 10.0);
        const double sheen = 0.22 * std::exp(-d * d / 60.0);
        return mix(scale(steel, 0.95 + streak), white, sheen);
    };
    Image img = bevelledBlock(40, 20, face, BevelStyle{3, 0.55, 0.45});
    for (double cx : {6.0, 34.0})
        for (double cy : {6.0, 14.0}) {
            img.disc(cx + 0.4, cy + 0.4, 1.9, Rgb{52, 56, 66});     // shadow below right
            img.disc(cx, cy, 1.6, Rgb{120, 126, 138});              // rivet head
            img.disc(cx - 0.5, cy - 0.5, 0.8, Rgb{240, 243, 250});  // its glint
        }
    return img;
}

Image paintHiddenBrick() {
    // Smoky glass with bright edges and a crack star: unlike any painted brick.
    const Rgb glass{36, 104, 132};
    auto face = [&](int x, int y) {
        // Two pale reflections slanting across the glass.
        const double d = x - 2.2 * y;
        const bool streak = (d > -14 && d < -9) || (d > -4 && d < -2);
        return streak ? mix(glass, Rgb{190, 240, 255}, 0.4) : glass;
    };
    Image img = bevelledBlock(40, 20, face, BevelStyle{2, 0.75, 0.55});
    // Cracks from an impact point, each a few segments that bend a little.
    Rng rng(0xC4AC0001);
    const double ix = 25.5, iy = 8.5;
    for (int k = 0; k < 6; ++k) {
        double angle = k * 1.05 + rng.range(-0.3, 0.3);
        double x = ix, y = iy;
        for (int s = 0; s < 3; ++s) {
            const double step = rng.range(3.5, 6.0);
            const double nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step * 0.7;
            img.line(x, y, nx, ny, 1.0, Rgb{225, 245, 255});
            x = nx;
            y = ny;
            angle += rng.range(-0.4, 0.4);
        }
    }
    img.disc(ix, iy, 1.3, white);
    // Keep the outline crisp: cracks stop at the bevel.
    Image framed = bevelledBlock(40, 20, face, BevelStyle{2, 0.75, 0.55});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (std::min({x, y, 39 - x, 19 - y}) > 2) framed.set(x, y, img.at(x, y));
    return framed;
}

}  // namespace kv::gen

/*
 * Colour arithmetic and drawing on an Image. Every channel result passes through channel, so
 * mixes, scales above 1 and additive light saturate rather than wrap. Drawing goes through blend,
 * which skips pixels outside the image, so shapes may cross the edges.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace kv::gen {
namespace {

uint8_t channel(double v) {
    // Rounds to nearest and clamps: 254.6 gives 255, 300 gives 255, -3 gives 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t), channel(a.b + (b.b - a.b) * t)};
}

Rgb scale(Rgb c, double k) {
    return Rgb{channel(c.r * k), channel(c.g * k), channel(c.b * k)};
}

Rgb rgbf(double r, double g, double b) {
    return Rgb{channel(r * 255.0), channel(g * 255.0), channel(b * 255.0)};
}

Rgb hsv(double h, double s, double v) {
    // Hue wraps, so 1.2 acts as 0.2. For h = 0, s = v = 1 the red term gets kk = 5, clamped
    // falloff 0, giving 1; green and blue get falloff 1, giving 0: pure red.
    h = h - std::floor(h);
    const double k[3] = {5.0, 3.0, 1.0};
    double out[3];
    for (int i = 0; i < 3; ++i) {
        double kk = std::fmod(k[i] + h * 6.0, 6.0);
        out[i] = v - v * s * std::clamp(std::min(kk, 4.0 - kk), 0.0, 1.0);
    }
    return rgbf(out[0], out[1], out[2]);
}

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Image::blend(int x, int y, Rgb c, double alpha) {
    // Alpha above 1 is capped; zero or negative leaves the pixel unchanged.
    if (!inside(x, y) || alpha <= 0.0) return;
    Rgb& p = pixels_[index(x, y)];
    p = mix(p, c, std::min(alpha, 1.0));
}

void Image::add(int x, int y, Rgb c, double amount) {
    if (!inside(x, y) || amount <= 0.0) return;
    Rgb& p = pixels_[index(x, y)];
    p = Rgb{channel(p.r + c.r * amount), channel(p.g + c.g * amount), channel(p.b + c.b * amount)};
}

void Image::fillRect(int x, int y, int w, int h, Rgb c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) pixels_[index(xx, yy)] = c;
}

void Image::disc(double cx, double cy, double radius, Rgb c) {
    // Bounds reach one pixel past the radius to cover the antialiased fringe.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // A pixel centre exactly on the radius gets alpha 0.5; half a pixel further in it is
            // fully covered.
            blend(x, y, c, std::clamp(radius - d + 0.5, 0.0, 1.0));
        }
}

void Image::line(double x0, double y0, double x1, double y1, double thickness, Rgb c) {
    const double half = thickness / 2.0;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    const double dx = x1 - x0, dy = y1 - y0;
    // The floor keeps a zero-length line from dividing by zero, so it draws a dot.
    const double len2 = std::max(dx * dx + dy * dy, 1e-9);
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Projection onto the segment, clamped to its ends, so the line has round caps.
            const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
            const double d = std::hypot(px - t * dx, py - t * dy);
            blend(x, y, c, std::clamp(half - d + 0.5, 0.0, 1.0));
        }
}

// E.g. minSum 360 turns (100, 100, 100), sum 300, transparent.
void Image::dropFaint(int minSum) {
    for (Rgb& p : pixels_)
        if (p.r + p.g + p.b < minSum) p = transparent;
}

}  // namespace kv::gen

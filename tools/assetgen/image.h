#pragma once
// An RGB drawing canvas for the generated art, with the few shapes the painters need.
// Pure black (0,0,0) is the transparent colour of every sprite; painters use
// Image::dark or lighter for anything that must stay visible.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::gen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb transparent{0, 0, 0};

// Linear mix of two colours: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
// Colour scaled by `k` (0 = black, 1 = unchanged, > 1 brighter, clamped).
Rgb scale(Rgb c, double k);
// Colour from components in 0..1 (clamped).
Rgb rgbf(double r, double g, double b);
// Hue in turns (0..1), saturation and value in 0..1.
Rgb hsv(double h, double s, double v);

class Image {
public:
    // The darkest colour that is still drawn (pure black is the colour key).
    static constexpr Rgb dark{8, 8, 8};

    Image(int width, int height, Rgb fill = transparent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y)) pixels_[index(x, y)] = c;
    }
    // Blends `c` over the pixel with opacity `alpha` (0..1).
    void blend(int x, int y, Rgb c, double alpha);
    // Adds light: each channel grows by c * amount, clamped.
    void add(int x, int y, Rgb c, double amount);

    void fillRect(int x, int y, int w, int h, Rgb c);
    // Filled disc with anti-aliased edge, centre and radius in pixels (fractional).
    void disc(double cx, double cy, double radius, Rgb c);
    // Anti-aliased line of the given thickness.
    void line(double x0, double y0, double x1, double y1, double thickness, Rgb c);

    // Sprites have hard edges: pixels dimmer than `minSum` (r + g + b) become
    // transparent, so anti-aliased fringes do not turn into dark specks.
    void dropFaint(int minSum);

    const std::vector<Rgb>& pixels() const { return pixels_; }

private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace kv::gen

#pragma once
// A 16-bit RGB565 off-screen surface with the 2D operations the game draws with:
// blit at a point (optionally keyed on black), colour fill and box outline.
// Pure C++: it is the same in play, in headless runs and in tests.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rect.h"

namespace kv {

using Pixel = uint16_t;

constexpr Pixel rgb565(unsigned r, unsigned g, unsigned b) {
    return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Expands a 565 pixel back to 8-bit channels (low bits replicated).
struct Rgb8 {
    uint8_t r, g, b;
};
constexpr Rgb8 toRgb8(Pixel p) {
    unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return Rgb8{static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
                static_cast<uint8_t>((b << 3) | (b >> 2))};
}

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    Pixel* row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    Pixel at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, Pixel p) { row(y)[x] = p; }
    const std::vector<Pixel>& pixels() const { return pixels_; }
    std::vector<Pixel>& pixels() { return pixels_; }

    // Source colour key: when set, black (0x0000) pixels of this surface are not drawn
    // when it is blitted.
    void setColourKey(bool on) { colourKeyed_ = on; }
    bool colourKeyed() const { return colourKeyed_; }

    // Draws `src` (or the part `srcRect` of it) with its top-left corner at (x, y).
    // The source's colour key applies when `useKey` is set. Parts outside this surface
    // are clipped.
    void blit(int x, int y, const Surface& src, bool useKey = true);
    void blit(int x, int y, const Surface& src, const Rect& srcRect, bool useKey = true);

    // Solid fill of a rectangle, clipped to the surface.
    void fill(const Rect& r, Pixel colour);
    void fillAll(Pixel colour) { fill(bounds(), colour); }

    // A box: one-pixel outline in `outline` colour with corners (left, top) and
    // (right - 1, bottom - 1), interior filled with `interior` when given. Clipped.
    void box(const Rect& r, Pixel outline, std::optional<Pixel> interior);

    // A copy scaled to w x h by nearest neighbour (done once at load time).
    Surface scaled(int w, int h) const;

private:
    int width_ = 0;
    int height_ = 0;
    bool colourKeyed_ = false;
    std::vector<Pixel> pixels_;
};

}  // namespace kv

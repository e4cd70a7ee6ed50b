#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace kv {

Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void Surface::blit(int x, int y, const Surface& src, bool useKey) {
    blit(x, y, src, src.bounds(), useKey);
}

namespace {

// Copies n pixels from s to d except the black (key) ones, eight at a time with the
// compiler's portable vector types (the optimiser leaves a plain loop scalar).
void keyedRow(Pixel* d, const Pixel* s, int n) {
    using Pixels8 = uint16_t __attribute__((vector_size(16)));
    constexpr int lanes = 8;
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        Pixels8 from, to;
        std::memcpy(&from, s + i, sizeof from);
        std::memcpy(&to, d + i, sizeof to);
        to = from != 0 ? from : to;
        std::memcpy(d + i, &to, sizeof to);
    }
    for (; i < n; ++i) d[i] = s[i] != 0 ? s[i] : d[i];
}

}  // namespace

void Surface::blit(int x, int y, const Surface& src, const Rect& srcRect, bool useKey) {
    Rect from = intersection(srcRect, src.bounds());
    if (from.empty()) return;
    // Destination rectangle of the wanted source part, then clip it to this surface.
    x += from.left - srcRect.left;
    y += from.top - srcRect.top;
    Rect to{x, y, x + from.width(), y + from.height()};
    Rect clipped = intersection(to, bounds());
    if (clipped.empty()) return;
    const int sx = from.left + (clipped.left - to.left);
    const int sy = from.top + (clipped.top - to.top);
    const int w = clipped.width();
    const bool keyed = useKey && src.colourKeyed();
    for (int row_ = 0; row_ < clipped.height(); ++row_) {
        const Pixel* s = src.row(sy + row_) + sx;
        Pixel* d = row(clipped.top + row_) + clipped.left;
        if (!keyed) {
            std::memcpy(d, s, static_cast<size_t>(w) * sizeof(Pixel));
            continue;
        }
        keyedRow(d, s, w);
    }
}

namespace {

// Sets n pixels from p on to `colour`, sixteen bytes per store (the compiler does not
// vectorise a plain loop over 16-bit values at this optimisation level).
void fillPixels(Pixel* p, size_t n, Pixel colour) {
    constexpr size_t lanes = 8;
    Pixel pattern[lanes];
    std::fill(std::begin(pattern), std::end(pattern), colour);
    size_t i = 0;
    for (; i + lanes <= n; i += lanes) std::memcpy(p + i, pattern, sizeof pattern);
    for (; i < n; ++i) p[i] = colour;
}

}  // namespace

void Surface::fill(const Rect& r, Pixel colour) {
    Rect c = intersection(r, bounds());
    if (c.empty()) return;
    if (c.left == 0 && c.right == width_) {  // whole rows lie end to end
        fillPixels(row(c.top), static_cast<size_t>(c.width()) * static_cast<size_t>(c.height()), colour);
        return;
    }
    for (int y = c.top; y < c.bottom; ++y) fillPixels(row(y) + c.left, static_cast<size_t>(c.width()), colour);
}

void Surface::box(const Rect& r, Pixel outline, std::optional<Pixel> interior) {
    if (r.empty()) return;  // a box of no area draws nothing
    if (interior) fill(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, *interior);
    fill(Rect{r.left, r.top, r.right, r.top + 1}, outline);
    fill(Rect{r.left, r.bottom - 1, r.right, r.bottom}, outline);
    fill(Rect{r.left, r.top, r.left + 1, r.bottom}, outline);
    fill(Rect{r.right - 1, r.top, r.right, r.bottom}, outline);
}

Surface Surface::scaled(int w, int h) const {
    Surface out(w, h);
    out.colourKeyed_ = colourKeyed_;
    if (width_ == 0 || height_ == 0) return out;
    for (int y = 0; y < h; ++y) {
        const int sy = static_cast<int>(static_cast<int64_t>(y) * height_ / h);
        const Pixel* s = row(sy);
        Pixel* d = out.row(y);
        for (int x = 0; x < w; ++x) d[x] = s[static_cast<int64_t>(x) * width_ / w];
    }
    return out;
}

}  // namespace kv

#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace kv {
namespace {

// Unique for the whole run, whichever thread makes the surface.
uint64_t newSurfaceId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Surface::Surface() : id_(newSurfaceId()) {}

Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill),
      id_(newSurfaceId()),
      damage_(width_, height_) {}

// A copy has the same pixels, so the same base and damage describe it; it is a surface
// of its own, with an id of its own.
Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      colourKeyed_(other.colourKeyed_),
      pixels_(other.pixels_),
      id_(newSurfaceId()),
      base_(other.base_),
      damage_(other.damage_) {}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      colourKeyed_(other.colourKeyed_),
      pixels_(std::move(other.pixels_)),
      id_(newSurfaceId()),
      base_(std::exchange(other.base_, Lineage{})),
      damage_(std::move(other.damage_)) {
    other.pixels_.clear();
    other.id_ = newSurfaceId();
    other.damage_ = TileDamage();
}

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    colourKeyed_ = other.colourKeyed_;
    pixels_ = other.pixels_;
    id_ = newSurfaceId();
    version_ = 0;
    base_ = other.base_;
    damage_ = other.damage_;
    return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    colourKeyed_ = other.colourKeyed_;
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    id_ = newSurfaceId();
    version_ = 0;
    base_ = std::exchange(other.base_, Lineage{});
    damage_ = std::move(other.damage_);
    other.id_ = newSurfaceId();
    other.damage_ = TileDamage();
    return *this;
}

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

template <typename RedoRow>
void Surface::redoWhole(const Lineage& picture, RedoRow&& redo) {
    if (base_ == picture && !damage_.all()) {
        // Everywhere else this surface still holds that very picture.
        damage_.forEachRun(width_, height_, [&](const Rect& r) {
            for (int y = r.top; y < r.bottom; ++y) redo(y, r.left, r.width());
        });
    } else {
        for (int y = 0; y < height_; ++y) redo(y, 0, width_);
    }
    ++version_;
    base_ = picture;
    damage_.clear();
}

void Surface::copyWhole(const Surface& src) {
    redoWhole(src.asBase(), [&](int y, int left, int width) {
        std::memcpy(rowAt(y) + left, src.rowAt(y) + left, static_cast<size_t>(width) * sizeof(Pixel));
    });
}

void Surface::blit(int x, int y, const Surface& src, const Rect& srcRect, bool useKey) {
    const bool keyed = useKey && src.colourKeyed();
    if (!keyed && x == 0 && y == 0 && &src != this && srcRect == src.bounds() && src.width_ == width_ &&
        src.height_ == height_) {
        copyWhole(src);
        return;
    }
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
    drawnOn(clipped);
    for (int row_ = 0; row_ < clipped.height(); ++row_) {
        const Pixel* s = src.rowAt(sy + row_) + sx;
        Pixel* d = rowAt(clipped.top + row_) + clipped.left;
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

void Surface::fillWhole(Pixel colour) {
    redoWhole(Lineage{solidBase | colour, 0},
              [&](int y, int left, int width) { fillPixels(rowAt(y) + left, static_cast<size_t>(width), colour); });
}

void Surface::fill(const Rect& r, Pixel colour) {
    Rect c = intersection(r, bounds());
    if (c.empty()) return;
    if (c == bounds()) {
        fillWhole(colour);
        return;
    }
    drawnOn(c);
    if (c.left == 0 && c.right == width_) {  // whole rows lie end to end
        fillPixels(rowAt(c.top), static_cast<size_t>(c.width()) * static_cast<size_t>(c.height()), colour);
        return;
    }
    for (int y = c.top; y < c.bottom; ++y) fillPixels(rowAt(y) + c.left, static_cast<size_t>(c.width()), colour);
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
        const Pixel* s = rowAt(sy);
        Pixel* d = out.rowAt(y);
        for (int x = 0; x < w; ++x) d[x] = s[static_cast<int64_t>(x) * width_ / w];
    }
    return out;
}

}  // namespace kv

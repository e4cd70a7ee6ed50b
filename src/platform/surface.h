#pragma once
// A 16-bit RGB565 off-screen surface with the 2D operations the game draws with:
// blit at a point (optionally keyed on black), colour fill and box outline.
// Pure C++: it is the same in play, in headless runs and in tests.
//
// A surface also keeps track of where it has been drawn on since it was last made a
// whole opaque copy of another surface (its base). Copying the same, unchanged base
// again then only redoes the tiles drawn on since, and two frames with the same base
// can only differ in the tiles either of them was drawn on. Every write goes through
// the methods below, which is what keeps that record true.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rect.h"
#include "platform/tile_damage.h"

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
    // Which surface, in which state, this one was last wholly copied from. A surface's
    // id is new whenever its whole content is replaced by assignment, and its version
    // counts every write since, so an equal lineage means an equal base picture.
    struct Lineage {
        uint64_t baseId = 0;  // 0: none known; a colour with solidBase set: a whole fill
        uint64_t baseVersion = 0;
        friend bool operator==(const Lineage&, const Lineage&) = default;
    };
    static constexpr uint64_t solidBase = uint64_t{1} << 63;  // surface ids never come near

    Surface();
    Surface(int width, int height, Pixel fill = 0);
    Surface(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(const Surface& other);
    Surface& operator=(Surface&& other) noexcept;
    ~Surface() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    // Writable access to row y, for that row only.
    Pixel* row(int y) {
        drawnOnRow(y);
        return rowAt(y);
    }
    const Pixel* row(int y) const { return rowAt(y); }
    Pixel at(int x, int y) const { return rowAt(y)[x]; }
    void set(int x, int y, Pixel p) {
        drawnOnRow(y);
        rowAt(y)[x] = p;
    }
    const std::vector<Pixel>& pixels() const { return pixels_; }
    // Writable access to every pixel: the whole surface counts as drawn on.
    std::vector<Pixel>& pixels() {
        ++version_;
        damage_.markAll();
        return pixels_;
    }

    // For drawing code that writes the rows itself, maybe on several threads at once:
    // the pixels without any record kept, and then, on one thread and before anything
    // else uses the surface, `drawnOver` with a rectangle holding all it wrote.
    Pixel* pixelsForDrawing() { return pixels_.data(); }
    void drawnOver(const Rect& r) { drawnOn(intersection(r, bounds())); }

    const Lineage& lineage() const { return base_; }
    // The lineage a whole copy of this surface, as it is now, would have: it changes
    // whenever this surface is written to or replaced.
    Lineage asBase() const { return Lineage{id_, version_}; }
    // The tiles drawn on since the base copy (meaningful only while there is a base).
    const TileDamage& damage() const { return damage_; }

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
    Pixel* rowAt(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const Pixel* rowAt(int y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    void drawnOnRow(int y) {
        ++version_;
        if (base_.baseId != 0) damage_.markRow(y);
    }
    void drawnOn(const Rect& r) {
        ++version_;
        if (base_.baseId != 0) damage_.mark(r);
    }
    // All of `src` (same size) copied opaque over this surface.
    void copyWhole(const Surface& src);
    // Every pixel set to `colour`.
    void fillWhole(Pixel colour);
    // Makes this surface `picture` again: `redo(y, left, width)` rewrites a part of a row,
    // only over the tiles drawn on when the surface already was that picture.
    template <typename RedoRow>
    void redoWhole(const Lineage& picture, RedoRow&& redo);

    int width_ = 0;
    int height_ = 0;
    bool colourKeyed_ = false;
    std::vector<Pixel> pixels_;
    uint64_t id_;
    uint64_t version_ = 0;
    Lineage base_;
    TileDamage damage_;
};

}  // namespace kv

#pragma once
// Which parts of a surface have been drawn on, in tiles of 32 x 8 pixels: enough to
// tell the few tiles a frame of play draws over from the many it leaves as they were,
// and small enough (3072 flags for a whole screen) to copy and merge every frame.
#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace kv {

class TileDamage {
public:
    static constexpr int tileWidth = 32;
    static constexpr int tileHeight = 8;

    TileDamage() = default;
    TileDamage(int width, int height);

    void mark(const Rect& pixels);  // the rectangle must lie inside the surface
    void markRow(int y);            // the whole width of pixel row y
    void markAll() { all_ = true; }
    void clear();
    void merge(const TileDamage& other);  // same size

    bool all() const { return all_; }
    bool any() const;
    int count() const;  // damaged tiles
    int tilesWide() const { return tilesWide_; }
    int tilesHigh() const { return tilesHigh_; }
    bool tile(int tx, int ty) const { return all_ || flags_[index(tx, ty)] != 0; }

    // The pixel columns [left, right) of each run of neighbouring damaged tiles on tile
    // row `ty`, clipped to `width` (the surface's).
    template <typename Visit>
    void forEachRunInRow(int ty, int width, Visit&& visit) const;
    // The pixel rectangles of the damaged tiles, a run of neighbouring tiles of one tile
    // row at a time, clipped to `width` x `height` (the surface's size).
    template <typename Visit>
    void forEachRun(int width, int height, Visit&& visit) const;

private:
    size_t index(int tx, int ty) const { return static_cast<size_t>(ty) * static_cast<size_t>(tilesWide_) + static_cast<size_t>(tx); }

    int tilesWide_ = 0, tilesHigh_ = 0;
    bool all_ = false;
    std::vector<uint8_t> flags_;
};

template <typename Visit>
void TileDamage::forEachRunInRow(int ty, int width, Visit&& visit) const {
    for (int tx = 0; tx < tilesWide_;) {
        if (!tile(tx, ty)) {
            ++tx;
            continue;
        }
        const int first = tx;
        while (tx < tilesWide_ && tile(tx, ty)) ++tx;
        visit(first * tileWidth, tx * tileWidth < width ? tx * tileWidth : width);
    }
}

template <typename Visit>
void TileDamage::forEachRun(int width, int height, Visit&& visit) const {
    for (int ty = 0; ty < tilesHigh_; ++ty) {
        const int top = ty * tileHeight, bottom = top + tileHeight < height ? top + tileHeight : height;
        forEachRunInRow(ty, width, [&](int left, int right) { visit(Rect{left, top, right, bottom}); });
    }
}

}  // namespace kv

/*
 * Records drawn-on areas as one byte flag per tile in a row-major vector, plus an all_ flag that
 * overrides every tile. While all_ is set, mark and markRow do nothing and every query reports
 * each tile as damaged; clear resets both.
 */
#include "platform/tile_damage.h"

#include <algorithm>
#include <cstring>

namespace kv {

TileDamage::TileDamage(int width, int height)
    : tilesWide_((std::max(width, 0) + tileWidth - 1) / tileWidth),
      tilesHigh_((std::max(height, 0) + tileHeight - 1) / tileHeight),
      flags_(static_cast<size_t>(tilesWide_) * static_cast<size_t>(tilesHigh_), 0) {}

void TileDamage::mark(const Rect& pixels) {
    if (all_ || pixels.empty()) return;
    // Rounds outward to whole tiles: pixels [40, 70) give left = 40/32 = 1 and right = 69/32 + 1 =
    // 3, so tiles 1 and 2 of each touched tile row are set.
    const int left = pixels.left / tileWidth, right = (pixels.right - 1) / tileWidth + 1;
    for (int ty = pixels.top / tileHeight; ty <= (pixels.bottom - 1) / tileHeight; ++ty)
        std::memset(flags_.data() + index(left, ty), 1, static_cast<size_t>(right - left));
}

void TileDamage::markRow(int y) {
    if (all_ || flags_.empty()) return;
    std::memset(flags_.data() + index(0, y / tileHeight), 1, static_cast<size_t>(tilesWide_));
}

void TileDamage::clear() {
    all_ = false;
    std::fill(flags_.begin(), flags_.end(), uint8_t{0});
}

void TileDamage::merge(const TileDamage& other) {
    all_ = all_ || other.all_;
    if (all_) return;
    for (size_t i = 0; i < flags_.size(); ++i) flags_[i] |= other.flags_[i];
}

bool TileDamage::any() const {
    return all_ || std::any_of(flags_.begin(), flags_.end(), [](uint8_t f) { return f != 0; });
}

int TileDamage::count() const {
    if (all_) return tilesWide_ * tilesHigh_;
    return static_cast<int>(std::count(flags_.begin(), flags_.end(), uint8_t{1}));
}

}  // namespace kv

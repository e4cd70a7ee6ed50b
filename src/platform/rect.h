#pragma once
// Screen rectangle in whole pixels: right and bottom are exclusive.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Intersection of two rectangles; rectangles that only share an edge do not meet.
constexpr Rect intersection(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.empty()) return Rect{};
    return r;
}

constexpr bool intersects(const Rect& a, const Rect& b) {
    return !intersection(a, b).empty();
}

// Nearest whole pixel, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int32_t roundHalfEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace kv

#include <algorithm>
#include <cmath>

#include "art_parts.h"

namespace kv::gen {

double pillDistance(double x, double y, double x0, double x1, double cy, double r) {
    const double cx = std::clamp(x, x0, x1);
    return std::hypot(x - cx, y - cy) - r;
}

double pillCoverage(int px, int py, double x0, double x1, double cy, double r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (pillDistance(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4, x0, x1, cy, r) < 0) ++inside;
    return inside / 16.0;
}

}  // namespace kv::gen

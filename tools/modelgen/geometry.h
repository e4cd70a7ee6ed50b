#pragma once
// Plane geometry for the letter outlines: points, orientation and circle tests.
#include <cmath>

namespace kv::modelgen {

struct Vec2 {
    double x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double s, Vec2 a) {
    return {s * a.x, s * a.y};
}
inline bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

inline double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline double length(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// Twice the signed area of the triangle abc: positive when a, b, c turn counterclockwise.
inline double orient(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - a);
}

// Positive when d lies inside the circle through the counterclockwise triangle abc.
inline double inCircle(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 ad = a - d, bd = b - d, cd = c - d;
    const double a2 = ad.x * ad.x + ad.y * ad.y;
    const double b2 = bd.x * bd.x + bd.y * bd.y;
    const double c2 = cd.x * cd.x + cd.y * cd.y;
    return ad.x * (bd.y * c2 - b2 * cd.y) - ad.y * (bd.x * c2 - b2 * cd.x) + a2 * (bd.x * cd.y - bd.y * cd.x);
}

// Tolerance of the orientation tests: the letters are tens of units wide, so anything
// this close to a line is on it.
inline constexpr double kOnLine = 1e-9;

}  // namespace kv::modelgen

#pragma once
// Small 3D math for the software 3D device: three- and four-component vectors and
// 4 x 4 matrices.
//
// Conventions, used everywhere in the 3D code:
// - Points are row vectors multiplied on the left: p' = p x M. A point (x, y, z) is
//   taken as (x, y, z, 1), so a matrix's fourth row holds its translation.
// - Products read left to right in the order the transforms apply: in
//   `scaling(s) * rotateZ(a) * translation(t)` the scale acts first.
// - Left-handed axes: x right, y up, z into the screen. A positive rotation turns y
//   toward z about x, z toward x about y, and x toward y about z (clockwise when
//   looking from the positive end of the axis toward the origin).
#include <array>

namespace kv {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 a) {
    return Vec3{-a.x, -a.y, -a.z};
}
constexpr Vec3 operator*(Vec3 a, float s) {
    return Vec3{a.x * s, a.y * s, a.z * s};
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float length(Vec3 a);
// The vector scaled to length 1; the zero vector stays zero.
Vec3 normalize(Vec3 a);

struct Matrix4 {
    // m[row][column]
    std::array<std::array<float, 4>, 4> m{};

    static constexpr Matrix4 identity() {
        Matrix4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
        return r;
    }
    friend constexpr bool operator==(const Matrix4&, const Matrix4&) = default;
};

// a x b: the transform that applies a first, then b.
constexpr Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    }
    return r;
}
constexpr Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    return a * b;
}

// (x, y, z, 1) x m.
constexpr Vec4 transformPoint(Vec3 p, const Matrix4& m) {
    Vec4 r;
    r.x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
    r.y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
    r.z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
    r.w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
    return r;
}

// (x, y, z, 0) x m: a direction, untouched by the translation.
constexpr Vec3 transformDirection(Vec3 d, const Matrix4& m) {
    return Vec3{d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
                d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

// Scale along the axes:  | sx 0  0  0 |
//                        | 0  sy 0  0 |
//                        | 0  0  sz 0 |
//                        | 0  0  0  1 |
Matrix4 scaling(float sx, float sy, float sz);

// Translation: identity with (tx, ty, tz, 1) as the fourth row.
Matrix4 translation(float tx, float ty, float tz);

// Rotations by `radians` (c = cos, s = sin):
//   rotateX:  | 1  0  0  0 |    rotateY:  | c  0 -s  0 |    rotateZ:  | c  s  0  0 |
//             | 0  c  s  0 |              | 0  1  0  0 |              |-s  c  0  0 |
//             | 0 -s  c  0 |              | s  0  c  0 |              | 0  0  1  0 |
//             | 0  0  0  1 |              | 0  0  0  1 |              | 0  0  0  1 |
// so a quarter turn takes +y to +z (rotateX), +z to +x (rotateY) and +x to +y (rotateZ).
Matrix4 rotateX(float radians);
Matrix4 rotateY(float radians);
Matrix4 rotateZ(float radians);

// Left-handed view transform for a camera at `eye` looking at `at`, with `up` giving
// the upward direction (no roll). With the camera axes
//   zc = normalize(at - eye), xc = normalize(up x zc), yc = zc x xc,
// the matrix is
//   | xc.x  yc.x  zc.x  0 |
//   | xc.y  yc.y  zc.y  0 |
//   | xc.z  yc.z  zc.z  0 |
//   | -xc.eye  -yc.eye  -zc.eye  1 |
// so in view space the camera sits at the origin looking along +z with +y up.
Matrix4 lookAtLeftHanded(Vec3 eye, Vec3 at, Vec3 up);

// Perspective projection with a field of view of `fov` radians, for view-space depths
// from zNear to zFar. There is no aspect-ratio term: x and y get the same scale
// h = cos(fov / 2) / sin(fov / 2), so a square of the view fills the whole viewport,
// whatever the viewport's shape. With q = zFar / (zFar - zNear):
//   | h  0  0       0 |
//   | 0  h  0       0 |
//   | 0  0  q       1 |
//   | 0  0 -q*zNear 0 |
// After the division by w (= the view-space depth), x and y run from -1 to 1 across the
// viewport and the depth from 0 at zNear to 1 at zFar.
Matrix4 perspectiveFov(float fov, float zNear, float zFar);

}  // namespace kv

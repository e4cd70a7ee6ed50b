/*
 * Builds the vector length and unit direction, and the scale, translation, rotation, view and
 * projection matrices in the row-vector layout the header sets out. Every builder except
 * perspectiveFov starts from the identity and overwrites only the cells that differ.
 */
#include "platform/soft3d_math.h"

#include <cmath>

namespace kv {

float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}

Vec3 normalize(Vec3 a) {
    const float len = length(a);
    // Written as a negated comparison so that a NaN length, as well as zero, gives the zero vector
    // instead of a division.
    if (!(len > 0.0f)) return Vec3{};
    return a * (1.0f / len);
}

Matrix4 scaling(float sx, float sy, float sz) {
    Matrix4 r = Matrix4::identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix4 translation(float tx, float ty, float tz) {
    Matrix4 r = Matrix4::identity();
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

Matrix4 rotateX(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Matrix4 r = Matrix4::identity();
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix4 rotateY(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Matrix4 r = Matrix4::identity();
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 rotateZ(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Matrix4 r = Matrix4::identity();
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix4 lookAtLeftHanded(Vec3 eye, Vec3 at, Vec3 up) {
    const Vec3 zc = normalize(at - eye);
    // If up is parallel to the view direction the cross product is zero, so xc and then yc come
    // out as zero vectors.
    const Vec3 xc = normalize(cross(up, zc));
    const Vec3 yc = cross(zc, xc);
    Matrix4 r = Matrix4::identity();
    r.m[0][0] = xc.x;
    r.m[1][0] = xc.y;
    r.m[2][0] = xc.z;
    r.m[0][1] = yc.x;
    r.m[1][1] = yc.y;
    r.m[2][1] = yc.z;
    r.m[0][2] = zc.x;
    r.m[1][2] = zc.y;
    r.m[2][2] = zc.z;
    // Minus each axis's projection of eye, so that eye x r lands on the origin.
    r.m[3][0] = -dot(xc, eye);
    r.m[3][1] = -dot(yc, eye);
    r.m[3][2] = -dot(zc, eye);
    return r;
}

Matrix4 perspectiveFov(float fov, float zNear, float zFar) {
    // For fov = pi/2, h = cos(pi/4) / sin(pi/4) = 1.
    const float h = std::cos(fov * 0.5f) / std::sin(fov * 0.5f);
    const float q = zFar / (zFar - zNear);
    // Starts all zero, so m[3][3] stays 0 and w takes the view-space depth through m[2][3].
    Matrix4 r;
    r.m[0][0] = h;
    r.m[1][1] = h;
    r.m[2][2] = q;
    r.m[2][3] = 1.0f;
    r.m[3][2] = -q * zNear;
    return r;
}

}  // namespace kv

/*
 * Tests the software 3D maths: the axis rotations, translation, scaling and their products, a
 * left-handed look-at view, a perspective projection that maps depth to 0..1, and normalize and
 * cross. Points act as row vectors on the left of a matrix, so in a product the left factor
 * applies first and translation sits in the fourth row. Most checks send a point through
 * transformPoint and compare the result with a worked value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/soft3d_math.h"

namespace kv {
namespace {

// Pi over two to float precision, so its cosine is not exactly zero; expectVec's tolerance absorbs
// that.
constexpr float quarterTurn = 1.57079633f;

// Compares all four components within an absolute tolerance; affine matrices must leave w at 1.
void expectVec(Vec4 got, float x, float y, float z, float w, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, x, tol);
    EXPECT_NEAR(got.y, y, tol);
    EXPECT_NEAR(got.z, z, tol);
    EXPECT_NEAR(got.w, w, tol);
}

TEST(Soft3DMath, QuarterTurnsTakeEachAxisToTheNext) {
    expectVec(transformPoint({0, 1, 0}, rotateX(quarterTurn)), 0, 0, 1, 1);
    expectVec(transformPoint({0, 0, 1}, rotateX(quarterTurn)), 0, -1, 0, 1);
    expectVec(transformPoint({0, 0, 1}, rotateY(quarterTurn)), 1, 0, 0, 1);
    expectVec(transformPoint({1, 0, 0}, rotateY(quarterTurn)), 0, 0, -1, 1);
    expectVec(transformPoint({1, 0, 0}, rotateZ(quarterTurn)), 0, 1, 0, 1);
    expectVec(transformPoint({0, 1, 0}, rotateZ(quarterTurn)), -1, 0, 0, 1);
}

// rotateY puts -s above the diagonal, while rotateX and rotateZ put s there.
TEST(Soft3DMath, RotationMatricesHoldCosineAndSineWhereStated) {
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const Matrix4 y = rotateY(0.5f);
    EXPECT_FLOAT_EQ(y.m[0][0], c);
    EXPECT_FLOAT_EQ(y.m[0][2], -s);
    EXPECT_FLOAT_EQ(y.m[2][0], s);
    EXPECT_FLOAT_EQ(y.m[2][2], c);
    EXPECT_FLOAT_EQ(y.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(y.m[3][3], 1.0f);
    const Matrix4 x = rotateX(0.5f);
    EXPECT_FLOAT_EQ(x.m[1][2], s);
    EXPECT_FLOAT_EQ(x.m[2][1], -s);
    const Matrix4 z = rotateZ(0.5f);
    EXPECT_FLOAT_EQ(z.m[0][1], s);
    EXPECT_FLOAT_EQ(z.m[1][0], -s);
}

TEST(Soft3DMath, ProductsApplyLeftFactorFirstAndTranslationSitsInTheFourthRow) {
    const Matrix4 t = translation(1, 2, 3);
    EXPECT_EQ(t.m[3][0], 1.0f);
    EXPECT_EQ(t.m[3][1], 2.0f);
    EXPECT_EQ(t.m[3][2], 3.0f);
    // Scale by 2, then move by 1: x 1 -> 2 -> 3. The other order: 1 -> 2 -> 4.
    expectVec(transformPoint({1, 0, 0}, scaling(2, 2, 2) * translation(1, 0, 0)), 3, 0, 0, 1);
    // multiply(a, b) gives the same product as a * b; translating first gives (1 + 1) * 2 = 4.
    expectVec(transformPoint({1, 0, 0}, multiply(translation(1, 0, 0), scaling(2, 2, 2))), 4, 0, 0, 1);
    // Directions ignore the translation.
    const Vec3 d = transformDirection({1, 0, 0}, scaling(2, 2, 2) * translation(5, 5, 5));
    EXPECT_FLOAT_EQ(d.x, 2.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
    // An identity left factor must leave the product exactly unchanged.
    EXPECT_EQ(Matrix4::identity() * t, t);
}

TEST(Soft3DMath, ModelTransformScaleThenRotationsThenTranslation) {
    // Scale 0.5, quarter turn about z, then move by (10, 0, 0): (2, 0, 0) -> (1, 0, 0)
    // -> (0, 1, 0) -> (10, 1, 0).
    const Matrix4 m = scaling(0.5f, 0.5f, 0.5f) * rotateZ(quarterTurn) * rotateX(0) * translation(10, 0, 0);
    expectVec(transformPoint({2, 0, 0}, m), 10, 1, 0, 1);
}

// A camera at z = -30 looking at the origin only shifts points by +30 in z, so the origin lands at
// depth 30.
TEST(Soft3DMath, LookAtPutsTheCameraAtTheOriginLookingAlongZ) {
    const Matrix4 v = lookAtLeftHanded({0, 0, -30}, {0, 0, 0}, {0, 1, 0});
    expectVec(transformPoint({0, 0, 0}, v), 0, 0, 30, 1);
    expectVec(transformPoint({0, 0, -30}, v), 0, 0, 0, 1);
    expectVec(transformPoint({1, 2, 0}, v), 1, 2, 30, 1);

    // Camera on +x looking back at the origin: world +z is on its right.
    const Matrix4 side = lookAtLeftHanded({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    // Looking down -x with +y up, world +z becomes view +x and the distance of 10 becomes the
    // depth.
    expectVec(transformPoint({0, 0, 5}, side), 5, 0, 10, 1);
    expectVec(transformPoint({0, 3, 0}, side), 0, 3, 10, 1);
}

TEST(Soft3DMath, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
    const Matrix4 p = perspectiveFov(1.57f, 1.0f, 100.0f);
    // h is the cotangent of half the 1.57 field of view; near is 1 and far is 100.
    const float h = std::cos(0.785f) / std::sin(0.785f);
    EXPECT_FLOAT_EQ(p.m[0][0], h);
    EXPECT_FLOAT_EQ(p.m[1][1], h) << "the same scale for x and y: no aspect term";
    // Copies view z into w for the perspective divide.
    EXPECT_FLOAT_EQ(p.m[2][3], 1.0f);

    const Vec4 nearPoint = transformPoint({0, 0, 1}, p);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-6f);
    const Vec4 farPoint = transformPoint({0, 0, 100}, p);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-6f);
    // Depth 10: q (10 - 1) / 10 with q = 100 / 99.
    const Vec4 mid = transformPoint({0, 0, 10}, p);
    EXPECT_NEAR(mid.z / mid.w, 100.0f / 99.0f * 0.9f, 1e-6f);
    // A point at 45 degrees off the axis lands at h in x and y.
    const Vec4 corner = transformPoint({3, -3, 3}, p);
    // w is the input z, 3, so x / w = 3h / 3 = h.
    EXPECT_FLOAT_EQ(corner.w, 3.0f);
    EXPECT_NEAR(corner.x / corner.w, h, 1e-6f);
    EXPECT_NEAR(corner.y / corner.w, -h, 1e-6f);
}

TEST(Soft3DMath, NormalizeAndCross) {
    const Vec3 n = normalize({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    // A zero vector normalizes to zero, not to NaN.
    const Vec3 z = normalize({0, 0, 0});
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 0.0f);
    const Vec3 c = cross({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c.z, 1.0f);
}

}  // namespace
}  // namespace kv

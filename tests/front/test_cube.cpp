// The title screen's cube: every row of its vertex table.
#include <gtest/gtest.h>

#include <memory>

#include "front/models.h"

namespace kv {
namespace {

struct Row {
    float x, y, z, nx, ny, nz, u, v;
};

// Six faces of four vertices, 20 units on a side around the origin, normals pointing
// out of each face, the whole texture on every face.
constexpr Row expected[24] = {
    {-10, 10, -10, 0, 0, -1, 0, 0},  {10, 10, -10, 0, 0, -1, 1, 0},   {-10, -10, -10, 0, 0, -1, 0, 1},
    {10, -10, -10, 0, 0, -1, 1, 1},  {-10, 10, 10, 0, 0, 1, 1, 0},    {-10, -10, 10, 0, 0, 1, 1, 1},
    {10, 10, 10, 0, 0, 1, 0, 0},     {10, -10, 10, 0, 0, 1, 0, 1},    {-10, 10, 10, 0, 1, 0, 0, 0},
    {10, 10, 10, 0, 1, 0, 1, 0},     {-10, 10, -10, 0, 1, 0, 0, 1},   {10, 10, -10, 0, 1, 0, 1, 1},
    {-10, -10, 10, 0, -1, 0, 0, 0},  {-10, -10, -10, 0, -1, 0, 0, 1}, {10, -10, 10, 0, -1, 0, 1, 0},
    {10, -10, -10, 0, -1, 0, 1, 1},  {10, 10, -10, 1, 0, 0, 0, 0},    {10, 10, 10, 1, 0, 0, 1, 0},
    {10, -10, -10, 1, 0, 0, 0, 1},   {10, -10, 10, 1, 0, 0, 1, 1},    {-10, 10, -10, -1, 0, 0, 1, 0},
    {-10, -10, -10, -1, 0, 0, 1, 1}, {-10, 10, 10, -1, 0, 0, 0, 0},   {-10, -10, 10, -1, 0, 0, 0, 1},
};

TEST(Cube, EveryVertexHasItsPositionNormalAndTextureCorner) {
    auto g = std::make_unique<Game>();
    for (Vertex& v : g->s.title.cubeVertices) v = {7, 7, 7, 7, 7, 7, 7, 7};
    makeCube(*g);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const Vertex& v = g->s.title.cubeVertices[static_cast<size_t>(i)];
        const Row& e = expected[i];
        EXPECT_EQ(v.x, e.x);
        EXPECT_EQ(v.y, e.y);
        EXPECT_EQ(v.z, e.z);
        EXPECT_EQ(v.nx, e.nx);
        EXPECT_EQ(v.ny, e.ny);
        EXPECT_EQ(v.nz, e.nz);
        EXPECT_EQ(v.u, e.u);
        EXPECT_EQ(v.v, e.v);
    }
}

TEST(Cube, EachStripOfFourLiesInOneFaceAndFacesOutwards) {
    auto g = std::make_unique<Game>();
    makeCube(*g);
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        const Vertex& first = g->s.title.cubeVertices[static_cast<size_t>(face * 4)];
        float uSum = 0, vSum = 0;
        for (int k = 0; k < 4; ++k) {
            const Vertex& v = g->s.title.cubeVertices[static_cast<size_t>(face * 4 + k)];
            EXPECT_EQ(v.nx, first.nx);
            EXPECT_EQ(v.ny, first.ny);
            EXPECT_EQ(v.nz, first.nz);
            // The position along the normal is +10: the normal points away from the centre.
            EXPECT_EQ(v.x * v.nx + v.y * v.ny + v.z * v.nz, 10.0f);
            uSum += v.u;
            vSum += v.v;
        }
        // The four corners of the texture, each once.
        EXPECT_EQ(uSum, 2.0f);
        EXPECT_EQ(vSum, 2.0f);
    }
    // The face towards the camera (which looks from z = -30) is the first strip.
    EXPECT_EQ(g->s.title.cubeVertices[0].z, -10.0f);
    EXPECT_EQ(g->s.title.cubeVertices[0].nz, -1.0f);
}

}  // namespace
}  // namespace kv

// The solid words "Game Over" of the end-of-game screen: its planes, extents, letters,
// texture coordinates, normals and the rows that identify it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "front/models.h"

namespace kv {
namespace {

// Checks the solid "Game Over" model that makeGameOverModel writes into a Game's title
// gameOverVertices, read three vertices at a time as triangles. Every vertex must sit on one of
// three exact z planes, and those planes sort the triangles into front faces, back faces and side
// walls. The fixture builds a fresh Game for each test. letterRanges joins front-face triangles
// that share a corner, with a union-find, to pick out the eight letters. Other tests check
// extents, texture coordinates, normals, a few exact rows, and that the model at half scale fits
// the camera's view.
constexpr float frontZ = -2.15412f;
// The middle plane lies halfway between the faces: (-2.15412 + 2.13306) / 2 is about -0.01053,
// which is middleZ.
constexpr float backZ = 2.13306f;
constexpr float middleZ = -0.010527f;

enum class Plane { Front, Back, Middle, None };

// The comparisons are exact float equality, so a z that differs from a plane constant in its last
// bit counts as None and fails the tests.
Plane planeOf(const Vertex& v) {
    if (v.z == frontZ) return Plane::Front;
    if (v.z == backZ) return Plane::Back;
    if (v.z == middleZ) return Plane::Middle;
    return Plane::None;
}

class GameOverModel : public ::testing::Test {
protected:
    void SetUp() override {
        // A new Game for every test, so each test reads the model as makeGameOverModel alone
        // leaves it.
        g_ = std::make_unique<Game>();
        makeGameOverModel(*g_);
    }
    const Vertex& at(int i) const { return g_->s.title.gameOverVertices[static_cast<size_t>(i)]; }
    // The triangles lying wholly in one plane, as indices of their first vertex.
    std::vector<int> trianglesIn(Plane p) const {
        std::vector<int> out;
        // The loop steps by whole triangles and reads t + 2, so it relies on gameOverVertexCount
        // being a multiple of three.
        for (int t = 0; t < gameOverVertexCount; t += 3)
            if (planeOf(at(t)) == p && planeOf(at(t + 1)) == p && planeOf(at(t + 2)) == p) out.push_back(t);
        return out;
    }

    std::unique_ptr<Game> g_;
};

TEST_F(GameOverModel, EveryVertexLiesOnTheFrontBackOrMiddlePlane) {
    int front = 0, back = 0, middle = 0;
    for (int i = 0; i < gameOverVertexCount; ++i) {
        switch (planeOf(at(i))) {
            case Plane::Front: ++front; break;
            case Plane::Back: ++back; break;
            case Plane::Middle: ++middle; break;
            case Plane::None: ADD_FAILURE() << "vertex " << i << " at z = " << at(i).z; break;
        }
    }
    // 1210 + 1210 + 172 = 2592 vertices, which is 864 triangles: 277 front, 277 back and 310 walls
    // in the next test.
    EXPECT_EQ(front, 1210);
    EXPECT_EQ(back, 1210);
    EXPECT_EQ(middle, 172);
}

TEST_F(GameOverModel, FacesAndSideWallsHaveTheirTriangleCounts) {
    EXPECT_EQ(trianglesIn(Plane::Front).size(), 277u);
    EXPECT_EQ(trianglesIn(Plane::Back).size(), 277u);
    EXPECT_TRUE(trianglesIn(Plane::Middle).empty());
    // The other 310 are side walls: upright (their three points on one line seen from
    // the front) and reaching from one plane to another.
    int walls = 0;
    bool touchesFront = false, touchesBack = false;
    for (int t = 0; t < gameOverVertexCount; t += 3) {
        const Plane p0 = planeOf(at(t)), p1 = planeOf(at(t + 1)), p2 = planeOf(at(t + 2));
        // A triangle with all three corners on one plane is a face triangle, not a wall.
        if (p0 == p1 && p1 == p2) continue;
        ++walls;
        const Vertex &a = at(t), &b = at(t + 1), &c = at(t + 2);
        // This is the z part of the cross product of b - a and c - a. Zero means the three points
        // fall on one line when seen along z, so the triangle stands square to the faces.
        const double turn = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        EXPECT_NEAR(turn, 0.0, 1e-3) << "wall triangle at vertex " << t << " is not upright";
        for (const Plane p : {p0, p1, p2}) {
            touchesFront |= p == Plane::Front;
            touchesBack |= p == Plane::Back;
        }
    }
    EXPECT_EQ(walls, 310);
    EXPECT_TRUE(touchesFront);
    EXPECT_TRUE(touchesBack);
}

// The full cross product's length is twice the triangle's area. Upright walls pass here because
// their z spread gives them area.
TEST_F(GameOverModel, NoTriangleIsFlat) {
    for (int t = 0; t < gameOverVertexCount; t += 3) {
        const Vertex &a = at(t), &b = at(t + 1), &c = at(t + 2);
        const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
        const double wx = double(c.x) - a.x, wy = double(c.y) - a.y, wz = double(c.z) - a.z;
        const double cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
        EXPECT_GT(std::sqrt(cx * cx + cy * cy + cz * cz), 1e-3) << "triangle at vertex " << t;
    }
}

TEST_F(GameOverModel, SpansItsExtents) {
    // The sentinels start each bound beyond any coordinate, so the first vertex replaces them all.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : g_->s.title.gameOverVertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, -45.7901, 1e-4);
    EXPECT_NEAR(maxX, 46.8364, 1e-4);
    EXPECT_NEAR(minY, -8.69597, 1e-5);
    EXPECT_NEAR(maxY, 8.76289, 1e-5);
}

// The front face split into its letters: triangles that share a corner belong to the
// same letter. Returned as x and y ranges, left to right.
struct Range {
    float minX, maxX, minY, maxY;
};

std::vector<Range> letterRanges(const Game& g) {
    const auto& vs = g.s.title.gameOverVertices;
    std::vector<int> tris;
    for (int t = 0; t < gameOverVertexCount; t += 3)
        if (planeOf(vs[size_t(t)]) == Plane::Front && planeOf(vs[size_t(t + 1)]) == Plane::Front &&
            planeOf(vs[size_t(t + 2)]) == Plane::Front)
            tris.push_back(t);
    // Each front triangle starts as its own group. find walks to the root and halves the path as
    // it goes.
    std::vector<size_t> parent(tris.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    auto find = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // Corners are keyed by exact (x, y) only. The first triangle to use a corner owns it, and any
    // later triangle with the same corner is merged into the owner's group.
    std::map<std::pair<float, float>, size_t> owner;
    for (size_t k = 0; k < tris.size(); ++k)
        for (int j = 0; j < 3; ++j) {
            const Vertex& v = vs[size_t(tris[k] + j)];
            auto [it, added] = owner.try_emplace({v.x, v.y}, k);
            // Joins the two groups by hanging k's root under the owner's root.
            if (!added) parent[find(k)] = find(it->second);
        }
    std::map<size_t, Range> byRoot;
    for (size_t k = 0; k < tris.size(); ++k) {
        // Only the first triangle of a group adds the sentinel range; the rest widen the same
        // entry.
        auto [it, added] = byRoot.try_emplace(find(k), Range{1e9f, -1e9f, 1e9f, -1e9f});
        for (int j = 0; j < 3; ++j) {
            const Vertex& v = vs[size_t(tris[k] + j)];
            it->second.minX = std::min(it->second.minX, v.x);
            it->second.maxX = std::max(it->second.maxX, v.x);
            it->second.minY = std::min(it->second.minY, v.y);
            it->second.maxY = std::max(it->second.maxY, v.y);
        }
    }
    std::vector<Range> out;
    for (const auto& [root, r] : byRoot) out.push_back(r);
    // byRoot is ordered by root index, which says nothing about position, so the letters are
    // sorted left to right here.
    std::sort(out.begin(), out.end(), [](const Range& a, const Range& b) { return a.minX < b.minX; });
    return out;
}

TEST_F(GameOverModel, EightLettersSitAtTheirPlaces) {
    const std::vector<Range> letters = letterRanges(*g_);
    struct Expected {
        const char* name;
        double minX, maxX;
        bool capital;
    };
    const Expected expected[] = {
        {"G", -45.790, -35.579, true}, {"a", -34.187, -24.651, false}, {"m", -23.197, -8.125, false},
        {"e", -6.795, 2.907, false},   {"O", 8.068, 18.262, true},     {"v", 18.901, 28.530, false},
        {"e", 29.022, 38.725, false},  {"r", 40.106, 46.836, false},
    };
    // ASSERT, so a wrong letter count stops the test before expected is read past its end.
    ASSERT_EQ(letters.size(), std::size(expected));
    for (size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_NEAR(letters[i].minX, expected[i].minX, 0.001);
        EXPECT_NEAR(letters[i].maxX, expected[i].maxX, 0.001);
        if (expected[i].capital) {
            // Capitals reach the top and the bottom of the model.
            EXPECT_NEAR(letters[i].maxY, 8.76289, 1e-5);
            EXPECT_NEAR(letters[i].minY, -8.69597, 1e-5);
        } else {
            // Lower case stands on the baseline and is about 5.7 high at the top.
            EXPECT_NEAR(letters[i].maxY, 5.7, 0.2);
            EXPECT_NEAR(letters[i].minY, -8.46, 0.05);
        }
    }
    // The gap between the words is wider than any gap between letters.
    double widestInWord = 0;
    // i == 3 is the gap from "e" to "O", between the two words. With the expected ranges that gap
    // is 8.068 - 2.907 = 5.161. The widest gap inside a word, "a" to "m", is 1.454, and three
    // times that is 4.362.
    for (size_t i = 0; i + 1 < letters.size(); ++i)
        if (i != 3) widestInWord = std::max(widestInWord, double(letters[i + 1].minX) - letters[i].maxX);
    EXPECT_GT(double(letters[4].minX) - letters[3].maxX, 3 * widestInWord);
}

TEST_F(GameOverModel, TextureCoordinatesFollowHeightAndPlane) {
    for (int i = 0; i < gameOverVertexCount; ++i) {
        SCOPED_TRACE(i);
        const Vertex& v = at(i);
        // v runs from 0 at the lowest y to 1 at the highest: 17.45886 is 8.76289 + 8.69597. For
        // the first row, (-3.82066 + 8.69597) / 17.45886 ≈ 0.279246.
        EXPECT_NEAR(v.v, (double(v.y) + 8.69597) / 17.45886, 1e-6);
        switch (planeOf(v)) {
            case Plane::Front: EXPECT_EQ(v.u, 0.0f); break;
            case Plane::Back: EXPECT_EQ(v.u, 1.0f); break;
            case Plane::Middle: EXPECT_EQ(v.u, 0.5f); break;
            case Plane::None: ADD_FAILURE(); break;
        }
        // ASSERT stops at the first out-of-range v, instead of reporting every vertex after it.
        ASSERT_GE(v.v, 0.0f);
        ASSERT_LE(v.v, 1.0f);
    }
}

TEST_F(GameOverModel, NormalsPointIntoTheLettersAndTiltAtTheirEdges) {
    // Vertices of the side walls; on the faces those are the letters' edges.
    std::vector<bool> onWall(gameOverVertexCount, false);
    for (int t = 0; t < gameOverVertexCount; t += 3) {
        const Plane p = planeOf(at(t));
        if (planeOf(at(t + 1)) != p || planeOf(at(t + 2)) != p)
            onWall[size_t(t)] = onWall[size_t(t + 1)] = onWall[size_t(t + 2)] = true;
    }
    int faceVertices = 0, straight = 0;
    for (int i = 0; i < gameOverVertexCount; ++i) {
        SCOPED_TRACE(i);
        const Vertex& v = at(i);
        // Tilted means the normal has some x or y part.
        const bool tilted = v.nx != 0 || v.ny != 0;
        switch (planeOf(v)) {
            case Plane::Front:
            case Plane::Back: {
                ++faceVertices;
                if (planeOf(v) == Plane::Front) {
                    EXPECT_GT(v.nz, 0.0f);
                } else {
                    EXPECT_LT(v.nz, 0.0f);
                }
                if (!tilted) {
                    // A face normal with no x or y part must be exactly unit length along z.
                    EXPECT_EQ(std::fabs(v.nz), 1.0f);
                    ++straight;
                }
                if (onWall[size_t(i)]) {
                    EXPECT_TRUE(tilted) << "an edge vertex must lean";
                }
                break;
            }
            case Plane::Middle:
                EXPECT_EQ(v.nz, 0.0f);
                EXPECT_TRUE(tilted);
                break;
            case Plane::None: ADD_FAILURE(); break;
        }
        // Normals may be shorter than one. at(378) has a length of about 0.59, so only an upper
        // bound is checked.
        EXPECT_LE(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f + 1e-6f);
    }
    // About a third of the face vertices look straight along z.
    EXPECT_EQ(faceVertices, 2420);
    // With integer division the bounds are 726 and 895 straight vertices out of 2420.
    EXPECT_GT(straight, faceVertices * 30 / 100);
    EXPECT_LT(straight, faceVertices * 37 / 100);
}

// Each of the eight fields must be within 1e-5 of its value.
void expectRow(const Vertex& v, float x, float y, float z, float nx, float ny, float nz, float u, float vv) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
    EXPECT_NEAR(v.nx, nx, 1e-5);
    EXPECT_NEAR(v.ny, ny, 1e-5);
    EXPECT_NEAR(v.nz, nz, 1e-5);
    EXPECT_NEAR(v.u, u, 1e-5);
    EXPECT_NEAR(v.v, vv, 1e-5);
}

TEST_F(GameOverModel, TellingRows) {
    // The first triangle of the G's front face.
    expectRow(at(0), -38.4759f, -3.82066f, -2.15412f, 0, 0, 1, 0, 0.279246f);
    expectRow(at(1), -36.9863f, -6.39017f, -2.15412f, 0, 0, 1, 0, 0.13207f);
    expectRow(at(2), -36.9863f, -3.82066f, -2.15412f, 0, 0, 1, 0, 0.279246f);
    // A side-wall triangle of the G, under its upper terminal.
    expectRow(at(378), -35.5788f, 2.24528f, -2.15412f, -0.156072f, 0.274859f, 0.5f, 0, 0.626688f);
    expectRow(at(379), -37.0476f, 2.24528f, -2.15412f, 0, 0.6f, 0.4f, 0, 0.626688f);
    expectRow(at(380), -37.0476f, 2.24528f, 2.13306f, 0, 0.6f, -0.4f, 1, 0.626688f);
    // A vertex on the middle plane, at the inner end of the G's crossbar.
    expectRow(at(422), -40.7389f, -1.94142f, -0.010527f, 0.571429f, 0.428571f, 0, 0.5f, 0.386884f);
}

TEST_F(GameOverModel, FitsTheViewAtTheEndOfGameScale) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : g_->s.title.gameOverVertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    const double scale = 0.5;
    // 0.5 × (46.8364 + 45.7901) ≈ 46.31.
    const double width = scale * (double(maxX) - minX);
    EXPECT_NEAR(width, 46.0, 0.5);
    // The camera 30 units away with a field of view of 1.57 radians sees about 60 units.
    const double view = 2 * 30 * std::tan(1.57 / 2);
    EXPECT_NEAR(view, 60.0, 0.5);
    EXPECT_LT(width, view);
    EXPECT_LT(scale * (double(maxY) - minY), view);
}

}  // namespace
}  // namespace kv

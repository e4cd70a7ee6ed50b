// The six procedures that build the game-over model each fill their own run of
// whole triangles and nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "front/models.h"

namespace kv {
namespace {

// A fill procedure and the inclusive first and last vertex indices it is expected to write.
struct Part {
    void (*fill)(Game&);
    int first, last;
};

// Five runs of 501 vertices (167 triangles) and a last one from 2505 to 2591 (87 vertices, 29
// triangles) cover indices 0 to 2591, which is the 2592 that the second test requires
// gameOverVertexCount to be.
const Part parts[] = {
    {a0, 0, 500}, {a1, 501, 1001}, {a2, 1002, 1502}, {a3, 1503, 2003}, {a4, 2004, 2504}, {a5, 2505, 2591},
};

// Every vertex starts as this value, so a procedure's writes show up as vertices that no longer
// match it.
constexpr Vertex sentinel{1234.5f, -999, 77, 5, 5, 5, -3, -3};

bool same(const Vertex& a, const Vertex& b) {
    // Compares raw bytes, so a vertex counts as unchanged only when every byte is the same.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(GameOverModelParts, EachProcedureFillsExactlyItsRun) {
    auto whole = std::make_unique<Game>();
    // The complete model is the reference that each run's vertices must equal.
    makeGameOverModel(*whole);
    for (const Part& part : parts) {
        SCOPED_TRACE(part.first);
        auto g = std::make_unique<Game>();
        // Each run gets a fresh game, so nothing written by an earlier procedure can be mistaken
        // for this one's output.
        g->s.title.gameOverVertices.fill(sentinel);
        part.fill(*g);
        for (int i = 0; i < gameOverVertexCount; ++i) {
            const Vertex& v = g->s.title.gameOverVertices[static_cast<size_t>(i)];
            if (i >= part.first && i <= part.last) {
                ASSERT_FALSE(same(v, sentinel)) << "vertex " << i << " was not filled";
                ASSERT_TRUE(same(v, whole->s.title.gameOverVertices[static_cast<size_t>(i)])) << "vertex " << i;
            } else {
                ASSERT_TRUE(same(v, sentinel)) << "vertex " << i << " was touched";
            }
        }
    }
}

TEST(GameOverModelParts, RunsAreWholeTrianglesAndCoverTheModelInOrder) {
    int next = 0;
    for (size_t k = 0; k < std::size(parts); ++k) {
        EXPECT_EQ(parts[k].first, next);
        // Both ends of the run are inclusive, hence the +1.
        const int vertices = parts[k].last - parts[k].first + 1;
        EXPECT_EQ(vertices % 3, 0);
        EXPECT_EQ(vertices / 3, k < 5 ? 167 : 29);
        // Each run must start right after the previous one ends, so a gap or an overlap fails the
        // next EXPECT.
        next = parts[k].last + 1;
    }
    EXPECT_EQ(next, gameOverVertexCount);
}

TEST(GameOverModelParts, TheWholeModelLeavesNoVertexUnfilled) {
    auto g = std::make_unique<Game>();
    g->s.title.gameOverVertices.fill(sentinel);
    makeGameOverModel(*g);
    // Together with the first test, this shows that every vertex is written by exactly one
    // procedure.
    for (const Vertex& v : g->s.title.gameOverVertices) ASSERT_FALSE(same(v, sentinel));
}

}  // namespace
}  // namespace kv

#include "front/models.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace kv {
namespace {

// Position, normal (outwards from the face) and texture corner of every cube vertex.
// The face at z = -10 faces the camera when the cube has not turned yet.
constexpr std::array<Vertex, cubeVertexCount> cubeTable = {{
    {-10, 10, -10, 0, 0, -1, 0, 0},  {10, 10, -10, 0, 0, -1, 1, 0},   {-10, -10, -10, 0, 0, -1, 0, 1},
    {10, -10, -10, 0, 0, -1, 1, 1},  {-10, 10, 10, 0, 0, 1, 1, 0},    {-10, -10, 10, 0, 0, 1, 1, 1},
    {10, 10, 10, 0, 0, 1, 0, 0},     {10, -10, 10, 0, 0, 1, 0, 1},    {-10, 10, 10, 0, 1, 0, 0, 0},
    {10, 10, 10, 0, 1, 0, 1, 0},     {-10, 10, -10, 0, 1, 0, 0, 1},   {10, 10, -10, 0, 1, 0, 1, 1},
    {-10, -10, 10, 0, -1, 0, 0, 0},  {-10, -10, -10, 0, -1, 0, 0, 1}, {10, -10, 10, 0, -1, 0, 1, 0},
    {10, -10, -10, 0, -1, 0, 1, 1},  {10, 10, -10, 1, 0, 0, 0, 0},    {10, 10, 10, 1, 0, 0, 1, 0},
    {10, -10, -10, 1, 0, 0, 0, 1},   {10, -10, 10, 1, 0, 0, 1, 1},    {-10, 10, -10, -1, 0, 0, 1, 0},
    {-10, -10, -10, -1, 0, 0, 1, 1}, {-10, 10, 10, -1, 0, 0, 0, 0},   {-10, -10, 10, -1, 0, 0, 0, 1},
}};

// The words as 864 independent triangles, made by tools/modelgen from the letter
// designs there.
constexpr Vertex gameOverTable[] = {
#include "front/gameover_model_data.inc"
};
static_assert(std::size(gameOverTable) == gameOverVertexCount, "the model data holds one entry per vertex");

// Copies gameOverVertices[first..last] from the table.
void copyRun(Game& g, size_t first, size_t last) {
    std::copy(std::begin(gameOverTable) + first, std::begin(gameOverTable) + last + 1,
              g.s.title.gameOverVertices.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace

void makeCube(Game& g) {
    g.s.title.cubeVertices = cubeTable;
}

void a0(Game& g) {
    copyRun(g, 0, 500);
}
void a1(Game& g) {
    copyRun(g, 501, 1001);
}
void a2(Game& g) {
    copyRun(g, 1002, 1502);
}
void a3(Game& g) {
    copyRun(g, 1503, 2003);
}
void a4(Game& g) {
    copyRun(g, 2004, 2504);
}
void a5(Game& g) {
    copyRun(g, 2505, 2591);
}

void makeGameOverModel(Game& g) {
    a0(g);
    a1(g);
    a2(g);
    a3(g);
    a4(g);
    a5(g);
}

}  // namespace kv

#pragma once
// Triangulation of a letter face: ear clipping of the outline (holes joined to it by
// bridges), then insertion of the letter's inner points and edge flips until every
// edge that is not part of the outline is locally Delaunay.
#include <set>
#include <utility>
#include <vector>

#include "geometry.h"

namespace kv::modelgen {

// Indices into a point list, counterclockwise.
struct Triangle {
    int a = 0, b = 0, c = 0;
};

// Joins each hole to the outer loop by a bridge to a vertex it can see, giving one
// loop that visits the bridge ends twice. `outer` runs counterclockwise, each hole
// clockwise.
std::vector<int> bridgeHoles(const std::vector<Vec2>& points, const std::vector<int>& outer,
                             const std::vector<std::vector<int>>& holes);

// Cuts a simple counterclockwise loop (possibly with bridges) into triangles by
// clipping ears, always the first ear found from the start of the loop.
std::vector<Triangle> clipEars(const std::vector<Vec2>& points, std::vector<int> loop);

// Splits the triangle (or the pair of triangles, for a point on an inner edge) that
// holds each point of `inner`, in order. A point on an outline edge is an error.
void insertPoints(const std::vector<Vec2>& points, std::vector<Triangle>& triangles, const std::vector<int>& inner,
                  const std::set<std::pair<int, int>>& outlineEdges);

// Flips inner edges until none has the opposite vertex of its neighbour inside the
// circle of its triangle. Outline edges never move.
void flipToDelaunay(const std::vector<Vec2>& points, std::vector<Triangle>& triangles,
                    const std::set<std::pair<int, int>>& outlineEdges);

// The edge key used in `outlineEdges`: the smaller index first.
inline std::pair<int, int> edgeKey(int a, int b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace kv::modelgen

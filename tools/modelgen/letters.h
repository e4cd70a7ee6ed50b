#pragma once
// The letters of the words "Game Over", drawn as straight-edged outlines in model
// units (x to the right, y up; the model is centred near the origin).
#include <string>
#include <vector>

#include "geometry.h"

namespace kv::modelgen {

// One corner of an outline loop.
struct Corner {
    Vec2 p;
    // The side walls on both sides of this corner get a vertex on the middle plane
    // here, so the light along the wall bends at the letter's waist.
    bool waist = false;
    // The wall from this corner to the next gets a vertex on the middle plane halfway
    // along it: long flat walls take the light from their own middle, not only from
    // the blended corners.
    bool foldNext = false;
};

using Loop = std::vector<Corner>;

struct Letter {
    std::string name;
    // Points strictly inside the face, added to the triangulation after the outline;
    // they come first in the letter's point numbering.
    std::vector<Vec2> inner;
    // loops[0] is the outline, walked with the letter on the right (clockwise); the
    // others are the holes, also walked with the letter on the right (anticlockwise).
    std::vector<Loop> loops;
};

// G, a, m, e, O, v, e, r from left to right.
std::vector<Letter> gameOverLetters();

}  // namespace kv::modelgen

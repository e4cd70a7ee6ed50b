#pragma once
// How the title cube moves, turns and changes its picture over its 600-frame cycle.
#include <optional>
#include <string>

#include "state/game.h"

namespace kv {

// The frame of the cycle at which the cube comes back with its next picture.
inline constexpr int textureChangeFrame = 501;
inline constexpr int lastCycleFrame = 600;
// The angle the cube starts each cycle at, and the one of the first pass after a reset.
inline constexpr double cycleStartAngle = 120.0;
inline constexpr double resetAngle = 25.0;

// The picture the cube shows next, and how it changes blending: switched on with the
// first picture, off with the last (drawn opaque), unchanged with the others.
struct TitleTextureChoice {
    std::string name;
    std::optional<bool> alphaBlend;
};

// Steps textureIndex on and names the picture it selects: "texture1" at 0, "texture2"
// to "texture9" at 1 to 8, "texture10" (opaque) at 9, after which the index starts
// again from -1.
TitleTextureChoice nextTitleTexture(int& textureIndex);

// At frame 501 of the cycle: sets the cube's angle back and loads its next picture.
void changeTitleTexture(Game& g);

// One pass of the cube's turn and motion, by titleFrame, which then moves on (1 to 600
// after the first pass from 0).
void moveTitleModel(TitleState& t);

}  // namespace kv

#pragma once
// How one ball met the bricks it touched in one frame, and the single bounce decided
// from all of them.
#include <array>
#include <cstdint>

#include "platform/rect.h"

namespace kv {

// Room of the hit list; the bounce rules read its first two entries only.
inline constexpr int hitListRoom = 3;

// What one ball touched in this frame; all zero or false before its bricks are tested.
struct BrickHits {
    bool hitAny = false;
    int hitCount = 0;
    bool hitLeftFace = false, hitRightFace = false, hitBottomFace = false, hitTopFace = false;
    bool hitCorner = false;
    int32_t depthX = 0, depthY = 0;  // summed depths of side entries, of top and bottom entries
    std::array<int32_t, hitListRoom> hitListX{}, hitListY{};
    int hitListCount = 0;
    bool soundBrick = false, soundUnbreakable = false, soundReveal = false;
    int countBroken = 0, countHiddenBroken = 0, countRevealed = 0, countUnbreakable = 0;
};

// The face test: classifies the face through which a ball with rectangle `ball` and
// velocity (dx, dy) entered `brick`, adds its depth and notes the brick in the hit list.
void faceTest(BrickHits& hits, const Rect& ball, const Rect& brick, double dx, double dy);

struct BrickBounce {
    bool negateDX = false;
    bool negateDY = false;
};

// The bounce rules for one, two and three bricks. Four or more bricks in one frame
// are bounced like three: both components turn.
BrickBounce brickBounce(const BrickHits& hits);

}  // namespace kv

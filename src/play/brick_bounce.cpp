#include "play/brick_bounce.h"

#include <cstdlib>

namespace kv {
namespace {

constexpr int threeBricks = 3;
constexpr int32_t straightDepth = 1;  // a ball without sideways motion always bounces vertically

}  // namespace

void faceTest(BrickHits& hits, const Rect& ball, const Rect& brick, double dx, double dy) {
    int32_t depthA = 0;  // how far the ball is into the brick sideways
    int32_t depthB = 0;  // and vertically
    if (dx > 0) depthA = std::abs(brick.left - ball.right);
    if (dx < 0) depthA = std::abs(brick.right - ball.left);
    if (dy < 0) depthB = std::abs(brick.bottom - ball.top);
    if (dy > 0) depthB = std::abs(brick.top - ball.bottom);
    if (dx != 0 && dy != 0) {
        if (depthA < depthB) {
            hits.depthX += depthA;
            (dx > 0 ? hits.hitLeftFace : hits.hitRightFace) = true;
        } else if (depthA > depthB) {
            hits.depthY += depthB;
            (dy < 0 ? hits.hitBottomFace : hits.hitTopFace) = true;
        } else {
            hits.hitCorner = true;
        }
    }
    if (dx == 0) hits.depthY += straightDepth;
    if (hits.hitListCount < hitListRoom) {
        hits.hitListX[static_cast<size_t>(hits.hitListCount)] = brick.left;
        hits.hitListY[static_cast<size_t>(hits.hitListCount)] = brick.top;
    }
    hits.hitListCount += 1;
}

BrickBounce brickBounce(const BrickHits& h) {
    BrickBounce b;
    auto negateDX = [&b] { b.negateDX = !b.negateDX; };
    auto negateDY = [&b] { b.negateDY = !b.negateDY; };

    // Two bricks in different rows and columns, one entered from the side and one from
    // above or below: an inner corner sends the ball back.
    bool diagonalRule = false;
    if (h.hitCount == 2 && h.hitListX[0] != h.hitListX[1] && h.hitListY[0] != h.hitListY[1] &&
        (h.hitLeftFace || h.hitRightFace) && (h.hitBottomFace || h.hitTopFace)) {
        negateDX();
        negateDY();
        diagonalRule = true;
    }
    if (h.hitCount < threeBricks && !diagonalRule) {
        if (h.hitCorner && h.depthX > 0) negateDX();
        if (h.hitCorner && h.depthY > 0) negateDY();
        if (h.hitCount == 1 && h.hitCorner && h.depthX == h.depthY) {
            negateDX();
            negateDY();
        }
        if (!h.hitCorner && h.depthY > h.depthX) negateDY();
        if (!h.hitCorner && h.depthY < h.depthX) negateDX();
    }
    if (h.hitCount >= threeBricks) {
        negateDX();
        negateDY();
    }
    return b;
}

}  // namespace kv

#include "play/balls.h"

#include <cmath>

#include "play/ball_loss.h"
#include "play/ball_speed.h"

namespace kv {
namespace {

constexpr double wallNudge = 0.005;  // every wall bounce makes the ball this much faster
constexpr double wallMargin = 1;     // balls keep this far from the left, right and top edges

// A wall bounce speeds both components up a little, then holds them to maxSpeed.
void nudgeAndCut(BallState& b, size_t i) {
    b.ballDX[i] = awayFromZero(b.ballDX[i], wallNudge);
    b.ballDY[i] = awayFromZero(b.ballDY[i], wallNudge);
    b.ballDY[i] = cutTo(b.ballDY[i], b.maxSpeed);
    b.ballDX[i] = cutTo(b.ballDX[i], b.maxSpeed);
    b.ballSpeed[i] = std::abs(b.ballDY[i]);
}

// Moves a free ball; returns whether it bounced off a wall. The three walls are
// tested one after the other, so a ball in a top corner bounces twice.
bool flyBall(Game& g, size_t i) {
    BallState& b = g.s.balls;
    const double rightLimit = g.s.field.fieldWidth - b.ballWidth - wallMargin;
    bool bounced = false;
    b.ballX[i] += b.ballDX[i];
    b.ballY[i] += b.ballDY[i];
    if (b.ballX[i] > rightLimit) {
        b.ballDX[i] = -b.ballDX[i];
        bounced = true;
        nudgeAndCut(b, i);
    }
    if (b.ballX[i] < wallMargin) {
        b.ballDX[i] = -b.ballDX[i];
        bounced = true;
        nudgeAndCut(b, i);
    }
    if (b.ballY[i] < wallMargin) {
        b.ballDY[i] = -b.ballDY[i];
        bounced = true;
        nudgeAndCut(b, i);
    }
    return bounced;
}

// A ball held by the glue rides on the bat. Each held ball also takes a fraction off
// the stall counter, which the rounding loses unless one ball is held alone.
void rideBat(Game& g, size_t i) {
    BallState& b = g.s.balls;
    b.ballX[i] = g.s.bat.batX + b.stuckOffset[i];
    b.ballY[i] = g.s.bat.batRect.top - b.ballHeight;
    int32_t& idle = g.s.score.idleFrames;
    idle = roundHalfEven(idle - 1.0 / (b.ballCount + 1));
}

void keepInside(Game& g, size_t i) {
    BallState& b = g.s.balls;
    const double rightLimit = g.s.field.fieldWidth - b.ballWidth - wallMargin;
    if (b.ballX[i] < wallMargin) b.ballX[i] = wallMargin;
    if (b.ballX[i] > rightLimit) b.ballX[i] = rightLimit;
    if (b.ballY[i] < wallMargin) b.ballY[i] = wallMargin;
}

}  // namespace

Rect ballRectAt(const Game& g, int i) {
    const BallState& b = g.s.balls;
    const double x = b.ballX[static_cast<size_t>(i)];
    const double y = b.ballY[static_cast<size_t>(i)];
    return Rect{roundHalfEven(x), roundHalfEven(y), roundHalfEven(x + b.ballWidth), roundHalfEven(y + b.ballHeight)};
}

void moveBalls(Game& g) {
    BallState& b = g.s.balls;
    bool wallBounced = false;
    const int count = b.ballCount;
    for (int n = 0; n < count; ++n) {
        const auto i = static_cast<size_t>(n);
        if (!b.ballStuck[i]) {
            if (flyBall(g, i)) wallBounced = true;
        } else {
            rideBat(g, i);
        }
        keepInside(g, i);
        b.ballRect[i] = ballRectAt(g, n);
    }
    loseBalls(g);
    if (wallBounced) g.sounds->play(SoundId::rebondsurmur);
}

}  // namespace kv

/*
 * Applies the ball capsules to the parallel arrays of g.s.balls, whose slots 0 to ballCount - 1
 * are the balls in play. The splits copy the existing balls into the slots after them with
 * mirrored velocities. The speed changes scale dx by the same factor as dy, so each ball keeps its
 * direction. resize takes one size step and moves every ball so its centre stays put.
 */
#include "bonus/ball_effects.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kv {
namespace {

// Each split ends with at most 16 balls: 8 doubled, 4 quadrupled, or 1 made sixteen.
constexpr int mostBallsToDouble = 8;
constexpr int mostBallsToQuadruple = 4;
constexpr int sixteen = 16;
constexpr double speedStep = 1;

struct SizeStep {
    int from;
    int to;
    double shift;  // added to every ball's x and y so its centre stays put
};
// The shift is half the size change: from 10 to 15 gives (10 - 15) / 2 = -2.5.
constexpr SizeStep biggerSteps[] = {{10, 15, -2.5}, {15, 18, -1.5}};
constexpr SizeStep smallerSteps[] = {{15, 10, 2.5}, {18, 15, 1.5}};

size_t at(int i) {
    return static_cast<size_t>(i);
}

// Ball `to` takes the place and speed of ball `from` and the velocity (dx, dy).
void copyBall(BallState& b, int from, int to, double dx, double dy) {
    b.ballX[at(to)] = b.ballX[at(from)];
    b.ballY[at(to)] = b.ballY[at(from)];
    b.ballSpeed[at(to)] = b.ballSpeed[at(from)];
    b.ballDX[at(to)] = dx;
    b.ballDY[at(to)] = dy;
}

// Scales ball i's velocity so that its vertical speed becomes `speed`, keeping its sign.
void setVerticalSpeed(BallState& b, int i, double speed) {
    const double now = std::abs(b.ballDY[at(i)]);
    // The caller must skip balls with no vertical speed. Example: dx 3, dy -4, speed 2 gives
    // factor 0.5, dx 1.5, dy -2.
    const double factor = speed / now;
    b.ballDX[at(i)] *= factor;
    b.ballDY[at(i)] = b.ballDY[at(i)] < 0 ? -speed : speed;
    b.ballSpeed[at(i)] = std::abs(b.ballDY[at(i)]);
}

void resize(Game& g, const SizeStep* steps, size_t count) {
    BallState& b = g.s.balls;
    for (size_t k = 0; k < count; ++k) {
        if (b.ballWidth != steps[k].from) continue;
        b.ballWidth = b.ballHeight = steps[k].to;
        for (int i = 0; i < b.ballCount; ++i) {
            b.ballX[at(i)] += steps[k].shift;
            b.ballY[at(i)] += steps[k].shift;
        }
        // Stops after the first matching step, so a width of 10 grows to 15 and not on to 18; a
        // width matching no step is left unchanged.
        return;
    }
}

}  // namespace

void doubleBalls(Game& g) {
    BallState& b = g.s.balls;
    const int n = b.ballCount;
    if (n < 1 || n > mostBallsToDouble) return;
    b.ballCount = 2 * n;
    // With n = 3, balls 3, 4 and 5 mirror balls 0, 1 and 2.
    for (int j = 0; j < n; ++j) copyBall(b, j, n + j, -b.ballDX[at(j)], -b.ballDY[at(j)]);
}

void quadrupleBalls(Game& g) {
    BallState& b = g.s.balls;
    const int n = b.ballCount;
    if (n < 1 || n > mostBallsToQuadruple) return;
    b.ballCount = 4 * n;
    // The original keeps its velocity and the three copies take the other three sign combinations.
    if (n == 1) {
        const double dx = b.ballDX[0], dy = b.ballDY[0];
        copyBall(b, 0, 1, dx, -dy);
        copyBall(b, 0, 2, -dx, -dy);
        copyBall(b, 0, 3, -dx, dy);
        return;
    }
    for (int j = 0; j < n; ++j) {
        const double dx = b.ballDX[at(j)], dy = b.ballDY[at(j)];
        // Each ball j fills three slots starting at n + 3j: with n = 2, ball 0 fills 2 to 4 and
        // ball 1 fills 5 to 7.
        copyBall(b, j, n + 3 * j, -dx, -dy);
        copyBall(b, j, n + 3 * j + 1, -dx, dy);
        copyBall(b, j, n + 3 * j + 2, dx, -dy);
    }
}

bool sixteenBalls(Game& g) {
    BallState& b = g.s.balls;
    if (b.ballCount != 1) return false;
    b.ballCount = sixteen;
    // All sixteen share one position and one velocity.
    for (int i = 1; i < sixteen; ++i) copyBall(b, 0, i, b.ballDX[0], b.ballDY[0]);
    return true;
}

void releaseAllBalls(Game& g) {
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        b.ballStuck[at(i)] = false;
        b.stuckOffset[at(i)] = 0;
    }
    g.s.bat.glueActive = false;
}

void allBallsToSpeed(Game& g, double speed) {
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        if (b.ballDY[at(i)] == 0) continue;
        setVerticalSpeed(b, i, speed);
    }
}

void allBallsFaster(Game& g) {
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        const double now = std::abs(b.ballDY[at(i)]);
        // Skipped when one step would pass maxSpeed: with a maximum of 10, a speed of 9.5 is left
        // as it is.
        if (now == 0 || now > b.maxSpeed - speedStep) continue;
        b.ballDX[at(i)] *= (now + speedStep) / now;
        const double next = std::min(now + speedStep, b.maxSpeed);
        b.ballDY[at(i)] = b.ballDY[at(i)] < 0 ? -next : next;
        b.ballSpeed[at(i)] = next;
    }
}

void allBallsSlower(Game& g) {
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        const double now = std::abs(b.ballDY[at(i)]);
        // The same rule at the bottom: one step must not take the ball below minSpeed.
        if (now == 0 || now < b.minSpeed + speedStep) continue;
        b.ballDX[at(i)] *= (now - speedStep) / now;
        const double next = std::max(now - speedStep, b.minSpeed);
        b.ballDY[at(i)] = b.ballDY[at(i)] < 0 ? -next : next;
        b.ballSpeed[at(i)] = next;
    }
}

void ballsBigger(Game& g) {
    resize(g, biggerSteps, std::size(biggerSteps));
}
void ballsSmaller(Game& g) {
    resize(g, smallerSteps, std::size(smallerSteps));
}

}  // namespace kv

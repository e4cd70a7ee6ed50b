#include "play/bat.h"

#include <cmath>

#include "play/shots.h"

namespace kv {
namespace {

constexpr int leftButton = 0;
constexpr double mouseScale = 2;         // bat pixels per unit of mouse motion
constexpr double launchDriftDivisor = 10;  // the launch drifts right by a tenth of its speed

bool leftDown(const Game& g) { return g.mouseState.buttons[leftButton] != 0; }

void buildBatRect(Game& g) {
    BatState& bat = g.s.bat;
    const FieldState& f = g.s.field;
    const int top = f.fieldHeight - f.batLift;
    bat.batRect = Rect{roundHalfEven(bat.batX), top, roundHalfEven(bat.batX + bat.batWidth), top + f.batHeight};
}

void followMouse(Game& g) {
    BatState& bat = g.s.bat;
    bat.batX += mouseScale * g.mouseState.x;
    const double rightLimit = g.s.field.fieldWidth - bat.batWidth;
    if (bat.batX <= 0) bat.batX = 0;
    if (bat.batX >= rightLimit) bat.batX = rightLimit;
}

// Every held ball flies on with the velocity its bat bounce gave it.
void releaseGlue(Game& g) {
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        b.stuckOffset[static_cast<size_t>(i)] = 0;
        b.ballStuck[static_cast<size_t>(i)] = false;
    }
    g.s.bat.glueTimer = 0;
}

// The balls sit on the bat, a little right of its centre.
void keepBallsOnBat(Game& g) {
    BallState& b = g.s.balls;
    const BatState& bat = g.s.bat;
    g.s.score.idleFrames = 0;
    for (int i = 0; i < b.ballCount; ++i) {
        b.ballX[static_cast<size_t>(i)] = bat.batRect.left + bat.batWidth / 2.0 - b.ballWidth / 3.0;
        b.ballY[static_cast<size_t>(i)] = bat.batRect.top - b.ballHeight;
    }
}

void launchBalls(Game& g) {
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        const auto n = static_cast<size_t>(i);
        b.ballDY[n] = -b.minSpeed;
        b.ballSpeed[n] = std::abs(b.ballDY[n]);
        b.ballDX[n] = b.ballSpeed[n] / launchDriftDivisor;
    }
    b.ballLaunched = true;
    g.s.bat.fireLatch = false;
}

}  // namespace

void moveBat(Game& g) {
    BatState& bat = g.s.bat;
    buildBatRect(g);
    readMouse(g);
    followMouse(g);
    if (!leftDown(g)) bat.fireLatch = true;
    bat.glueTimer += 1;

    // The click that lets the balls go keeps the latch, so it can fire as well.
    if (bat.glueActive && (bat.glueTimer == glueTimeout || (bat.fireLatch && leftDown(g)))) releaseGlue(g);

    fireVolley(g);  // a gun fires a pair on a click with the latch set

    if (g.s.balls.ballLaunched) return;
    keepBallsOnBat(g);
    if (!bat.fireLatch) return;
    if (bat.glueTimer == glueTimeout) {
        bat.glueTimer = 0;
    } else if (!leftDown(g)) {
        return;
    }
    launchBalls(g);
}

}  // namespace kv

#include "play/bat_bounce.h"

#include <array>
#include <cmath>

namespace kv {
namespace {

// Bounds of the zones in per cent of the contact range, left to right. The outer zones
// are half as wide as the others.
constexpr std::array<double, 21> zoneBounds{2.5,  7.5,  12.5, 17.5, 22.5, 27.5, 32.5, 37.5, 42.5, 47.5, 52.5,
                                            57.5, 62.5, 67.5, 72.5, 77.5, 82.5, 87.5, 92.5, 97.5, 100};
constexpr size_t centreZoneIndex = 10;
constexpr int leftmostK = -11;
constexpr double zoneSpeedDivisor = 10;  // k tenths of the speed
constexpr double perCent = 100;

// The centre zone sends the ball left, straight up or right, one time in three each.
constexpr float centreRollRange = 30;
constexpr float centreLeftUpTo = 10;
constexpr float centreStraightUpTo = 20;

constexpr double batDamping = 0.01;
constexpr int wallMargin = 1;

int centreK(Game& g) {
    g.random.reseedFromClock();
    float& roll = g.s.balls.bounceRoll;
    roll = centreRollRange * g.random.next();
    if (roll <= centreLeftUpTo) return -1;
    if (roll <= centreStraightUpTo) return 0;
    return 1;
}

// Positive values lose `step`; then negative values gain it.
double damp(double v) {
    if (v > 0) v -= batDamping;
    if (v < 0) v += batDamping;
    return v;
}

void setZoneVelocity(Game& g, size_t i) {
    BallState& b = g.s.balls;
    const float contactRange = static_cast<float>(b.ballWidth + g.s.bat.batWidth);
    const double contactX = b.ballX[i] + b.ballWidth - g.s.bat.batX;
    const ContactZone zone = contactZone(contactX, contactRange);
    if (zone.kind == ContactZone::Kind::Beyond) return;
    const int k = zone.kind == ContactZone::Kind::Centre ? centreK(g) : zone.k;
    b.ballDX[i] = k * b.ballSpeed[i] / zoneSpeedDivisor;
}

// A ball from above goes back up (and sticks under the glue); one that came in from
// the side or from below is put under the bat and goes on falling.
void setVertical(Game& g, size_t i) {
    BallState& b = g.s.balls;
    BatState& bat = g.s.bat;
    const Rect& batRect = bat.batRect;
    if (batRect.top < b.ballRect[i].top) {
        b.ballDY[i] = b.ballSpeed[i];
        b.ballY[i] = batRect.top + g.s.field.batHeight;
        return;
    }
    b.ballDY[i] = -b.ballSpeed[i];
    b.ballY[i] = batRect.top - b.ballHeight;
    if (bat.glueActive) {
        b.ballStuck[i] = true;
        b.stuckOffset[i] = b.ballX[i] - bat.batX;
        bat.glueTimer = 0;
        bat.fireLatch = false;
    }
}

// A bat that pushes a ball against a side wall: the ball is kept off the wall and sent
// away from it. Tested on the rectangle the ball step built.
void wallCorrections(Game& g, size_t i) {
    BallState& b = g.s.balls;
    const Rect& r = b.ballRect[i];
    const int fieldWidth = g.s.field.fieldWidth;
    if (r.left < wallMargin) {
        b.ballX[i] = wallMargin;
        if (b.ballDX[i] < 0) b.ballDX[i] = -b.ballDX[i];
    }
    if (r.left + b.ballWidth >= fieldWidth - wallMargin) {
        if (!b.ballStuck[i]) b.ballX[i] = fieldWidth - b.ballWidth - wallMargin;
        if (b.ballDX[i] > 0) b.ballDX[i] = -b.ballDX[i];
        if (!b.ballStuck[i]) g.sounds->play(SoundId::rebondsurmur);
    }
}

}  // namespace

ContactZone contactZone(double contactX, float contactRange) {
    for (size_t z = 0; z < zoneBounds.size(); ++z) {
        const double bound = static_cast<double>(contactRange) * zoneBounds[z] / perCent;
        if (!(contactX < bound)) continue;
        if (z == centreZoneIndex) return ContactZone{ContactZone::Kind::Centre, 0};
        // Left of the centre the zones give -11 .. -2, right of it +2 .. +11.
        const int k = leftmostK + static_cast<int>(z) + (z > centreZoneIndex ? 2 : 0);
        return ContactZone{ContactZone::Kind::Fixed, k};
    }
    return ContactZone{};
}

void batBounce(Game& g) {
    BallState& b = g.s.balls;
    for (int n = 0; n < b.ballCount; ++n) {
        const auto i = static_cast<size_t>(n);
        if (!intersects(b.ballRect[i], g.s.bat.batRect)) continue;
        setZoneVelocity(g, i);
        g.sounds->play(SoundId::rebondsurraquette);
        setVertical(g, i);
        wallCorrections(g, i);
        b.ballDX[i] = damp(b.ballDX[i]);
        b.ballDY[i] = damp(b.ballDY[i]);
        if (std::abs(b.ballDY[i]) < b.minSpeed) b.ballDY[i] = std::copysign(b.minSpeed, b.ballDY[i]);
        b.ballSpeed[i] = std::abs(b.ballDY[i]);
    }
}

}  // namespace kv

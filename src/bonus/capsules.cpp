#include "bonus/capsules.h"

#include <cmath>

#include "bonus/capsule_kinds.h"
#include "bonus/effects.h"

namespace kv {
namespace {

constexpr int fallPerFrame = 3;
constexpr int framesPerImage = 3;
constexpr int capsuleImages = 10;
constexpr int biggestBall = 18;
constexpr int smallestBall = 10;
constexpr int shortestBat = 60;
constexpr int longestBat = 120;
constexpr int mostLivesForLife = 15;  // a Life capsule drops only below this
constexpr int ballx2Limit = 9;        // Ballx2 drops only below this many balls

bool isFalling(const Game& g, CapsuleKind kind) {
    return g.s.capsules.capsules[static_cast<size_t>(kind)].falling;
}

// Vertical speed of ball 0, which alone decides the speed capsules.
double leadSpeed(const Game& g) {
    return std::abs(g.s.balls.ballDY[0]);
}

bool conditionHolds(const Game& g, CapsuleKind kind) {
    const GameState& s = g.s;
    const int balls = s.balls.ballCount;
    const double minSpeed = s.balls.minSpeed;
    const double maxSpeed = s.balls.maxSpeed;
    switch (kind) {
        case Bonusgun: return !s.shots.gunActive;
        case Ballx2: return balls < ballx2Limit && !isFalling(g, X) && !isFalling(g, Boa);
        case GunPlus: return !s.shots.gunPlusActive && s.shots.gunActive;
        case Rainbonus: return !s.effects.rainActive && !s.effects.hiddenShown;
        case X: return (balls == 1 || balls == 4) && !isFalling(g, Ballx2) && !isFalling(g, Boa);
        case Boa: return balls == 1 && !isFalling(g, Ballx2) && !isFalling(g, X);
        case Slow: return !s.effects.slowTaken && leadSpeed(g) >= minSpeed + 1;
        case Goa: return !s.effects.fastTaken && leadSpeed(g) <= maxSpeed - 1;
        case Big: return s.balls.ballWidth < biggestBall && !isFalling(g, Small);
        case Small: return s.balls.ballWidth > smallestBall && !isFalling(g, Big);
        case Short: return s.bat.batWidth > shortestBat;
        case Long: return s.bat.batWidth < longestBat;
        case Life: return s.score.lives < mostLivesForLife;
        case Mega: return !s.effects.megaActive;
        case Mphp: return leadSpeed(g) <= maxSpeed - 1;
        case Mphm: return leadSpeed(g) >= minSpeed + 1;
        case Glue:
        case Kills:
        case Ptsp:
        case Ptsm:
        case Wind:
        case Next:
        case Wall: return true;
    }
    return false;
}

// Where a falling capsule is drawn this frame.
Rect capsuleRectAt(const Game& g, const CapsuleSlot& slot) {
    const int32_t left = roundHalfEven(slot.x);
    const int32_t top = roundHalfEven(slot.y + slot.fall);
    return Rect{left, top, left + g.s.field.capsuleWidth, top + g.s.field.capsuleHeight};
}

}  // namespace

bool dropAllowed(const Game& g, CapsuleKind kind) {
    return !isFalling(g, kind) && conditionHolds(g, kind);
}

void releaseByRoll(Game& g, float roll) {
    CapsuleState& c = g.s.capsules;
    c.bonusRoll = roll;
    for (const RollWindow& w : rollWindows) {
        if (!(static_cast<float>(w.low) < roll && roll < static_cast<float>(w.high))) continue;
        if (!dropAllowed(g, w.kind)) return;  // the windows are disjoint: no other kind is tried
        CapsuleSlot& slot = c.capsules[static_cast<size_t>(w.kind)];
        slot.falling = true;
        slot.x = c.dropX;
        slot.y = c.dropY;
        // The catch test of the next frame runs before the capsule is drawn: it must see
        // the capsule where it was released, not where the slot's last one was drawn.
        slot.rect = capsuleRectAt(g, slot);
        return;
    }
}

void hasardeuxbonus(Game& g) {
    const float range = static_cast<float>(rollBase + rollPerBall * g.s.balls.ballCount);
    releaseByRoll(g, g.random.next() * range);
}

void drawCapsule(Game& g, CapsuleKind kind) {
    CapsuleSlot& slot = g.s.capsules.capsules[static_cast<size_t>(kind)];
    if (!slot.falling) return;
    const FieldState& f = g.s.field;
    slot.rect = capsuleRectAt(g, slot);
    const int32_t left = slot.rect.left;
    const int32_t top = slot.rect.top;
    if (g.display) {
        const Surface& image = g.sprites.capsuleFrames[static_cast<size_t>(kind)][static_cast<size_t>(slot.image)];
        g.display->backBuffer().blit(left, top, image);
    }
    // The rain capsule's frame counter is the rain's own counter.
    int& tick = kind == Rainbonus ? g.s.effects.rainTimer : slot.tick;
    tick += 1;
    if (tick == framesPerImage) {
        tick = 0;
        slot.image += 1;
    }
    if (slot.image == capsuleImages) slot.image = 0;
    slot.fall += fallPerFrame;
    if (slot.y + slot.fall > f.fieldHeight) {
        slot.falling = false;
        slot.fall = 0;
    }
}

void drawCapsules(Game& g) {
    for (CapsuleKind kind : capsuleDrawOrder) {
        drawCapsule(g, kind);
        if (kind == Wall) thunderStep(g);           // the flash lies between the Wall and Wind capsules
        if (kind == Rainbonus) hiddenShownStep(g);  // between the Rainbonus and X capsules
    }
}

}  // namespace kv

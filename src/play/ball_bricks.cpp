/*
 * Tests each ball in turn against every brick list, gathering everything it touched this frame
 * into one BrickHits record. Ordinary bricks break at once, unbreakable ones only bounce unless
 * the mega ball runs, and hidden ones are revealed by a first hit and broken by a later one. Only
 * after all lists are walked does the ball get its single capsule attempt, bounce, sounds, points
 * and speed-up, all driven by that record.
 */
#include "play/ball_bricks.h"

#include <cmath>

#include "bonus/capsules.h"
#include "levels/brick_lists.h"
#include "play/ball_speed.h"

namespace kv {
namespace {

// Points per event, summed in addPoints: two ordinary bricks broken plus one hidden brick revealed
// give 10 * 2 + 2 = 22.
constexpr int32_t brickPoints = 10;
constexpr int32_t hiddenBrickPoints = 8;
constexpr int32_t revealPoints = 2;
constexpr int32_t megaUnbreakablePoints = 10;
// Applied once per ball per frame with any hit, not once per brick.
constexpr double brickSpeedUp = 0.01;

BrickList& listOf(Game& g, BrickKind kind) { return g.s.bricks.bricks[static_cast<size_t>(kind)]; }

// The first live entry from `from` on that the ball overlaps and `wanted` accepts, or -1.
template <typename Wanted>
int firstTouched(Game& g, BrickKind kind, const Rect& ball, int from, Wanted wanted) {
    const BrickList& list = listOf(g, kind);
    // `last` is the index of the final live entry, so the bound is inclusive.
    for (int e = from; e <= list.last; ++e)
        if (intersects(list.rect[static_cast<size_t>(e)], ball) && wanted(e)) return e;
    return -1;
}

void touch(Game& g, int i, const Rect& brick, BrickHits& hits) {
    const BallState& b = g.s.balls;
    const auto n = static_cast<size_t>(i);
    hits.hitCount += 1;
    hits.hitAny = true;
    // faceTest notes this brick in hits; bounceBall later reads all such notes through brickBounce
    // to pick one bounce.
    faceTest(hits, b.ballRect[n], brick, b.ballDX[n], b.ballDY[n]);
}

void markDrop(Game& g, const Rect& brick) {
    // Overwritten by each broken brick, so the capsule attempt uses the top left corner of the
    // last one broken. Unbreakable hits and reveals leave it unchanged.
    g.s.capsules.dropX = brick.left;
    g.s.capsules.dropY = brick.top;
}

// An ordinary brick touched is broken; the walk starts again on the shortened list.
void testOrdinary(Game& g, int i, BrickKind kind, BrickHits& hits) {
    const Rect ball = g.s.balls.ballRect[static_cast<size_t>(i)];
    auto any = [](int) { return true; };
    // Restarts at entry 0 after each removal because removeBrick shortens the list. Ends when no
    // live entry overlaps the ball.
    for (int e = firstTouched(g, kind, ball, 0, any); e >= 0; e = firstTouched(g, kind, ball, 0, any)) {
        const Rect brick = listOf(g, kind).rect[static_cast<size_t>(e)];
        hits.soundBrick = true;
        hits.countBroken += 1;
        markDrop(g, brick);
        touch(g, i, brick, hits);
        removeBrick(g, kind, e);
    }
}

// An unbreakable brick only bounces the ball, unless the mega ball is running.
void testUnbreakable(Game& g, int i, BrickHits& hits) {
    const Rect ball = g.s.balls.ballRect[static_cast<size_t>(i)];
    auto any = [](int) { return true; };
    int e = firstTouched(g, Incassable, ball, 0, any);
    while (e >= 0) {
        const Rect brick = listOf(g, Incassable).rect[static_cast<size_t>(e)];
        touch(g, i, brick, hits);
        hits.soundUnbreakable = true;
        hits.countUnbreakable += 1;
        if (g.s.effects.megaActive) {
            // With the mega ball the brick goes and the walk restarts; otherwise it carries on
            // past e, so each unbreakable brick counts once per frame.
            removeBrick(g, Incassable, e);
            e = firstTouched(g, Incassable, ball, 0, any);
        } else {
            e = firstTouched(g, Incassable, ball, e + 1, any);
        }
    }
}

// Hidden bricks: those already hit (or all, while they are shown) are broken first;
// then each one hit for the first time is revealed and stays until the next hit.
void testHidden(Game& g, int i, BrickHits& hits) {
    const Rect ball = g.s.balls.ballRect[static_cast<size_t>(i)];
    auto& marks = g.s.bricks.hiddenHit;
    auto breakable = [&](int e) { return g.s.effects.hiddenShown || marks[static_cast<size_t>(e)]; };
    // Breaking comes before revealing, so a brick revealed in this frame is not also broken in the
    // same frame. While hiddenShown holds, this pass takes every touched brick and the next pass
    // finds none.
    for (int e = firstTouched(g, Cachee, ball, 0, breakable); e >= 0; e = firstTouched(g, Cachee, ball, 0, breakable)) {
        const Rect brick = listOf(g, Cachee).rect[static_cast<size_t>(e)];
        markDrop(g, brick);
        touch(g, i, brick, hits);
        removeBrick(g, Cachee, e);
        hits.soundBrick = true;
        hits.countHiddenBroken += 1;
    }
    auto unrevealed = [&](int e) { return !marks[static_cast<size_t>(e)]; };
    // Nothing is removed here, so the walk can go on from e + 1.
    for (int e = firstTouched(g, Cachee, ball, 0, unrevealed); e >= 0;
         e = firstTouched(g, Cachee, ball, e + 1, unrevealed)) {
        touch(g, i, listOf(g, Cachee).rect[static_cast<size_t>(e)], hits);
        hits.countRevealed += 1;
        hits.soundReveal = true;
        marks[static_cast<size_t>(e)] = true;
    }
}

void playHitSounds(Game& g, const BrickHits& hits) {
    if (hits.soundUnbreakable) g.sounds->play(SoundId::rebondsurbrique);
    if (hits.soundBrick) {
        g.sounds->play(SoundId::rebondsurbriquenormal);
        // Only breaks and reveals reset the stall counter; unbreakable hits do not.
        g.s.score.idleFrames = 0;
    }
    if (hits.soundReveal) {
        g.sounds->play(SoundId::rebondinvisible);
        g.s.score.idleFrames = 0;
    }
}

void addPoints(Game& g, const BrickHits& hits) {
    int32_t& score = g.s.score.score;
    score += brickPoints * hits.countBroken + hiddenBrickPoints * hits.countHiddenBroken +
             revealPoints * hits.countRevealed;
    // Unbreakable hits score only while the mega ball runs, the only time they break.
    if (g.s.effects.megaActive) score += megaUnbreakablePoints * hits.countUnbreakable;
}

void bounceBall(Game& g, int i, const BrickHits& hits) {
    BallState& b = g.s.balls;
    const auto n = static_cast<size_t>(i);
    const BrickBounce turn = brickBounce(hits);
    if (turn.negateDX) b.ballDX[n] = -b.ballDX[n];
    if (turn.negateDY) b.ballDY[n] = -b.ballDY[n];
}

// Every brick hit makes the ball a little faster, up to maxSpeed.
void speedUp(Game& g, int i) {
    BallState& b = g.s.balls;
    const auto n = static_cast<size_t>(i);
    b.ballDX[n] = awayFromZero(b.ballDX[n], brickSpeedUp);
    b.ballDY[n] = awayFromZero(b.ballDY[n], brickSpeedUp);
    // Cut after the increase: with maxSpeed 5, a velocity of -4.995 becomes -5.005 and then -5.
    // ballSpeed follows the vertical part only.
    b.ballDY[n] = cutTo(b.ballDY[n], b.maxSpeed);
    b.ballDX[n] = cutTo(b.ballDX[n], b.maxSpeed);
    b.ballSpeed[n] = std::abs(b.ballDY[n]);
}

}  // namespace

void testKind(Game& g, int i, BrickKind kind, BrickHits& hits) {
    if (kind == Incassable)
        testUnbreakable(g, i, hits);
    else if (kind == Cachee)
        testHidden(g, i, hits);
    else
        testOrdinary(g, i, kind, hits);
}

bool capsuleAttemptDue(const Game& g, const BrickHits& hits) {
    // A falling Bonusgun capsule blocks every attempt, whatever was broken.
    return !g.s.capsules.capsules[Bonusgun].falling && (hits.countBroken > 0 || hits.countHiddenBroken > 0);
}

void ballBricks(Game& g) {
    for (int i = 0; i < g.s.balls.ballCount; ++i) {
        BrickHits hits;
        // hits accumulates across all kinds, from Brique1 up to brickKindCount.
        for (int kind = Brique1; kind < brickKindCount; ++kind) testKind(g, i, static_cast<BrickKind>(kind), hits);
        // A ball that touched nothing keeps its velocity, with no sound or points.
        if (!hits.hitAny) continue;
        if (capsuleAttemptDue(g, hits)) hasardeuxbonus(g);  // one drop attempt at (dropX, dropY)
        bounceBall(g, i, hits);
        playHitSounds(g, hits);
        addPoints(g, hits);
        speedUp(g, i);
    }
}

}  // namespace kv

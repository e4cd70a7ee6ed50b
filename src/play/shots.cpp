/*
 * Fires, moves and resolves the bat's shots. Shots come in pairs: shots 2v and 2v+1 belong to
 * volley slot v. fireVolley fills the next slot from the two ends of the bat. moveShots draws each
 * busy volley, raises it by its speed and rebuilds the shot rectangles. shotBricks then tests
 * those rectangles against each brick kind and against the unrevealed hidden bricks, and gathers
 * one ShotHits that decides the sounds, the points and a capsule attempt. A plain shot stops at
 * its first hit; while gun+ is active, shots fly on and can break unbreakable bricks.
 */
#include "play/shots.h"

#include "bonus/capsules.h"
#include "levels/brick_lists.h"

namespace kv {
namespace {

constexpr int leftButton = 0;
constexpr int shotWidth = 5;
constexpr int shotHeight = 9;
constexpr double shotFlightSpeed = 5;
constexpr int32_t pointsPerShotHit = 1;

size_t at(int i) {
    return static_cast<size_t>(i);
}

BrickList& listOf(Game& g, BrickKind kind) {
    return g.s.bricks.bricks[at(kind)];
}

// Positions are rounded half to even: 12.5 becomes 12, 13.5 becomes 14.
Rect shotRectAt(double x, double top) {
    const int32_t left = roundHalfEven(x);
    const int32_t y = roundHalfEven(top);
    return Rect{left, y, left + shotWidth, y + shotHeight};
}

// A plain shot that hits something is gone; a gun+ shot flies on.
void stopShot(Game& g, int s) {
    ShotState& sh = g.s.shots;
    if (sh.gunPlusActive) return;
    Rect& r = sh.shotRect[at(s)];
    // The shot's rectangle collapses to zero height and its motion stops. Its volley is freed only
    // later, by endIdleVolleys, once both of its shots are dead.
    r.bottom = r.top;
    sh.shotRise[at(s)] = 0;
    sh.shotSpeed[at(s)] = 0;
    sh.shotAlive[at(s)] = false;
}

struct Pair {
    int entry = -1;
    int shot = -1;
};

// The first (brick, shot) pair in list order, then shot order, that touches and that
// `wanted` accepts for the entry.
template <typename Wanted>
Pair firstPair(Game& g, BrickKind kind, int from, Wanted wanted) {
    const BrickList& list = listOf(g, kind);
    const ShotState& sh = g.s.shots;
    // Every caller passes 0, so the search always starts at the head of the list.
    for (int e = from; e <= list.last; ++e) {
        if (!wanted(e)) continue;
        for (int s = 0; s < shotSlots; ++s)
            if (intersects(list.rect[at(e)], sh.shotRect[at(s)])) return Pair{e, s};
    }
    return Pair{};
}

void markDrop(Game& g, const Rect& brick) {
    g.s.capsules.dropX = brick.left;
    g.s.capsules.dropY = brick.top;
}

// Ordinary and hidden bricks: each pair found breaks the brick, and the walk starts
// again on the shortened list.
template <typename Wanted>
void breakTouched(Game& g, BrickKind kind, ShotHits& hits, Wanted wanted) {
    // Each search starts again from entry 0 because removeBrick changes the list. The loop ends
    // because every pair found removes a brick, even under gun+, where the shot itself keeps
    // flying.
    for (Pair p = firstPair(g, kind, 0, wanted); p.entry >= 0; p = firstPair(g, kind, 0, wanted)) {
        markDrop(g, listOf(g, kind).rect[at(p.entry)]);
        hits.soundBrick = true;
        hits.shotPoints += pointsPerShotHit;
        hits.shotHit = true;
        removeBrick(g, kind, p.entry);
        stopShot(g, p.shot);
    }
}

// Unbreakable bricks stop plain shots and stay; gun+ shots break them.
void hitUnbreakable(Game& g, ShotHits& hits) {
    const ShotState& sh = g.s.shots;
    int e = 0;
    // `last` is read again on each pass because a removal shortens the list.
    while (e <= listOf(g, Incassable).last) {
        bool removed = false;
        for (int s = 0; s < shotSlots; ++s) {
            if (!intersects(listOf(g, Incassable).rect[at(e)], sh.shotRect[at(s)])) continue;
            hits.soundUnbreakable = true;
            hits.shotHit = true;
            if (!sh.gunPlusActive) {
                // A plain shot is stopped and the brick stays; the other shots are still tested
                // against the same brick.
                stopShot(g, s);
                continue;
            }
            hits.shotPoints += pointsPerShotHit;
            markDrop(g, listOf(g, Incassable).rect[at(e)]);
            removeBrick(g, Incassable, e);
            removed = true;
            break;
        }
        // After a removal the walk restarts at entry 0: removing entry 2 of 5 leaves 4 entries,
        // walked again from the head.
        e = removed ? 0 : e + 1;
    }
}

bool leftDown(const Game& g) {
    return g.mouseState.buttons[leftButton] != 0;
}

void endIdleVolleys(ShotState& sh) {
    for (int v = 0; v < volleySlots; ++v)
        if (!sh.shotAlive[at(2 * v)] && !sh.shotAlive[at(2 * v + 1)]) sh.volleyBusy[at(v)] = false;
}

void playShotSounds(Game& g, const ShotHits& hits) {
    // Under gun+ one sound plays for any hit, whatever flags were set.
    if (g.s.shots.gunPlusActive) {
        if (g.sounds) g.sounds->play(SoundId::rebondsurbriquenormal);
        g.s.score.idleFrames = 0;
        return;
    }
    if (hits.soundUnbreakable && g.sounds) g.sounds->play(SoundId::rebondsurbrique);
    if (hits.soundBrick) {
        if (g.sounds) g.sounds->play(SoundId::rebondsurbriquenormal);
        g.s.score.idleFrames = 0;
    }
    if (hits.soundReveal) {
        if (g.sounds) g.sounds->play(SoundId::rebondinvisible);
        g.s.score.idleFrames = 0;
    }
}

}  // namespace

void fireVolley(Game& g) {
    ShotState& sh = g.s.shots;
    BatState& bat = g.s.bat;
    const int v = sh.nextVolley;
    // Nothing fires while a gun is pending or while this slot's volley is still in flight.
    if (sh.gunPending || sh.gunPlusPending || sh.volleyBusy[at(v)]) return;
    // Gun+ fires only while its single pair is ready; after that, only the plain gun can fire.
    if (!sh.gunActive && !(sh.gunPlusReady && sh.gunPlusActive)) return;
    if (!leftDown(g) || !bat.fireLatch) return;
    if (sh.gunPlusReady) {
        // This is the one gun+ pair.
        sh.gunPlusReady = false;
        sh.gunPlusSpent = true;
    }
    sh.volleyLeftX[at(v)] = bat.batRect.left;
    // The right shot starts one shot width inside the bat's right end: for a bat from 100 to 180,
    // the shots start at 100 and 175.
    sh.volleyRightX[at(v)] = bat.batRect.right - shotWidth;
    sh.volleyY[at(v)] = bat.batRect.top;
    sh.volleyBusy[at(v)] = true;
    for (int s : {2 * v, 2 * v + 1}) {
        sh.shotAlive[at(s)] = true;
        sh.shotRise[at(s)] = 0;
        sh.shotSpeed[at(s)] = shotFlightSpeed;
    }
    // Slots are used in turn and wrap to 0 after the last one.
    sh.nextVolley = v + 1 == volleySlots ? 0 : v + 1;
    // Clearing the latch means one setting of it fires one volley, even while the button is held.
    bat.fireLatch = false;
    if (g.sounds) g.sounds->play(SoundId::tirson);
}

void moveShots(Game& g) {
    ShotState& sh = g.s.shots;
    for (int v = 0; v < volleySlots; ++v) {
        if (!sh.volleyBusy[at(v)]) continue;
        const size_t left = at(2 * v), right = at(2 * v + 1);
        // The rise goes negative as the shots climb. From y 500 at speed 5, three frames give a
        // rise of -15, so the shot is at 485.
        const double y = sh.volleyY[at(v)];
        // Without a display the shots are not drawn but still move.
        if (g.display) {
            Surface& back = g.display->backBuffer();
            if (sh.shotAlive[left])
                back.blit(roundHalfEven(sh.volleyLeftX[at(v)]), roundHalfEven(y + sh.shotRise[left]),
                          g.sprites.shotSprite);
            if (sh.shotAlive[right])
                back.blit(roundHalfEven(sh.volleyRightX[at(v)]), roundHalfEven(y + sh.shotRise[right]),
                          g.sprites.shotSprite);
        }
        sh.shotRise[left] -= sh.shotSpeed[left];
        sh.shotRise[right] -= sh.shotSpeed[right];
        // The whole volley ends as soon as either shot goes above the top. Ending a gun+ volley
        // also switches back to the plain gun.
        if (y + sh.shotRise[left] < 0 || y + sh.shotRise[right] < 0) {
            if (sh.gunPlusActive) {
                sh.gunPlusActive = false;
                sh.gunActive = true;
            }
            sh.volleyBusy[at(v)] = false;
            sh.shotSpeed[left] = sh.shotSpeed[right] = 0;
            sh.shotRise[left] = sh.shotRise[right] = 0;
            g.s.bat.fireLatch = false;
        }
        sh.shotRect[left] = shotRectAt(sh.volleyLeftX[at(v)], y + sh.shotRise[left]);
        sh.shotRect[right] = shotRectAt(sh.volleyRightX[at(v)], y + sh.shotRise[right]);
    }
}

void shotTestKind(Game& g, BrickKind kind, ShotHits& hits) {
    if (kind == Incassable) {
        hitUnbreakable(g, hits);
    } else if (kind == Cachee) {
        const auto& marks = g.s.bricks.hiddenHit;
        // A hidden brick can be broken only while it is shown, either because it was hit before or
        // because the hidden-shown effect is on.
        breakTouched(g, Cachee, hits, [&](int e) { return g.s.effects.hiddenShown || marks[at(e)]; });
    } else {
        breakTouched(g, kind, hits, [](int) { return true; });
    }
}

void shotReveal(Game& g, ShotHits& hits) {
    auto& marks = g.s.bricks.hiddenHit;
    const BrickList& list = listOf(g, Cachee);
    const ShotState& sh = g.s.shots;
    for (int e = 0; e <= list.last; ++e) {
        for (int s = 0; s < shotSlots; ++s) {
            // Bricks already marked are skipped, so each hidden brick is revealed once, even when
            // two shots touch it. It is not broken in this frame, because the breaking passes ran
            // earlier.
            if (marks[at(e)] || !intersects(list.rect[at(e)], sh.shotRect[at(s)])) continue;
            hits.shotHit = true;
            hits.shotPoints += pointsPerShotHit;
            hits.soundReveal = true;
            stopShot(g, s);
            marks[at(e)] = true;
        }
    }
}

void shotBricks(Game& g) {
    ShotHits hits;
    // One ShotHits gathers the results of every kind, from Brique1 to the last.
    for (int kind = Brique1; kind < brickKindCount; ++kind) shotTestKind(g, static_cast<BrickKind>(kind), hits);
    shotReveal(g, hits);
    // If nothing was hit, there is no capsule attempt, no sound and no points.
    if (!hits.shotHit) return;
    ShotState& sh = g.s.shots;
    // Under gun+, volleys are not freed here; they end only at the top, in moveShots.
    if (!sh.gunPlusActive) endIdleVolleys(sh);
    // Without gun+, only breaking an ordinary or hidden brick gives a capsule attempt; revealing a
    // brick or hitting an unbreakable one does not.
    if (sh.gunPlusActive || hits.soundBrick) hasardeuxbonus(g);
    playShotSounds(g, hits);
    g.s.score.score += hits.shotPoints;
}

}  // namespace kv

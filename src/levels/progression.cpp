/*
 * Decides each frame whether the level in play is cleared and, later in the same frame, moves on
 * from it. The two steps share levelCleared, which levelCompletionTest sets to -1 and nextlevel
 * resets to 0. They also share levelDone and levelPassed, both indexed by level number.
 */
#include "levels/progression.h"

#include "levels/box_wipe.h"
#include "levels/brick_lists.h"
#include "levels/layout_data.h"
#include "levels/layouts.h"
#include "state/win.h"

namespace kv {
namespace {

constexpr int levelChangePoints = 100;
constexpr int gameWonPoints = 1000;
constexpr int clearedMark = -1;

void markLevelCleared(Game& g) {
    ScoreState& sc = g.s.score;
    sc.levelDone[static_cast<size_t>(sc.level)] = true;
    sc.levelCleared = clearedMark;
}

}  // namespace

bool levelCompletionTest(Game& g) {
    ScoreState& sc = g.s.score;
    const EffectState& e = g.s.effects;
    const bool breakablesGone = colouredKindsEmpty(g) && kindEmpty(g, Cachee);

    // The unbreakable bricks never stand in the way, except under the mega ball.
    if (!e.megaActive && breakablesGone) markLevelCleared(g);
    if ((g.s.shots.gunPlusActive || e.megaActive) && breakablesGone && kindEmpty(g, Incassable)) markLevelCleared(g);
    if (sc.skipLevel) markLevelCleared(g);

    // levelDone is indexed by level number, so this is the last level's flag.
    if (sc.levelDone[levelCount]) {
        sc.score += gameWonPoints;
        g.s.flow.running = false;
        return true;
    }

    // Only hidden bricks left: show them all, every frame, until the last one goes.
    if (colouredKindsEmpty(g) && !kindEmpty(g, Cachee)) g.s.effects.hiddenShown = true;
    return false;
}

void nextlevel(Game& g) {
    ScoreState& sc = g.s.score;
    if (sc.levelCleared != clearedMark) return;
    // Each level that is done but not yet passed is moved on from once: finishing level k lays out
    // level k+1, and levelPassed[k] keeps a later frame from doing it again.
    for (int k = 1; k < levelCount; ++k) {
        const auto ki = static_cast<size_t>(k);
        if (sc.levelPassed[ki] || !sc.levelDone[ki]) continue;
        changerlevel(g);
        sc.levelPassed[ki] = true;
        sc.score += levelChangePoints;
        win(g);
        layLevel(g, k + 1);
        clearHiddenMarks(g);
    }
    sc.levelCleared = 0;
}

}  // namespace kv

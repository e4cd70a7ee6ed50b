#pragma once
// When a level is cleared, the move to the next one, and the end of the game after
// the last level.
#include "state/game.h"

namespace kv {

// The level-clear tests of the frame step, run every frame that is not paused, after
// the shots and before the balls are tested against the bricks:
//  - the coloured and hidden kinds are all empty and the mega ball is off, or
//  - gun+ or the mega ball is on and every kind, unbreakable included, is empty, or
//  - skipLevel is set;
// any of these marks the level cleared (levelDone[level] true, levelCleared -1).
// When levelDone[12] is set the game is won: +1000, running false, and the function
// returns true: the frame step must end at once (no further step, no flip). Otherwise,
// when only hidden bricks are left, hiddenShown is set; returns false.
bool levelCompletionTest(Game& g);

// Run once per frame near the end of the frame step. When the level has been found
// cleared (levelCleared -1), moves on from it: box wipe, levelPassed, +100, the effect
// reset, the next level's layout with its music, its hidden marks cleared. Then
// levelCleared is 0 again. Level 12 is never moved on from: the completion test ends
// the game instead.
void nextlevel(Game& g);

}  // namespace kv

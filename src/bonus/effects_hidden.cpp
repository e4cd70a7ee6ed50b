/*
 * Counts the frames the hidden bricks stay shown and clears hiddenShown, which also blocks
 * Rainbonus drops, at frame 500.
 */
#include "bonus/effects.h"

namespace kv {
namespace {
constexpr int hiddenShownFrames = 500;
}  // namespace

void hiddenShownStep(Game& g) {
    EffectState& e = g.s.effects;
    if (!e.hiddenShown) return;
    e.hiddenShownTimer += 1;
    if (e.hiddenShownTimer == hiddenShownFrames) {
        e.hiddenShownTimer = 0;
        e.hiddenShown = false;
    }
}

}  // namespace kv

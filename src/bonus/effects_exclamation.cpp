/*
 * Draws the exclamation sprite above the bat while excShown is set. It steps through its ten
 * images one per frame and hides after 425 frames.
 */
#include "bonus/effects.h"

namespace kv {
namespace {
constexpr int excHalfWidth = 15;  // the 30 x 40 sprite, centred above the bat
constexpr int excHeight = 40;
constexpr int excImages = 10;
constexpr int excFrames = 425;
}  // namespace

void exclamationStep(Game& g) {
    EffectState& e = g.s.effects;
    if (!e.excShown) return;
    const BatState& bat = g.s.bat;
    // The sprite is centred on the bat: a 60-pixel bat at left 100 gives 100 + 30 - 15 = 115.
    const int x = bat.batRect.left + bat.batWidth / 2 - excHalfWidth;
    const int y = bat.batRect.top - excHeight;
    if (g.display) g.display->backBuffer().blit(x, y, g.sprites.excFrames[static_cast<size_t>(e.excImage)]);
    e.excImage += 1;
    if (e.excImage == excImages) e.excImage = 0;
    e.excTimer += 1;
    if (e.excTimer == excFrames) {
        e.excImage = 0;
        e.excTimer = 0;
        e.excShown = false;
    }
}

}  // namespace kv

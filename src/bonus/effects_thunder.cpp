/*
 * Covers the screen with thunder images while thunderActive is set: one image per frame and ten
 * images a cycle. After ten cycles (100 frames) the flash ends with both counters back at 0.
 */
#include "bonus/effects.h"
#include "bonus/effects_grid.h"

namespace kv {
namespace {
constexpr int thunderImages = 10;
constexpr int thunderCycleCount = 10;  // ten cycles of ten images: 100 frames
}  // namespace

void thunderStep(Game& g) {
    EffectState& e = g.s.effects;
    if (!e.thunderActive) return;
    if (g.display) drawOverGrid(g.display->backBuffer(), g.sprites.thunderFrames[static_cast<size_t>(e.thunderImage)]);
    e.thunderImage += 1;
    if (e.thunderImage == thunderImages) {
        e.thunderCycles += 1;
        e.thunderImage = 0;
    }
    if (e.thunderCycles == thunderCycleCount) {
        e.thunderCycles = 0;
        e.thunderImage = 0;
        e.thunderActive = false;
    }
}

}  // namespace kv

#include "bonus/effects.h"
#include "bonus/effects_grid.h"

namespace kv {
namespace {

constexpr int rainImages = 10;
constexpr int rainFrames = 450;
constexpr int fadeStep = 100;     // the sound is lowered at 100, 200, 300 and 400
constexpr int fadeLast = 400;
constexpr int fadePerStep = 200;  // hundredths of a decibel: -2, -4, -6, -8 dB

}  // namespace

void rainStep(Game& g) {
    EffectState& e = g.s.effects;
    if (!e.rainActive) return;
    // rainTimer is also the Rainbonus capsule's animation tick, so the rain goes on from
    // the 0, 1 or 2 it held when the capsule was caught.
    if (g.display) drawOverGrid(g.display->backBuffer(), g.sprites.rainFrames[static_cast<size_t>(e.rainImage)]);
    e.rainImage += 1;
    if (e.rainImage == rainImages) e.rainImage = 0;
    e.rainTimer += 1;
    if (e.rainTimer > 0 && e.rainTimer <= fadeLast && e.rainTimer % fadeStep == 0 && g.sounds)
        g.sounds->setVolume(SoundId::rain, -fadePerStep * (e.rainTimer / fadeStep));
    if (e.rainTimer == rainFrames) {
        e.rainTimer = 0;
        if (g.sounds) g.sounds->stop(SoundId::rain);
        e.rainActive = false;
    }
}

}  // namespace kv

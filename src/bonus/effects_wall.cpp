#include <cstdint>

#include "bonus/effects.h"
#include "levels/brick_lists.h"

namespace kv {
namespace {
constexpr int framesPerBrick = 85;
}  // namespace

void wallStep(Game& g) {
    EffectState& e = g.s.effects;
    if (kindEmpty(g, Incassable)) e.wallDissolve = false;
    if (!e.wallDissolve) return;
    e.wallDissolveTick = static_cast<uint8_t>(e.wallDissolveTick + 1);  // an 8-bit counter
    if (e.wallDissolveTick == framesPerBrick) {
        e.wallDissolveTick = 0;
        if (g.sounds) g.sounds->play(SoundId::bip);
        removeTopBrick(g, Incassable);  // the last brick of the list goes, for drawing and collisions
    }
}

}  // namespace kv

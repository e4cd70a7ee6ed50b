#include "bonus/stall_rescue.h"

namespace kv {
namespace {

constexpr int capsuleHalfWidth = 20;

// Starts the thunder flash and gives the counter a fresh start.
void thunder(Game& g) {
    g.s.score.idleFrames = 0;
    g.s.effects.thunderActive = true;
    if (g.sounds) g.sounds->play(SoundId::thunder);
}

// Sends the capsule of `kind` from the top centre; its fall, image and tick go on.
void dropFromTopCentre(Game& g, CapsuleKind kind) {
    CapsuleSlot& c = g.s.capsules.capsules[static_cast<size_t>(kind)];
    c.falling = true;
    c.x = g.s.field.fieldWidth / 2 - capsuleHalfWidth;
    c.y = 0;
}

}  // namespace

void stallRescue(Game& g) {
    int32_t& idle = g.s.score.idleFrames;
    idle += 1;
    if (idle < stallFrames) return;
    EffectState& e = g.s.effects;
    e.stallStage += 1;
    switch (e.stallStage) {
    case 1:
        e.megaActive = true;
        break;
    case 2:
        dropFromTopCentre(g, Wall);
        break;
    default:  // the third stage; the next rescue starts the cycle again
        dropFromTopCentre(g, Next);
        e.stallStage = 0;
        break;
    }
    thunder(g);
}

}  // namespace kv

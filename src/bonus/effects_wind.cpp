/*
 * While the wind lasts, windStep counts its 651 frames, sways the capsule slots each frame and
 * stops the wind sound at the end.
 */
#include <cmath>

#include "bonus/effects.h"

namespace kv {
namespace {
constexpr int windFrames = 651;
constexpr double swayReach = 10;  // pixels per frame at sin(image) = 1
constexpr int capsuleWidth = 40;
}  // namespace

void windSway(Game& g) {
    const double rightmost = g.s.field.fieldWidth - capsuleWidth;
    for (CapsuleSlot& c : g.s.capsules.capsules) {
        // Image 2 moves a capsule about +9.1 pixels and image 4 about -7.6, so it drifts back and
        // forth as it animates.
        c.x += swayReach * std::sin(static_cast<double>(c.image));  // the image index, taken in radians
        if (c.x < 0) c.x = 0;
        if (c.x > rightmost) c.x = rightmost;
    }
}

void windStep(Game& g) {
    EffectState& e = g.s.effects;
    if (!e.windActive) return;
    e.windTimer += 1;
    windSway(g);
    if (e.windTimer == windFrames) {
        e.windActive = false;
        if (g.sounds) g.sounds->stop(SoundId::wind);
    }
}

}  // namespace kv

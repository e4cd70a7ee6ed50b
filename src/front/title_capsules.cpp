/*
 * Gives each title capsule a random place and speed, draws it with the shared image index and
 * bounces it off the bounds. scatterTitleCapsules runs from Init3D, and each title pass draws and
 * then moves the capsules, all kept in per-kind arrays of TitleState.
 */
#include "front/title_capsules.h"

#include <cmath>

namespace kv {

TitleCapsuleStart scatterCapsule(const std::function<float()>& nextRandom) {
    TitleCapsuleStart c;
    do {
        c.x = titleCapsuleMaxX * nextRandom();
        c.y = titleCapsuleMaxY * nextRandom();
        c.dx = titleCapsuleMaxSpeed * nextRandom();
        // Only dy is rounded, so a small draw gives dy 0: 0.09 gives 0.45, which rounds to 0.
        c.dy = static_cast<int16_t>(std::nearbyint(titleCapsuleMaxSpeed * nextRandom()));
    } while (c.dx == 0 && c.dy == 0);
    return c;
}

void scatterTitleCapsules(Game& g) {
    TitleState& t = g.s.title;
    const std::function<float()> draw = [&g] { return g.random.next(); };
    for (size_t k = 0; k < titleCapsuleKinds.size(); ++k) {
        const TitleCapsuleStart c = scatterCapsule(draw);
        t.titleCapsuleX[k] = c.x;
        t.titleCapsuleY[k] = c.y;
        t.titleCapsuleDX[k] = c.dx;
        t.titleCapsuleDY[k] = c.dy;
    }
}

void drawTitleCapsules(Game& g) {
    const TitleState& t = g.s.title;
    Surface& back = g.display->backBuffer();
    for (size_t k = 0; k < titleCapsuleKinds.size(); ++k) {
        const Frames10& frames = g.sprites.capsuleFrames[static_cast<size_t>(titleCapsuleKinds[k])];
        // titleImage runs from 0 to 9 as the title loop steps it, choosing one of the ten frames
        // of each kind.
        const Surface& frame = frames[static_cast<size_t>(t.titleImage)];
        back.blit(static_cast<int>(std::nearbyint(t.titleCapsuleX[k])),
                  static_cast<int>(std::nearbyint(t.titleCapsuleY[k])), frame, true);
    }
}

void moveTitleCapsules(TitleState& t) {
    for (size_t k = 0; k < titleCapsuleKinds.size(); ++k) {
        // The edge is checked before the move, so a capsule can pass a bound by up to one step: x
        // 983 with dx 3 goes to 986, and the next pass turns it back to 983.
        if (t.titleCapsuleX[k] >= titleCapsuleMaxX) t.titleCapsuleDX[k] = -t.titleCapsuleDX[k];
        if (t.titleCapsuleX[k] <= 0) t.titleCapsuleDX[k] = -t.titleCapsuleDX[k];
        if (t.titleCapsuleY[k] >= titleCapsuleMaxY) t.titleCapsuleDY[k] = static_cast<int16_t>(-t.titleCapsuleDY[k]);
        if (t.titleCapsuleY[k] <= 0) t.titleCapsuleDY[k] = static_cast<int16_t>(-t.titleCapsuleDY[k]);
        t.titleCapsuleX[k] += t.titleCapsuleDX[k];
        t.titleCapsuleY[k] += static_cast<float>(t.titleCapsuleDY[k]);
    }
}

}  // namespace kv

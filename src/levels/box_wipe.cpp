/*
 * Draws boxWipeRect(step) for steps 0 to 53, with one flip after each, filling and outlining in
 * black.
 */
#include "levels/box_wipe.h"

namespace kv {
namespace {
constexpr int centreX = 512;
constexpr int centreY = 384;
constexpr int growthPerStep = 10;
constexpr double heightPerWidth = 0.75;
constexpr Pixel wipeColour = 0;  // black fill and black outline
}  // namespace

Rect boxWipeRect(int step) {
    const int s = step * growthPerStep;
    const double half = heightPerWidth * s;
    // For step 3: s = 30 and half = 22.5, so the top rounds 361.5 to 362 and the bottom rounds
    // 406.5 to 406.
    return Rect{centreX - s, roundHalfEven(centreY - half), centreX + s, roundHalfEven(centreY + half)};
}

void changerlevel(Game& g) {
    for (int step = 0; step < boxWipeSteps; ++step) {
        g.display->backBuffer().box(boxWipeRect(step), wipeColour, wipeColour);
        flipDisplay(g);
    }
}

}  // namespace kv

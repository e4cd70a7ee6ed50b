/*
 * Changes the bat's width in 10-pixel steps between 60 and 120 and switches the glue. A width
 * change moves the bat so its centre stays put and scales each held ball's offset.
 */
#include "bonus/bat_effects.h"

namespace kv {
namespace {

constexpr int widthStep = 10;
constexpr int shortestBat = 60;
constexpr int longestBat = 120;

void changeWidth(Game& g, int step) {
    BatState& bat = g.s.bat;
    const int oldWidth = bat.batWidth;
    const int newWidth = oldWidth + step;
    bat.batWidth = newWidth;
    // Half the step each side: growing by 10 moves the left edge 5 pixels left.
    bat.batX -= step / 2.0;
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        const auto n = static_cast<size_t>(i);
        // Example: an offset of 30 on a width of 90 becomes 30 * 100 / 90, about 33.3, at 100.
        if (b.ballStuck[n]) b.stuckOffset[n] *= static_cast<double>(newWidth) / oldWidth;
    }
}

}  // namespace

void batLonger(Game& g) {
    if (g.s.bat.batWidth < longestBat) changeWidth(g, widthStep);
}

void batShorter(Game& g) {
    if (g.s.bat.batWidth > shortestBat) changeWidth(g, -widthStep);
}

void toggleGlue(Game& g) {
    BatState& bat = g.s.bat;
    if (!bat.glueActive) {
        bat.glueActive = true;
        return;
    }
    // Switching off lets go of every ball still held.
    bat.glueActive = false;
    BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        b.ballStuck[static_cast<size_t>(i)] = false;
        b.stuckOffset[static_cast<size_t>(i)] = 0;
    }
}

}  // namespace kv

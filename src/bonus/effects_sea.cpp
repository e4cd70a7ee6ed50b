/*
 * Tiles the current sea image sixteen times along the bottom edge every frame. It moves to the
 * next of its eight images every five frames.
 */
#include "bonus/effects.h"

namespace kv {
namespace {
constexpr int seaWidth = 64;
constexpr int seaHeight = 16;
constexpr int seaCopies = 16;       // x = 0, 64, ..., 960
constexpr int framesPerImage = 5;
constexpr int lastSeaImage = 7;
}  // namespace

void seaStep(Game& g) {
    EffectState& e = g.s.effects;
    if (g.display) {
        const Surface& image = g.sprites.seaFrames[static_cast<size_t>(e.seaImage)];
        const int top = g.s.field.fieldHeight - seaHeight;
        for (int i = 0; i < seaCopies; ++i) g.display->backBuffer().blit(i * seaWidth, top, image);
    }
    e.seaTick += 1;
    if (e.seaTick == framesPerImage) {
        e.seaTick = 0;
        e.seaImage += 1;
    }
    // The wrap sits outside the tick test, so the image index is back at 0 before the next draw
    // uses it.
    if (e.seaImage > lastSeaImage) e.seaImage = 0;
}

}  // namespace kv

#pragma once
// Frames of play drawn from the brick layer (state/brick_layer.h): the frame starts as a
// copy of the background with the bricks on it, the balls, shots and bat are drawn over
// that, and the bricks are then drawn again only over what those covered. Bricks are
// keyed on black, so the picture comes out exactly as one drawn from the background up
// with the bricks last.
#include "state/game.h"

namespace kv {

// Starts a frame of play in `back`: the layer, made again first if the background, the
// brick pictures or the bricks shown have changed. A back buffer of another size than
// the background gets the background alone, and all the bricks at the end.
void copyBrickLayer(Game& g, Surface& back);

// Draws the bricks over everything drawn on `back` since `copyBrickLayer`, so they are
// above it. The bricks must not have changed in between.
void finishBrickLayer(Game& g, Surface& back);

}  // namespace kv

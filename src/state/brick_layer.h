#pragma once
// The background with every brick drawn over it, kept from frame to frame. The bricks
// change a few times a second at most, while a frame of play draws them all: frames
// start from this picture instead, and draw the bricks again only where something was
// drawn under them (play/brick_layer.h has the drawing).
#include <array>
#include <vector>

#include "assets/kinds.h"
#include "platform/surface.h"
#include "state/game_state.h"

namespace kv {

struct BrickLayer {
    Surface picture;
    // What `picture` shows: set when it is drawn, compared before every use.
    struct Source {
        Surface::Lineage background;
        std::array<Surface::Lineage, brickKindCount> sprites{};
        BrickState bricks;
        bool hiddenShown = false;
    };
    bool made = false;
    Source source;
    // The back buffer's drawn-on parts, gathered before drawing over them.
    std::vector<Rect> scratch;
};

}  // namespace kv

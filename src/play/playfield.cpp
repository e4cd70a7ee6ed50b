#include "play/playfield.h"

namespace kv {

void drawPlayfield(Game& g) {
    Surface& back = g.display->backBuffer();
    back.blit(0, 0, g.sprites.background, false);
    // Bricks: kinds in order, each list from its first entry; a hidden brick only once
    // hit or while all hidden bricks are shown.
    const BrickState& b = g.s.bricks;
    for (int kind = 0; kind < brickKindCount; ++kind) {
        const BrickList& list = b.bricks[static_cast<size_t>(kind)];
        for (int i = 0; i <= list.last; ++i) {
            if (kind == Cachee && !g.s.effects.hiddenShown && !b.hiddenHit[static_cast<size_t>(i)]) continue;
            const Rect& r = list.rect[static_cast<size_t>(i)];
            back.blit(r.left, r.top, g.sprites.brickSprite[static_cast<size_t>(kind)]);
        }
    }
}

}  // namespace kv

/*
 * Keeps a cached picture of the background with every shown brick drawn on it, so a frame of play
 * starts with one full copy instead of drawing each brick again. copyBrickLayer rebuilds that
 * picture only when showsNow finds that what it was built from (background and brick sprites,
 * brick rectangles, hidden marks, the hidden-shown flag) differs from the game's current state,
 * and then copies it into the back buffer. finishBrickLayer follows in the same frame and draws
 * bricks again only over the back buffer's damaged runs, or over the whole buffer when that buffer
 * was not copied from the layer or is damaged everywhere.
 */
#include "play/brick_layer.h"

#include <algorithm>

namespace kv {
namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// Hidden bricks show once hit, or all of them while the hidden-shown effect lasts.
bool shown(const Game& g, BrickKind kind, int i) {
    return kind != Cachee || g.s.effects.hiddenShown || g.s.bricks.hiddenHit[at(i)];
}

// The bricks in the order a frame draws them (coloured kinds, unbreakable, hidden), only
// their parts inside `clip`.
void drawBricks(const Game& g, Surface& onto, const Rect& clip) {
    // Kinds are drawn in enum order, so a brick of a later kind is drawn after one of an earlier
    // kind.
    for (int k = 0; k < brickKindCount; ++k) {
        const auto kind = static_cast<BrickKind>(k);
        const BrickList& list = g.s.bricks.bricks[at(k)];
        const Surface& sprite = g.sprites.brickSprite[at(k)];
        for (int i = 0; i <= list.last; ++i) {
            if (!shown(g, kind, i)) continue;
            const Rect& r = list.rect[at(i)];
            // The drawn size comes from the sprite, not from the stored rectangle. The source
            // rectangle is the clipped part moved into sprite coordinates: for a brick at (100,40)
            // whose visible part starts at (104,40), the sprite is read from x 4.
            const Rect drawn{r.left, r.top, r.left + sprite.width(), r.top + sprite.height()};
            const Rect part = intersection(drawn, clip);
            if (part.empty()) continue;
            onto.blit(part.left, part.top, sprite,
                      Rect{part.left - r.left, part.top - r.top, part.right - r.left, part.bottom - r.top});
        }
    }
}

bool sameBricks(const BrickState& a, const BrickState& b) {
    for (size_t k = 0; k < a.bricks.size(); ++k) {
        const BrickList& x = a.bricks[k];
        const BrickList& y = b.bricks[k];
        // Only entries 0..last are live; anything past `last` is never compared.
        if (x.last != y.last || !std::equal(x.rect.begin(), x.rect.begin() + (x.last + 1), y.rect.begin()))
            return false;
    }
    // This uses a's hidden count alone, which is safe because the loop above has already required
    // both counts to be equal.
    const int hidden = a.bricks[at(Cachee)].last + 1;
    return std::equal(a.hiddenHit.begin(), a.hiddenHit.begin() + hidden, b.hiddenHit.begin());
}

BrickLayer::Source sourceNow(const Game& g) {
    BrickLayer::Source now;
    // This records what the picture is being built from; showsNow later compares each of these
    // values with the game's current ones.
    now.background = g.sprites.background.asBase();
    for (size_t k = 0; k < now.sprites.size(); ++k) now.sprites[k] = g.sprites.brickSprite[k].asBase();
    now.bricks = g.s.bricks;
    now.hiddenShown = g.s.effects.hiddenShown;
    return now;
}

bool showsNow(const BrickLayer& layer, const Game& g) {
    // A layer that has never been built cannot be reused.
    if (!layer.made) return false;
    const BrickLayer::Source& s = layer.source;
    if (s.background != g.sprites.background.asBase() || s.hiddenShown != g.s.effects.hiddenShown) return false;
    for (size_t k = 0; k < s.sprites.size(); ++k)
        if (s.sprites[k] != g.sprites.brickSprite[k].asBase()) return false;
    return sameBricks(s.bricks, g.s.bricks);
}

}  // namespace

void copyBrickLayer(Game& g, Surface& back) {
    const Surface& background = g.sprites.background;
    if (back.width() != background.width() || back.height() != background.height()) {
        back.blit(0, 0, background, false);
        return;
    }
    BrickLayer& layer = g.brickLayer;
    if (!showsNow(layer, g)) {
        // The surface is reallocated only when its size differs from the background's, so a
        // rebuild at the same size reuses it.
        if (layer.picture.width() != background.width() || layer.picture.height() != background.height())
            layer.picture = Surface(background.width(), background.height());
        layer.picture.blit(0, 0, background, false);
        drawBricks(g, layer.picture, layer.picture.bounds());
        // The source is recorded after drawing, so the next showsNow compares against exactly what
        // the picture holds.
        layer.source = sourceNow(g);
        layer.made = true;
    }
    back.blit(0, 0, layer.picture, false);
}

void finishBrickLayer(Game& g, Surface& back) {
    const BrickLayer& layer = g.brickLayer;
    // If the back buffer is damaged everywhere, one full draw takes the place of a walk over its
    // runs.
    if (!layer.made || back.lineage() != layer.picture.asBase() || back.damage().all()) {
        // Not started from the layer (or drawn on all over): the bricks go over everything.
        drawBricks(g, back, back.bounds());
        return;
    }
    // Elsewhere the back buffer still shows the layer, bricks included.
    std::vector<Rect>& runs = g.brickLayer.scratch;
    runs.clear();
    back.damage().forEachRun(back.width(), back.height(), [&](const Rect& r) { runs.push_back(r); });
    for (const Rect& r : runs) drawBricks(g, back, r);
}

}  // namespace kv

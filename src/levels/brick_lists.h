#pragma once
// The brick lists of the level in play: one packed list per kind, entries 0..last
// live. Lists only shrink during a level; a removal moves the later entries down so
// the order the layout wrote is kept.
#include "assets/kinds.h"
#include "state/game.h"

namespace kv {

// Removes entry `i` of `kind`'s list: entries i+1..last move down one place (for the
// hidden kind their hiddenHit marks move with them), then last decreases by 1.
// Throws std::out_of_range when i is not a live entry.
void removeBrick(Game& g, BrickKind kind, int i);

// Drops the top entry of `kind`'s list by lowering last; nothing is written. Does
// nothing when the list is already empty.
void removeTopBrick(Game& g, BrickKind kind);

// The kind has no brick left (last is -1).
bool kindEmpty(const Game& g, BrickKind kind);

// Brique1 to Brique8 are all empty.
bool colouredKindsEmpty(const Game& g);

// Sets hiddenHit to false for every live hidden brick (0..last of Cachee), after a
// level has been laid out.
void clearHiddenMarks(Game& g);

}  // namespace kv

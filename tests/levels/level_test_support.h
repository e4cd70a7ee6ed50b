#pragma once
// Shared helpers of the level tests: a game on the heap (the state is large) and
// quick ways to fill brick lists.
#include <initializer_list>
#include <memory>

#include "state/game.h"

namespace kv::test {

inline std::unique_ptr<Game> makeGame() {
    return std::make_unique<Game>();
}

inline Rect brickAt(int32_t left, int32_t top) {
    return Rect{left, top, left + 40, top + 20};
}

// Makes every list empty.
inline void emptyAllKinds(Game& g) {
    for (BrickList& list : g.s.bricks.bricks) list.last = -1;
}

// Gives `kind` `n` live bricks in a row at y 100 (distinct lefts 0, 40, 80 ...).
inline void fillKind(Game& g, BrickKind kind, int n) {
    BrickList& list = g.s.bricks.bricks[static_cast<size_t>(kind)];
    for (int i = 0; i < n; ++i) list.rect[static_cast<size_t>(i)] = brickAt(40 * i, 100);
    list.last = n - 1;
}

}  // namespace kv::test

/*
 * Shrinks and tests the per-kind brick lists. In each list, last indexes the top live entry, and
 * the hidden kind's parallel hiddenHit marks are shifted along with its rectangles, so each mark
 * stays with its brick.
 */
#include "levels/brick_lists.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kv {

void removeBrick(Game& g, BrickKind kind, int i) {
    BrickList& list = g.s.bricks.bricks[static_cast<size_t>(kind)];
    if (i < 0 || i > list.last) {
        throw std::out_of_range("no brick " + std::to_string(i) + " in the " +
                                std::string(brickKindNames[static_cast<size_t>(kind)]) + " list");
    }
    // Example: with last 4 and i 1, entries 2..4 move to 1..3 and last becomes 3. When i equals
    // last the copied range is empty and only last drops.
    const auto from = static_cast<ptrdiff_t>(i) + 1;
    const auto to = static_cast<ptrdiff_t>(list.last) + 1;
    std::copy(list.rect.begin() + from, list.rect.begin() + to, list.rect.begin() + from - 1);
    if (kind == Cachee) {
        auto& marks = g.s.bricks.hiddenHit;
        std::copy(marks.begin() + from, marks.begin() + to, marks.begin() + from - 1);
    }
    --list.last;
}

void removeTopBrick(Game& g, BrickKind kind) {
    BrickList& list = g.s.bricks.bricks[static_cast<size_t>(kind)];
    if (list.last >= 0) --list.last;
}

bool kindEmpty(const Game& g, BrickKind kind) {
    return g.s.bricks.bricks[static_cast<size_t>(kind)].last < 0;
}

bool colouredKindsEmpty(const Game& g) {
    for (BrickKind kind : {Brique1, Brique2, Brique3, Brique4, Brique5, Brique6, Brique7, Brique8})
        if (!kindEmpty(g, kind)) return false;
    return true;
}

void clearHiddenMarks(Game& g) {
    const int last = g.s.bricks.bricks[Cachee].last;
    auto& marks = g.s.bricks.hiddenHit;
    // With last -1 the range is empty and nothing changes.
    std::fill(marks.begin(), marks.begin() + (static_cast<ptrdiff_t>(last) + 1), false);
}

}  // namespace kv

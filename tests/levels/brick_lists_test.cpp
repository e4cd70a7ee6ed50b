/*
 * Tests the operations on a game's per-kind brick lists. Each BrickList keeps rectangles in rect,
 * with last as the index of the top live entry, -1 when the kind is empty. removeBrick closes the
 * gap by shifting later entries down and lowering last, and for Cachee moves the hiddenHit marks
 * along with their bricks. removeTopBrick only lowers last, and kindEmpty and colouredKindsEmpty
 * read last. clearHiddenMarks resets the marks of live Cachee entries. fiveBricks and liveLefts
 * build and read lists by distinct left edges, so order can be checked.
 */
#include "levels/brick_lists.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "level_test_support.h"

namespace kv {
namespace {

using test::brickAt;

// Five bricks with distinct lefts: 10, 20, 30, 40, 50.
void fiveBricks(Game& g, BrickKind kind) {
    BrickList& list = g.s.bricks.bricks[kind];
    // The five lefts differ so liveLefts reveals the order, and last = 4 makes all five live.
    for (int i = 0; i < 5; ++i) list.rect[static_cast<size_t>(i)] = brickAt(10 * (i + 1), 7);
    list.last = 4;
}

std::vector<int32_t> liveLefts(const Game& g, BrickKind kind) {
    const BrickList& list = g.s.bricks.bricks[kind];
    std::vector<int32_t> lefts;
    // Only indices 0 to last are read; rectangles above last are not live.
    for (int i = 0; i <= list.last; ++i) lefts.push_back(list.rect[static_cast<size_t>(i)].left);
    return lefts;
}

struct RemoveCase {
    const char* name;
    int index;
    std::vector<int32_t> leftsAfter;
};

class RemoveBrick : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveBrick, ShiftsLaterEntriesDownAndLowersLast) {
    const RemoveCase& c = GetParam();
    auto g = test::makeGame();
    fiveBricks(*g, Brique3);
    removeBrick(*g, Brique3, c.index);
    // Whichever index goes, last drops from 4 to 3.
    EXPECT_EQ(g->s.bricks.bricks[Brique3].last, 3);
    EXPECT_EQ(liveLefts(*g, Brique3), c.leftsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveBrick,
                         ::testing::Values(RemoveCase{"first", 0, {20, 30, 40, 50}},
                                           RemoveCase{"middle", 2, {10, 20, 40, 50}},
                                           RemoveCase{"last", 4, {10, 20, 30, 40}}),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST(RemoveBrick, RemovingTheLastEntryWritesNothing) {
    auto g = test::makeGame();
    fiveBricks(*g, Brique1);
    // Nothing sits above index 4 to shift, so the array is unchanged and the old rectangle stays
    // in slot 4, above last.
    const auto before = g->s.bricks.bricks[Brique1].rect;
    removeBrick(*g, Brique1, 4);
    EXPECT_EQ(g->s.bricks.bricks[Brique1].rect, before);
    EXPECT_EQ(g->s.bricks.bricks[Brique1].last, 3);
}

TEST(RemoveBrick, RemovingTheOnlyEntryEmptiesTheKind) {
    auto g = test::makeGame();
    // One entry gives last 0; removing it sets last to -1, which kindEmpty reports as empty.
    test::fillKind(*g, Brique8, 1);
    removeBrick(*g, Brique8, 0);
    EXPECT_EQ(g->s.bricks.bricks[Brique8].last, -1);
    EXPECT_TRUE(kindEmpty(*g, Brique8));
}

TEST(RemoveBrick, LeavesOtherKindsAlone) {
    auto g = test::makeGame();
    fiveBricks(*g, Brique2);
    fiveBricks(*g, Brique4);
    // hiddenHit belongs only to Cachee, so removing a Brique2 entry must not shift it.
    g->s.bricks.hiddenHit[1] = true;
    removeBrick(*g, Brique2, 0);
    EXPECT_EQ(liveLefts(*g, Brique4), (std::vector<int32_t>{10, 20, 30, 40, 50}));
    EXPECT_TRUE(g->s.bricks.hiddenHit[1]);  // marks belong to the hidden kind only
}

TEST(RemoveBrick, HiddenMarksMoveDownWithTheirBricks) {
    auto g = test::makeGame();
    fiveBricks(*g, Cachee);
    auto& marks = g->s.bricks.hiddenHit;
    // Removing index 1 shifts indices 2 to 4 down: the true at 2 moves to 1, the false at 3 to 2
    // and the true at 4 to 3.
    marks[0] = false, marks[1] = false, marks[2] = true, marks[3] = false, marks[4] = true;
    removeBrick(*g, Cachee, 1);
    EXPECT_EQ(liveLefts(*g, Cachee), (std::vector<int32_t>{10, 30, 40, 50}));
    // The brick at left 30 was hit once and keeps its mark at its new place.
    EXPECT_FALSE(marks[0]);
    EXPECT_TRUE(marks[1]);
    EXPECT_FALSE(marks[2]);
    EXPECT_TRUE(marks[3]);
}

TEST(RemoveBrick, RemovingAHitHiddenBrickDropsItsMark) {
    auto g = test::makeGame();
    fiveBricks(*g, Cachee);
    auto& marks = g->s.bricks.hiddenHit;
    marks.fill(false);
    marks[2] = true;
    // The removed entry's mark at 2 is overwritten by the false shifted down from 3, so no live
    // entry keeps a mark.
    removeBrick(*g, Cachee, 2);
    for (int i = 0; i <= g->s.bricks.bricks[Cachee].last; ++i) EXPECT_FALSE(marks[static_cast<size_t>(i)]) << i;
}

TEST(RemoveBrick, AFullListShiftsAllItsEntries) {
    auto g = test::makeGame();
    BrickList& list = g->s.bricks.bricks[Incassable];
    // Slot i holds left i. After index 0 goes, slot i holds left i + 1 up to the new last,
    // brickSlots - 2.
    for (int i = 0; i < brickSlots; ++i) list.rect[static_cast<size_t>(i)] = brickAt(i, 0);
    list.last = brickSlots - 1;
    removeBrick(*g, Incassable, 0);
    EXPECT_EQ(list.last, brickSlots - 2);
    EXPECT_EQ(list.rect[0].left, 1);
    EXPECT_EQ(list.rect[static_cast<size_t>(brickSlots - 2)].left, brickSlots - 1);
}

TEST(RemoveBrick, RejectsAnIndexThatIsNotLive) {
    auto g = test::makeGame();
    fiveBricks(*g, Brique5);
    // Index 5 is one past last and -1 is below 0; both throw and leave last at 4. On an empty kind
    // even index 0 is out of range.
    EXPECT_THROW(removeBrick(*g, Brique5, 5), std::out_of_range);
    EXPECT_THROW(removeBrick(*g, Brique5, -1), std::out_of_range);
    EXPECT_EQ(g->s.bricks.bricks[Brique5].last, 4);
    g->s.bricks.bricks[Brique6].last = -1;
    EXPECT_THROW(removeBrick(*g, Brique6, 0), std::out_of_range);
}

TEST(RemoveTopBrick, LowersLastWithoutWriting) {
    auto g = test::makeGame();
    fiveBricks(*g, Incassable);
    const auto before = g->s.bricks.bricks[Incassable].rect;
    // The top entry stays in rect but falls outside 0 to last.
    removeTopBrick(*g, Incassable);
    EXPECT_EQ(g->s.bricks.bricks[Incassable].last, 3);
    EXPECT_EQ(g->s.bricks.bricks[Incassable].rect, before);
    EXPECT_EQ(liveLefts(*g, Incassable), (std::vector<int32_t>{10, 20, 30, 40}));
}

TEST(RemoveTopBrick, AnEmptyKindStaysEmpty) {
    auto g = test::makeGame();
    test::fillKind(*g, Incassable, 1);
    // Once last is -1, a further call keeps it there.
    removeTopBrick(*g, Incassable);
    EXPECT_EQ(g->s.bricks.bricks[Incassable].last, -1);
    removeTopBrick(*g, Incassable);
    EXPECT_EQ(g->s.bricks.bricks[Incassable].last, -1);
}

TEST(KindEmpty, FollowsLast) {
    auto g = test::makeGame();
    test::emptyAllKinds(*g);
    EXPECT_TRUE(kindEmpty(*g, Brique1));
    EXPECT_TRUE(colouredKindsEmpty(*g));
    test::fillKind(*g, Brique1, 1);
    EXPECT_FALSE(kindEmpty(*g, Brique1));
    EXPECT_FALSE(colouredKindsEmpty(*g));
}

TEST(KindEmpty, ColouredKindsIgnoreUnbreakableAndHidden) {
    for (BrickKind kind :
         {Brique1, Brique2, Brique3, Brique4, Brique5, Brique6, Brique7, Brique8, Incassable, Cachee}) {
        auto g = test::makeGame();
        test::emptyAllKinds(*g);
        test::fillKind(*g, kind, 2);
        // Only Brique1 to Brique8 count as coloured: two bricks of Incassable or Cachee alone
        // still leave colouredKindsEmpty true.
        const bool coloured = kind != Incassable && kind != Cachee;
        EXPECT_EQ(colouredKindsEmpty(*g), !coloured) << brickKindNames[static_cast<size_t>(kind)];
    }
}

TEST(ClearHiddenMarks, ClearsOnlyTheLiveEntries) {
    auto g = test::makeGame();
    // With three live Cachee entries only marks 0 to 2 are cleared; marks from 3 up, here 3 and
    // 400, keep their value.
    test::fillKind(*g, Cachee, 3);
    g->s.bricks.hiddenHit.fill(true);
    clearHiddenMarks(*g);
    EXPECT_FALSE(g->s.bricks.hiddenHit[0]);
    EXPECT_FALSE(g->s.bricks.hiddenHit[2]);
    EXPECT_TRUE(g->s.bricks.hiddenHit[3]);
    EXPECT_TRUE(g->s.bricks.hiddenHit[400]);
}

TEST(ClearHiddenMarks, NoHiddenBricksClearsNothing) {
    auto g = test::makeGame();
    // last -1 means no live Cachee entries, so mark 0 stays set.
    g->s.bricks.bricks[Cachee].last = -1;
    g->s.bricks.hiddenHit.fill(true);
    clearHiddenMarks(*g);
    EXPECT_TRUE(g->s.bricks.hiddenHit[0]);
}

}  // namespace
}  // namespace kv

/*
 * Checks the twelve level layouts made by layLevel and the niveau procedures against published
 * per-kind counts, positions read off the level pictures, and structural rules. The rules are:
 * bricks are 40 by 20 and lie between the screen edges and the bat's top, no two share a position,
 * each kind is sorted by top then left, only each level's own slots are written, and hidden marks
 * stay untouched. LevelLayout runs each rule once per level. The other tests check single
 * positions, list ends, the level 4 overlap, edges reached, bad levels and music.
 */
#include "levels/layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <utility>

#include "level_test_support.h"

namespace kv {
namespace {

using test::brickAt;

// The published brick counts of each level, per kind in the order 1 .. 8, U, H
// (0 where the level does not use the kind), with the total and the number of bricks
// that must go for the level to be cleared (all but the unbreakable ones).
struct LevelCounts {
    int level;
    int total;
    int toClear;
    // Indexed by kind, as the lists are; a zero marks a kind the level leaves empty.
    std::array<int, brickKindCount> perKind;
};

// Level 1 as a check: the ten kinds sum to 122, and 122 minus the 14 Incassable bricks gives 108
// to clear.
constexpr std::array<LevelCounts, 12> publishedCounts{{
    {1, 122, 108, {16, 6, 48, 8, 22, 0, 6, 0, 14, 2}},
    {2, 318, 286, {79, 23, 17, 16, 58, 0, 62, 18, 32, 13}},
    {3, 367, 284, {22, 33, 26, 16, 59, 18, 12, 4, 83, 94}},
    {4, 212, 155, {27, 22, 38, 4, 6, 16, 31, 6, 57, 5}},
    {5, 167, 129, {21, 41, 28, 0, 9, 0, 0, 20, 38, 10}},
    {6, 328, 253, {40, 41, 9, 13, 42, 33, 22, 29, 75, 24}},
    {7, 413, 334, {52, 76, 120, 16, 4, 0, 8, 23, 79, 35}},
    {8, 424, 250, {44, 32, 6, 12, 16, 28, 40, 8, 174, 64}},
    {9, 289, 210, {34, 23, 19, 18, 23, 18, 24, 22, 79, 29}},
    {10, 294, 205, {14, 8, 32, 21, 22, 7, 19, 9, 89, 73}},
    {11, 350, 332, {25, 24, 24, 153, 26, 30, 0, 30, 18, 20}},
    {12, 516, 244, {79, 77, 30, 0, 0, 0, 0, 0, 272, 58}},
}};

class LevelLayout : public ::testing::TestWithParam<LevelCounts> {
protected:
    // Each test gets a fresh game.
    std::unique_ptr<Game> g = test::makeGame();
};

TEST_P(LevelLayout, SetsTheLevelNumber) {
    const LevelCounts& c = GetParam();
    // Setting 99 first shows that layLevel sets the level rather than keeping the old one.
    g->s.score.level = 99;
    layLevel(*g, c.level);
    EXPECT_EQ(g->s.score.level, c.level);
}

TEST_P(LevelLayout, HasThePublishedCountsPerKind) {
    const LevelCounts& c = GetParam();
    layLevel(*g, c.level);
    int total = 0;
    for (size_t kind = 0; kind < brickKindCount; ++kind) {
        // A kind's count is last + 1, so an empty kind with last -1 counts zero.
        const int n = g->s.bricks.bricks[kind].last + 1;
        EXPECT_EQ(n, c.perKind[kind]) << brickKindNames[kind];
        total += n;
    }
    EXPECT_EQ(total, c.total);
    // Only the Incassable bricks are left out of toClear; Cachee bricks still count.
    EXPECT_EQ(total - (g->s.bricks.bricks[Incassable].last + 1), c.toClear);
}

TEST_P(LevelLayout, UnusedKindsAreEmptyAndKeepTheirOldRectangles) {
    const LevelCounts& c = GetParam();
    // Every slot of every kind starts as one recognisable rectangle with last at 7, so any slot
    // layLevel writes shows up as changed.
    const Rect stale{1, 2, 3, 4};
    for (BrickList& list : g->s.bricks.bricks) {
        list.rect.fill(stale);
        list.last = 7;
    }
    layLevel(*g, c.level);
    for (size_t kind = 0; kind < brickKindCount; ++kind) {
        const BrickList& list = g->s.bricks.bricks[kind];
        // An unused kind must end with last -1 even though it started at 7, and its slot 0 must
        // stay unwritten.
        if (c.perKind[kind] == 0) {
            EXPECT_EQ(list.last, -1) << brickKindNames[kind];
            EXPECT_EQ(list.rect[0], stale) << brickKindNames[kind];
        }
        // Nothing above the level's own entries is written.
        EXPECT_EQ(list.rect[static_cast<size_t>(c.perKind[kind])], stale) << brickKindNames[kind];
        EXPECT_EQ(list.rect[brickSlots - 1], stale) << brickKindNames[kind];
    }
}

TEST_P(LevelLayout, BricksAre40By20OnTheFieldAboveTheBat) {
    const LevelCounts& c = GetParam();
    layLevel(*g, c.level);
    for (size_t kind = 0; kind < brickKindCount; ++kind) {
        const BrickList& list = g->s.bricks.bricks[kind];
        for (int i = 0; i <= list.last; ++i) {
            const Rect& r = list.rect[static_cast<size_t>(i)];
            EXPECT_EQ(r.width(), 40);
            EXPECT_EQ(r.height(), 20);
            // The bounds include the edges: a brick may end exactly at x 1024 or y 718.
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, 1024);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.bottom, 718);  // the bat's top
        }
    }
}

TEST_P(LevelLayout, NoTwoBricksShareAPosition) {
    const LevelCounts& c = GetParam();
    layLevel(*g, c.level);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const BrickList& list : g->s.bricks.bricks)
        for (int i = 0; i <= list.last; ++i) {
            const Rect& r = list.rect[static_cast<size_t>(i)];
            // Positions are compared by top left corner only, across all kinds at once.
            EXPECT_TRUE(seen.insert({r.left, r.top}).second) << r.left << "," << r.top;
        }
}

TEST_P(LevelLayout, EntriesRunRowByRowFromTheTopThenLeftToRight) {
    const LevelCounts& c = GetParam();
    layLevel(*g, c.level);
    for (size_t kind = 0; kind < brickKindCount; ++kind) {
        const BrickList& list = g->s.bricks.bricks[kind];
        for (int i = 1; i <= list.last; ++i) {
            const Rect& a = list.rect[static_cast<size_t>(i - 1)];
            const Rect& b = list.rect[static_cast<size_t>(i)];
            // Ordered by top, then by left within the same top; an equal position also fails.
            EXPECT_TRUE(a.top < b.top || (a.top == b.top && a.left < b.left)) << brickKindNames[kind] << " entry " << i;
        }
    }
}

TEST_P(LevelLayout, LeavesTheHiddenMarksAlone) {
    const LevelCounts& c = GetParam();
    // Every mark is set beforehand and must still be set afterwards, even the marks of slots that
    // layLevel writes.
    g->s.bricks.hiddenHit.fill(true);
    layLevel(*g, c.level);
    EXPECT_TRUE(std::all_of(g->s.bricks.hiddenHit.begin(), g->s.bricks.hiddenHit.end(), [](bool b) { return b; }));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::ValuesIn(publishedCounts),
                         [](const auto& testParam) { return "Level" + std::to_string(testParam.param.level); });

// Bricks read off the level pictures by hand: the block's left x plus 40 per column.
struct PlacedBrick {
    int level;
    BrickKind kind;
    int32_t left;
    int32_t top;
};

// Each entry is checked by laying its level and searching that kind's live entries, so the order
// of this table does not matter.
constexpr PlacedBrick handPicked[] = {
    // Level 1
    {1, Brique4, 142, 192},
    {1, Brique4, 822, 192},
    {1, Incassable, 222, 212},
    {1, Incassable, 742, 212},
    {1, Brique4, 862, 212},
    {1, Cachee, 462, 397},
    {1, Cachee, 502, 397},
    {1, Brique7, 222, 417},
    {1, Brique3, 342, 477},
    // Level 2
    {2, Cachee, 669, 19},
    {2, Brique1, 490, 35},
    {2, Brique5, 870, 39},
    {2, Brique1, 236, 95},
    {2, Brique5, 931, 59},
    {2, Cachee, 496, 155},
    {2, Brique7, 836, 435},
    {2, Brique8, 116, 435},
    {2, Incassable, 156, 295},
    {2, Brique3, 196, 295},
    // Level 3
    {3, Cachee, 80, 154},
    {3, Brique5, 480, 154},
    {3, Brique8, 440, 234},
    {3, Brique6, 240, 534},
    {3, Brique6, 720, 534},
    {3, Incassable, 280, 34},
    {3, Brique3, 440, 114},
    // Level 4: the Brique2 column at x 296 (tops 406 to 466) sits one pixel into row 387
    {4, Brique5, 418, 127},
    {4, Brique1, 458, 127},
    {4, Brique5, 618, 127},
    {4, Brique2, 277, 387},
    {4, Brique2, 317, 387},
    {4, Brique2, 296, 406},
    {4, Brique2, 296, 466},
    {4, Cachee, 517, 387},
    {4, Brique6, 256, 407},
    {4, Brique1, 376, 407},
    {4, Brique1, 656, 407},
    {4, Brique6, 776, 407},
    {4, Brique4, 336, 447},
    {4, Incassable, 717, 527},
    // Level 5
    {5, Brique1, 504, 141},
    {5, Brique5, 580, 481},
    {5, Cachee, 323, 361},
    {5, Brique8, 659, 461},
    {5, Cachee, 342, 381},
    {5, Incassable, 478, 401},
    // Level 6
    {6, Brique2, 0, 456},
    {6, Cachee, 944, 116},
    {6, Cachee, 984, 116},
    {6, Incassable, 64, 628},
    {6, Incassable, 984, 628},
    {6, Brique1, 984, 588},
    {6, Cachee, 384, 588},
    {6, Brique8, 984, 496},
    // Level 7
    {7, Incassable, 50, 20},
    {7, Incassable, 930, 20},
    {7, Brique1, 350, 300},
    {7, Brique7, 390, 300},
    {7, Brique1, 950, 460},
    {7, Brique8, 930, 240},
    // Level 8
    {8, Brique8, 440, 0},
    {8, Brique6, 480, 0},
    {8, Incassable, 984, 500},
    {8, Cachee, 720, 340},
    {8, Brique7, 173, 178},
    {8, Incassable, 984, 0},
    {8, Brique1, 864, 440},
    {8, Brique7, 0, 420},
    // Level 9
    {9, Brique5, 984, 0},
    {9, Brique5, 984, 280},
    {9, Incassable, 859, 17},
    {9, Incassable, 200, 580},
    {9, Incassable, 984, 589},
    {9, Brique7, 393, 525},
    {9, Brique7, 553, 525},
    {9, Cachee, 654, 40},
    {9, Cachee, 734, 40},
    {9, Brique1, 102, 500},
    // Level 10
    {10, Brique1, 0, 0},
    {10, Incassable, 80, 0},
    {10, Brique1, 120, 0},
    {10, Cachee, 160, 0},
    {10, Brique1, 984, 0},
    {10, Brique3, 373, 420},
    {10, Brique7, 413, 420},
    {10, Cachee, 453, 420},
    {10, Cachee, 493, 420},
    {10, Brique7, 533, 420},
    {10, Brique3, 573, 420},
    {10, Brique7, 472, 480},
    // Level 11
    {11, Brique8, 283, 55},
    {11, Brique6, 923, 55},
    {11, Cachee, 123, 455},
    {11, Brique4, 323, 455},
    // Level 12
    {12, Brique1, 0, 620},
    {12, Brique2, 40, 620},
    {12, Brique2, 920, 620},
    {12, Incassable, 0, 600},
    {12, Incassable, 920, 600},
    {12, Incassable, 664, 119},
    {12, Brique1, 944, 0},
    {12, Brique2, 984, 0},
    {12, Brique2, 64, 580},
    {12, Brique1, 104, 580},
};

bool holds(const Game& g, BrickKind kind, int32_t left, int32_t top) {
    const BrickList& list = g.s.bricks.bricks[kind];
    const Rect wanted = brickAt(left, top);
    // A match needs the exact rectangle brickAt gives, so both kind and position must agree.
    for (int i = 0; i <= list.last; ++i)
        if (list.rect[static_cast<size_t>(i)] == wanted) return true;
    return false;
}

TEST(LevelLayouts, HoldTheBricksOfThePictures) {
    auto g = test::makeGame();
    for (const PlacedBrick& b : handPicked) {
        // The level is laid again for each entry, relying on layLevel giving the same lists
        // whatever was laid before, as LayingTheSameLevelTwiceGivesTheSameLists checks.
        layLevel(*g, b.level);
        EXPECT_TRUE(holds(*g, b.kind, b.left, b.top))
            << "level " << b.level << " " << brickKindNames[b.kind] << " at " << b.left << "," << b.top;
    }
}

TEST(LevelLayouts, FirstAndLastEntriesFollowTheRowOrder) {
    auto g = test::makeGame();
    niveau1(*g);
    const BrickList& fours = g->s.bricks.bricks[Brique4];
    // Level 1's two Brique4 bricks at top 192 come first, left to right, then the row at 212
    // starts at left 102. With 8 Brique4 bricks, index 7 is the last.
    EXPECT_EQ(fours.rect[0], brickAt(142, 192));
    EXPECT_EQ(fours.rect[1], brickAt(822, 192));
    EXPECT_EQ(fours.rect[2], brickAt(102, 212));
    EXPECT_EQ(fours.rect[7], brickAt(862, 212));

    niveau12(*g);
    const BrickList& walls = g->s.bricks.bricks[Incassable];
    // Level 12's Incassable list starts at the top row, at left 184, and ends at its lowest brick,
    // (920, 600).
    EXPECT_EQ(walls.rect[0], brickAt(184, 0));
    EXPECT_EQ(walls.rect[static_cast<size_t>(walls.last)], brickAt(920, 600));
    // The lone brick at (664, 119) sorts between the rows at tops 100 and 120.
    int lone = -1;
    for (int i = 0; i <= walls.last; ++i)
        if (walls.rect[static_cast<size_t>(i)] == brickAt(664, 119)) lone = i;
    // lone must lie strictly inside the list so that both neighbours exist.
    ASSERT_GT(lone, 0);
    ASSERT_LT(lone, walls.last);
    EXPECT_EQ(walls.rect[static_cast<size_t>(lone - 1)], brickAt(904, 100));
    EXPECT_EQ(walls.rect[static_cast<size_t>(lone + 1)], brickAt(64, 120));
    EXPECT_EQ(g->s.bricks.bricks[Cachee].rect[0], brickAt(384, 140));
}

TEST(LevelLayouts, Level4OverlapsStandTogether) {
    auto g = test::makeGame();
    niveau4(*g);
    // The column starts at top 406, one pixel above the bottom of the row bricks at top 387, which
    // end at 407.
    const Rect column = brickAt(296, 406);
    for (int32_t left : {277, 317}) {
        const Rect row = brickAt(left, 387);
        ASSERT_TRUE(holds(*g, Brique2, left, 387));
        EXPECT_EQ(intersection(row, column).height(), 1) << left;
    }
    EXPECT_TRUE(holds(*g, Brique2, 296, 406));
}

TEST(LevelLayouts, TouchTheScreenEdges) {
    auto g = test::makeGame();
    for (int level : {6, 8, 9, 10, 12}) {
        layLevel(*g, level);
        // Each bound starts at the opposite screen edge, so one brick at an edge is enough to move
        // it.
        int32_t minLeft = 1024, maxRight = 0, minTop = 768, maxBottom = 0;
        for (const BrickList& list : g->s.bricks.bricks)
            for (int i = 0; i <= list.last; ++i) {
                const Rect& r = list.rect[static_cast<size_t>(i)];
                minLeft = std::min(minLeft, r.left);
                maxRight = std::max(maxRight, r.right);
                minTop = std::min(minTop, r.top);
                maxBottom = std::max(maxBottom, r.bottom);
            }
        EXPECT_EQ(minLeft, 0) << level;
        EXPECT_EQ(maxRight, 1024) << level;
        // Level 6 is checked only at the left and right. Level 12 is the only level whose bottom
        // is checked: its bricks at top 620 end at 640.
        if (level != 6) {
            EXPECT_EQ(minTop, 0) << level;
        }
        if (level == 12) {
            EXPECT_EQ(maxBottom, 640);
        }
    }
}

TEST(LevelLayouts, NamedProceduresLayTheirOwnLevel) {
    // Index i holds niveau(i + 1) and is compared with row i of publishedCounts, whose levels run
    // in order.
    constexpr std::array<void (*)(Game&), 12> procedures{niveau1, niveau2, niveau3, niveau4,  niveau5,  niveau6,
                                                         niveau7, niveau8, niveau9, niveau10, niveau11, niveau12};
    auto g = test::makeGame();
    for (size_t i = 0; i < procedures.size(); ++i) {
        procedures[i](*g);
        EXPECT_EQ(g->s.score.level, static_cast<int>(i) + 1);
        EXPECT_EQ(g->s.bricks.bricks[Incassable].last + 1, publishedCounts[i].perKind[Incassable]);
    }
}

TEST(LevelLayouts, LayingTheSameLevelTwiceGivesTheSameLists) {
    auto a = test::makeGame();
    auto b = test::makeGame();
    // b lays level 3 first, so equal lists show that niveau7 keeps nothing of the previous level
    // among its live entries.
    niveau7(*a);
    niveau3(*b);
    niveau7(*b);
    for (size_t kind = 0; kind < brickKindCount; ++kind) {
        const BrickList& la = a->s.bricks.bricks[kind];
        const BrickList& lb = b->s.bricks.bricks[kind];
        ASSERT_EQ(la.last, lb.last);
        for (int i = 0; i <= la.last; ++i) EXPECT_EQ(la.rect[static_cast<size_t>(i)], lb.rect[static_cast<size_t>(i)]);
    }
}

TEST(LevelLayouts, RejectsLevelsOutsideOneToTwelve) {
    auto g = test::makeGame();
    // Valid levels are 1 to 12 inclusive; 0 and 13, just outside that range, throw out_of_range.
    EXPECT_THROW(layLevel(*g, 0), std::out_of_range);
    EXPECT_THROW(layLevel(*g, 13), std::out_of_range);
}

TEST(LevelLayouts, MusicOfEachLevel) {
    // Expected tracks for levels 1 to 12, indexed by level - 1.
    constexpr std::array<SoundId, 12> tracks{SoundId::zorim, SoundId::valtu, SoundId::brenx, SoundId::zorim,
                                             SoundId::valtu, SoundId::brenx, SoundId::zorim, SoundId::brenx,
                                             SoundId::valtu, SoundId::zorim, SoundId::brenx, SoundId::valtu};
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(levelMusic(n), tracks[static_cast<size_t>(n - 1)]) << n;
}

}  // namespace
}  // namespace kv

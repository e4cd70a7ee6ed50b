/*
 * Tests the box wipe shown between levels. boxWipeRect gives the box for each step, growing about
 * the screen centre. changerlevel runs all boxWipeSteps steps, presenting one frame per step and
 * leaving the screen black. The fixture whitens both buffers of a headless display, so any black
 * pixel seen was drawn by the wipe. The growth test hooks afterPresent to sample each presented
 * frame at its box corner.
 */
#include "levels/box_wipe.h"

#include <gtest/gtest.h>

#include <vector>

#include "level_test_support.h"

namespace kv {
namespace {

struct Corner {
    int s;  // half width of the box, 10 per step
    Rect box;
};

class BoxWipeCorners : public ::testing::TestWithParam<Corner> {};

TEST_P(BoxWipeCorners, MatchTheTable) {
    const Corner& c = GetParam();
    // The table gives s in pixels and the step is s / 10, so every s here is a multiple of 10.
    EXPECT_EQ(boxWipeRect(c.s / 10), c.box) << "s = " << c.s;
}

// Heights are 0.75 s from the centre (512, 384), halves going to the even pixel:
// s = 10 gives 376.5 -> 376 and 391.5 -> 392.
INSTANTIATE_TEST_SUITE_P(Table, BoxWipeCorners,
                         ::testing::Values(Corner{0, {512, 384, 512, 384}}, Corner{10, {502, 376, 522, 392}},
                                           Corner{20, {492, 369, 532, 399}}, Corner{30, {482, 362, 542, 406}},
                                           Corner{510, {2, 2, 1022, 766}}, Corner{520, {-8, -6, 1032, 774}},
                                           Corner{530, {-18, -14, 1042, 782}}));

TEST(BoxWipe, HasFiftyFourSteps) {
    // The last step, 53, is s = 530, whose box already reaches past all four sides of the 1024 by
    // 768 screen.
    EXPECT_EQ(boxWipeSteps, 54);
    EXPECT_EQ(boxWipeRect(boxWipeSteps - 1), (Rect{-18, -14, 1042, 782}));
}

constexpr Pixel white = 0xFFFF;

struct WipeFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    std::unique_ptr<Game> g = test::makeGame();
    // Filling, flipping and filling again leaves white in both front and back buffers, whichever
    // one the wipe draws into first.
    WipeFixture() {
        g->display = display.get();
        display->backBuffer().fillAll(white);
        display->flip();
        display->backBuffer().fillAll(white);
    }
};

TEST(BoxWipe, FlipsOncePerStep) {
    WipeFixture f;
    const uint64_t before = f.display->presentedFrames();
    changerlevel(*f.g);
    // One presented frame per step: 54 flips.
    EXPECT_EQ(f.display->presentedFrames() - before, 54u);
}

TEST(BoxWipe, EndsWithABlackScreen) {
    WipeFixture f;
    changerlevel(*f.g);
    for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}})
        EXPECT_EQ(f.display->frontBuffer().at(x, y), 0) << x << "," << y;
}

TEST(BoxWipe, BoxesGrowFromTheCentre) {
    WipeFixture f;
    // What each presented frame shows just inside and just outside the corner of its box.
    std::vector<std::pair<Pixel, Pixel>> seen;
    f.g->afterPresent = [&] {
        // seen.size() is the index of the frame just presented, so the box checked is that step's.
        const Rect box = boxWipeRect(static_cast<int>(seen.size()));
        const Surface& front = f.display->frontBuffer();
        // Once the box reaches the left or top edge there is no pixel outside its corner, so only
        // the top left pixel is recorded, paired with 0.
        if (box.left > 0 && box.top > 0)
            seen.emplace_back(front.at(box.left, box.top), front.at(box.left - 1, box.top - 1));
        else
            seen.emplace_back(front.at(0, 0), Pixel{0});
    };
    changerlevel(*f.g);
    ASSERT_EQ(seen.size(), 54u);
    // Step 1 is the first box with an inside (s = 10: 502..521 x 376..391).
    EXPECT_EQ(seen[1].first, 0);
    EXPECT_EQ(seen[1].second, white);
    // At step 30 the inside is black and just outside is still white, so the wipe has not yet
    // touched the area beyond its box.
    EXPECT_EQ(seen[30].first, 0);
    EXPECT_EQ(seen[30].second, white);
    // By step 53 the box covers the whole screen.
    EXPECT_EQ(seen[53].first, 0);
}

}  // namespace
}  // namespace kv

/*
 * Checks that the headless display's back buffer holds the previously shown frame after each flip,
 * that a refresh counts as a presented frame without changing the picture, and that its surfaces
 * are 1024 by 768.
 */
#include <gtest/gtest.h>

#include "platform/display.h"

namespace kv {
namespace {

TEST(Display, FlipChainKeepsTheFrameBeforeInTheBackBuffer) {
    auto d = createHeadlessDisplay();
    d->backBuffer().fillAll(0x1111);  // frame A
    d->flip();
    EXPECT_EQ(d->frontBuffer().at(0, 0), 0x1111);
    d->backBuffer().fillAll(0x2222);  // frame B
    d->flip();
    EXPECT_EQ(d->frontBuffer().at(5, 5), 0x2222);
    EXPECT_EQ(d->backBuffer().at(5, 5), 0x1111) << "after a flip the back buffer holds the frame shown before";
    EXPECT_EQ(d->presentedFrames(), 2u);
    // A refresh presents again without a flip, so the count rises from 2 to 3 while the front
    // buffer keeps frame B.
    d->refresh();
    EXPECT_EQ(d->frontBuffer().at(5, 5), 0x2222) << "a refresh shows the same frame";
    EXPECT_EQ(d->presentedFrames(), 3u);
    EXPECT_EQ(d->backBuffer().width(), 1024);
    EXPECT_EQ(d->backBuffer().height(), 768);
}

}  // namespace
}  // namespace kv

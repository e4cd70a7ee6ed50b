// Where a window the player left in an earlier run opens again.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/window_fit.h"

namespace kv {
namespace {

TEST(WindowFit, ARememberedWindowComesBackWhereItFitsAndIsMovedOnScreenOtherwise) {
    const ScreenArea desktop{0, 30, 1920, 1050};  // below a 30-pixel panel
    const WindowFrame frame{20, 2, 2, 2};
    struct Case {
        const char* what;
        WindowPlace wanted;
        ScreenArea expected;
    };
    const Case cases[] = {
        {"as it was left", {800, 600, 100, 200}, {100, 200, 800, 600}},
        {"centred without a place", {800, 600, std::nullopt, std::nullopt}, {2 + (1916 - 800) / 2, 50 + (1028 - 600) / 2, 800, 600}},
        {"under the panel: moved down", {800, 600, 100, 0}, {100, 50, 800, 600}},
        {"off the right edge: moved in", {800, 600, 1800, 100}, {1918 - 800, 100, 800, 600}},
        {"any shape", {1000, 300, 0, 1000}, {2, 1078 - 300, 1000, 300}},
        {"too large: the largest 4:3 window, centred", {3000, 2000, 5, 5}, fitGameWindow(desktop, frame)},
    };
    for (const Case& c : cases) {
        const ScreenArea a = fitRememberedWindow(desktop, frame, c.wanted);
        EXPECT_EQ(a.x, c.expected.x) << c.what;
        EXPECT_EQ(a.y, c.expected.y) << c.what;
        EXPECT_EQ(a.w, c.expected.w) << c.what;
        EXPECT_EQ(a.h, c.expected.h) << c.what;
    }
    // The default place is the game's own window, as a first start gives it.
    const ScreenArea first = fitRememberedWindow(desktop, frame, WindowPlace{});
    const ScreenArea fitted = fitGameWindow(desktop, frame);
    EXPECT_EQ(first.x, fitted.x);
    EXPECT_EQ(first.y, fitted.y);
    EXPECT_EQ(first.w, fitted.w);
    EXPECT_EQ(first.h, fitted.h);
}

}  // namespace
}  // namespace kv

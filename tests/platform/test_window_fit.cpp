#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/window_fit.h"

namespace kv {
namespace {

struct FitCase {
    const char* name;
    ScreenArea usable;
    WindowFrame frame;
    ScreenArea expected;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, LargestFourByThreeThatFitsWithItsFrameCentred) {
    const FitCase& c = GetParam();
    const ScreenArea a = fitGameWindow(c.usable, c.frame);
    EXPECT_EQ(a.w, c.expected.w);
    EXPECT_EQ(a.h, c.expected.h);
    EXPECT_EQ(a.x, c.expected.x);
    EXPECT_EQ(a.y, c.expected.y);
    EXPECT_EQ(a.w * 3, a.h * 4) << "the window keeps the picture's shape";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowFit,
    ::testing::Values(
        // A large desktop: the game's own size, centred.
        FitCase{"fullHd", {0, 0, 1920, 1080}, {}, {448, 156, 1024, 768}},
        // 1366x768 with a 30-row panel at the bottom, a 24-row title bar and 1-pixel
        // borders: 713 rows are left for the picture, so it is scaled to 948x711.
        FitCase{"laptopWithPanel", {0, 0, 1366, 738}, {24, 1, 1, 1}, {209, 25, 948, 711}},
        // 800x600 with a panel at the top: the usable area starts below it.
        FitCase{"smallWithTopPanel", {0, 28, 800, 572}, {20, 2, 2, 2}, {34, 48, 732, 549}},
        // The second of two monitors side by side.
        FitCase{"secondMonitor", {1920, 0, 1280, 1024}, {}, {2048, 128, 1024, 768}},
        // A tiny desktop still gets a usable window, top left corner on screen.
        FitCase{"tiny", {0, 0, 200, 150}, {10, 0, 0, 0}, {0, 10, 256, 192}}),
    [](const ::testing::TestParamInfo<FitCase>& c) { return std::string(c.param.name); });

// Where a window the player left in an earlier run opens again.
TEST(RememberedWindowFit, ComesBackWhereItFitsAndIsMovedOnScreenOtherwise) {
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

// The command line over the remembered settings, and what a run leaves remembered.
#include <gtest/gtest.h>

#include "shell/player_comforts.h"

namespace kv {
namespace {

// settingsForRun lays the options given over the remembered settings: window and volume come from
// the command line, mouse speed stays as remembered, and an empty Options changes nothing.
TEST(PlayerComforts, TheCommandLineWinsForItsRunOnly) {
    PlayerSettings remembered;
    remembered.volume = 30;
    remembered.mouseSpeed = 2000;
    Options options;
    options.window = true;
    options.volume = 80;
    const PlayerSettings run = settingsForRun(remembered, options);
    EXPECT_TRUE(run.window);
    EXPECT_EQ(run.volume, 80);
    EXPECT_EQ(run.mouseSpeed, 2000) << "not given: the remembered speed";
    EXPECT_EQ(settingsForRun(remembered, Options{}), remembered);
    // Nothing done in the run: nothing changes, the command line is not kept.
    EXPECT_EQ(settingsAfterRun(remembered, std::nullopt, false), remembered);
}

// settingsAfterRun records how the run ended: across these cases the window setting comes out true
// only when the history's first flag is false and its second true, mute is copied, and a window
// place, when present, gives width, height and position.
TEST(PlayerComforts, WhatThePlayerDidIsKept) {
    struct Case {
        const char* what;
        std::optional<WindowHistory> window;
        bool muted;
        bool window_;  // remembered window afterwards
        int width;
    };
    // The place's four numbers come back as width 800, height 600, x 10 and y 20, in that order,
    // as the checks below show.
    const WindowPlace small{800, 600, 10, 20};
    const Case cases[] = {
        {"full desktop all along", WindowHistory{true, false, std::nullopt}, false, false, 1024},
        {"--window, never switched", WindowHistory{false, false, small}, false, false, 800},
        {"switched to a window", WindowHistory{false, true, small}, false, true, 800},
        {"switched there and back", WindowHistory{true, true, small}, true, false, 800},
        {"muted, no window", std::nullopt, true, false, 1024},
    };
    for (const Case& c : cases) {
        const PlayerSettings after = settingsAfterRun(PlayerSettings{}, c.window, c.muted);
        EXPECT_EQ(after.window, c.window_) << c.what;
        EXPECT_EQ(after.windowWidth, c.width) << c.what;
        EXPECT_EQ(after.mute, c.muted) << c.what;
        if (c.width == 800) {
            EXPECT_EQ(after.windowHeight, 600) << c.what;
            EXPECT_EQ(after.windowX, 10) << c.what;
            EXPECT_EQ(after.windowY, 20) << c.what;
        }
    }
}

}  // namespace
}  // namespace kv

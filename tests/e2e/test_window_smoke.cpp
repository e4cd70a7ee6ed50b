// A real window under a virtual X server (when xvfb-run is installed): the game opens
// its window, starts a game on a click and quits on Escape.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"

namespace kv::test {
namespace {

TEST(WindowSmoke, PlaysInARealWindowUnderXvfb) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run") || !std::filesystem::exists("/usr/bin/timeout"))
        GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    writeText(dir.file("input.txt"), "30 down left\n32 up left\n150 key down Escape\n");
    // The null audio backend stands in for a sound card; `timeout` makes sure a stray
    // message box could never hang the suite. The system's X11/D-Bus libraries keep a
    // few allocations to the end, so leak reports are off for this one run (memory
    // errors are still caught).
    RunResult r = runProgram("/usr/bin/timeout",
                             {"120", "/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", KV_GAME_EXE,
                              "--window", "--input", dir.file("input.txt"), "--trace", dir.file("trace.txt"),
                              "--screenshot", dir.file("shot.png")},
                             dir.file("config"),
                             {{"ALSOFT_DRIVERS", "null"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string trace = readText(dir.file("trace.txt"));
    EXPECT_NE(trace.find("84 screen play"), std::string::npos) << trace;
    // The virtual X server has no graphics processor: its OpenGL is emulated or missing.
    EXPECT_EQ(trace.rfind("0 presenter framebuffer (", 0), 0u) << trace;
    EXPECT_NE(trace.find("150 screen desktop"), std::string::npos) << trace;
    EXPECT_GT(std::filesystem::file_size(dir.file("shot.png")), 1000u);
}

}  // namespace
}  // namespace kv::test

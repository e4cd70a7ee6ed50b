// The real window under a virtual X server with a window manager, driven by synthetic
// key presses (xdotool): Alt+Enter switches between full desktop and window without
// typing Return into name entry, and switching away from the window pauses the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/run_program.h"
#include "support/state_json.h"
#include "support/trace_lines.h"

namespace kv::test {
namespace {

// Shell helpers shared by the scripts: a window manager, the game's window found by
// its title, key presses held long enough for a once-per-frame keyboard read.
constexpr const char* scriptStart = R"sh(#!/bin/sh
out="$1"; shift
openbox --sm-disable 2>/dev/null & wm=$!
sleep 1
"$@" &
game=$!
# Every wait is bounded, so a game that never shows its window or never quits ends the
# script with a line saying so instead of hanging it.
# The game may make its window again for its renderer (slowly under the sanitizers): take
# a window only once it has stayed the game's window for a second.
find_window() { xdotool search --onlyvisible --name '^Kelvarin$' 2>/dev/null | head -n 1; }
for i in $(seq 300); do
    win=$(find_window)
    if [ -n "$win" ]; then
        sleep 1
        [ "$(find_window)" = "$win" ] && xdotool getwindowgeometry "$win" >/dev/null 2>&1 && break
        win=""
    fi
    sleep 0.1
done
if [ -z "$win" ]; then echo "window never shown" >> "$out"; kill $game $wm; exit 1; fi
echo "title $(xdotool getwindowname "$win")" >> "$out"
focus() {
    xdotool windowactivate "$win" 2>/dev/null
    for i in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$win" ] && return; sleep 0.1; done
    echo "focus never came back" >> "$out"
}
# Held and let go for longer than a frame takes even on a busy machine: the game reads
# the keyboard's state once a frame.
press() { xdotool keydown "$@"; sleep 0.4; xdotool keyup "$@"; sleep 0.4; }
size() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "${WIDTH}x${HEIGHT}"; }
# Waits for the window to take another size than $1, then writes "NAME SIZE".
newsize() {
    for i in $(seq 50); do [ "$(size)" != "$1" ] && break; sleep 0.1; done
    echo "$2 $(size)" >> "$out"
}
finish() {
    focus
    press Escape
    for i in $(seq 300); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
    if kill -0 $game 2>/dev/null; then echo "still running after Escape" >> "$out"; kill -9 $game; fi
    wait $game
    echo "status $?" >> "$out"
    kill $wm
}
focus
)sh";

struct WindowRun {
    RunResult result;
    std::map<std::string, std::string> report;  // from the script's "NAME VALUE" lines
    std::string trace, store;
    std::string log;  // the script's report and the virtual server's messages
};

std::string reported(const WindowRun& r, const std::string& name) {
    const auto it = r.report.find(name);
    return it == r.report.end() ? "(not reported)" : it->second;
}

bool toolsPresent() {
    for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/timeout", "/usr/bin/xdotool", "/usr/bin/openbox"})
        if (!std::filesystem::exists(tool)) return false;
    return true;
}

// `server`: the first X display number tried; each test starts from its own, since
// virtual servers started at the same moment could otherwise pick the same number.
// `fullDesktop`: started without --window. The settings folder is `dir`'s "config".
WindowRun runInWindow(const std::string& steps, const std::vector<std::string>& gameArgs, const TempDir& dir,
                      int server, bool fullDesktop = false) {
    writeText(dir.file("keys.sh"), std::string(scriptStart) + steps + "finish\n");
    std::filesystem::remove(dir.file("report.txt"));
    std::vector<std::string> args{"150", "/usr/bin/xvfb-run", "-a", "-n", std::to_string(server), "-e",
                                  dir.file("xvfb.txt"), "-s", "-screen 0 1280x1024x24", "/bin/sh",
                                  dir.file("keys.sh"), dir.file("report.txt"), KV_GAME_EXE, "--trace",
                                  dir.file("trace.txt")};
    if (!fullDesktop) args.push_back("--window");
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    WindowRun r;
    // The system's X11 libraries keep a few allocations to the end: leak reports are
    // off for these runs (memory errors are still caught).
    r.result = runProgram("/usr/bin/timeout", args, dir.file("config"),
                          {{"ALSOFT_DRIVERS", "null"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    std::istringstream lines(readText(dir.file("report.txt")));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        r.report[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    r.log = readText(dir.file("report.txt")) + readText(dir.file("xvfb.txt"));
    r.trace = readText(dir.file("trace.txt"));
    r.store = readText(dir.file("config") + "/kelvarin/registry.reg");
    return r;
}

TEST(WindowKeys, AltEnterSwitchesToFullDesktopAndBackAndNeverTypesReturn) {
    if (!toolsPresent()) GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    TempDir dir;
    // A level with no bricks left: the game is won at once and the end-of-game screen
    // asks for a name (the empty table has room) about a second after the start; several
    // under the sanitizers on a busy machine, so the typing starts well after that.
    writeText(dir.file("state.json"),
              R"({"score": 5000, "bricks": {"Brique1": {"last": -1}, "Brique2": {"last": -1},
              "Brique3": {"last": -1}, "Brique4": {"last": -1}, "Brique5": {"last": -1},
              "Brique6": {"last": -1}, "Brique7": {"last": -1}, "Brique8": {"last": -1},
              "Incassable": {"last": -1}, "Cachee": {"last": -1}}})");
    // If Alt+Enter reached the game as Return, "ABC" would be stored at once and the
    // keys after it would fall on the title screen; hidden, the entry goes on to "ABD".
    const std::string steps =
        "sleep 10\n"
        "press a; press b; press c\n"
        "before=$(size); echo \"window $before\" >> \"$out\"\n"
        "press alt Return\n"
        "newsize \"$before\" full\n"
        "press BackSpace; press d\n"
        "full=$(size); press alt Return\n"
        "newsize \"$full\" back\n"
        "press Return\n"
        "sleep 2\n";
    const WindowRun r = runInWindow(
        steps, {"--play", "--level", "12", "--seed", "3", "--load-state", dir.file("state.json")}, dir, 140);
    ASSERT_EQ(r.result.status, 0) << r.result.err << r.log;
    EXPECT_EQ(r.report.count("focus"), 0u) << "the window never got the focus";
    ASSERT_EQ(r.report.count("status"), 1u) << r.log;
    EXPECT_EQ(reported(r, "title"), "Kelvarin");
    EXPECT_EQ(reported(r, "window"), "1024x768");
    EXPECT_EQ(reported(r, "full"), "1280x1024") << "the whole virtual screen";
    EXPECT_EQ(reported(r, "back"), "1024x768");
    EXPECT_EQ(reported(r, "status"), "0") << "the game ran on after both switches and quit on Escape";
    EXPECT_NE(frameOf(r.trace, "screen gameover"), -1) << r.trace;
    EXPECT_NE(r.store.find("=\"ABD\""), std::string::npos) << r.store;
    EXPECT_EQ(r.store.find("=\"ABC\""), std::string::npos) << r.store;
}

TEST(WindowKeys, SwitchingAwayPausesTheGameAndGResumesIt) {
    if (!toolsPresent()) GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    TempDir dir;
    const std::string steps =
        "sleep 1\n"
        "xdotool windowminimize \"$win\"\n"
        "sleep 1\n"
        "focus\n"
        "sleep 0.5\n"
        "press g\n";
    const WindowRun r = runInWindow(steps, {"--play", "--seed", "3"}, dir, 170);
    ASSERT_EQ(r.result.status, 0) << r.result.err << r.log;
    EXPECT_EQ(r.report.count("focus"), 0u) << "the window never got the focus back";
    ASSERT_EQ(r.report.count("status"), 1u) << r.log;
    EXPECT_EQ(reported(r, "status"), "0");
    const long paused = frameOf(r.trace, "screen pause");
    EXPECT_GT(paused, 0) << r.trace;
    EXPECT_GT(frameOf(r.trace, "screen play", 1), paused) << r.trace;
}

// The real mouse is released while paused: motion made then, the last one before G
// included, does not move the bat when play resumes.
TEST(WindowKeys, MouseMotionDuringAPauseDoesNotMoveTheBat) {
    if (!toolsPresent()) GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    TempDir dir;
    const std::string steps =
        "sleep 3\n"
        "press p\n"
        "for dx in -5 -20 -35; do xdotool mousemove_relative -- $dx 0; sleep 0.3; done\n"
        "press g\n"
        "sleep 1\n";
    const WindowRun r = runInWindow(steps, {"--play", "--seed", "3", "--dump-state", dir.file("state.json")}, dir, 180);
    ASSERT_EQ(r.result.status, 0) << r.result.err << r.log;
    ASSERT_EQ(reported(r, "status"), "0") << r.log;
    EXPECT_EQ(r.report.count("focus"), 0u) << "the window never got the focus";
    EXPECT_GT(frameOf(r.trace, "screen play", 1), frameOf(r.trace, "screen pause")) << r.trace;
    const std::string state = readText(dir.file("state.json"));
    const size_t at = state.find("\"batX\": ");
    ASSERT_NE(at, std::string::npos) << state;
    EXPECT_EQ(state.substr(at, state.find('\n', at) - at), "\"batX\": 467,") << "the bat stays centred";
}

// A game played in the real window with the mouse and keys, recorded with --record,
// plays again headless from the recording to the same end.
TEST(WindowKeys, ARunRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
    if (!toolsPresent()) GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    TempDir dir;
    // Click on the title screen, launch the ball, move the bat about, pause and resume,
    // move again; Escape ends the run.
    const std::string steps =
        "click() { xdotool mousedown 1; sleep 0.4; xdotool mouseup 1; sleep 0.4; }\n"
        "sleep 4\n"
        "click; sleep 2\n"
        "click\n"
        "for i in $(seq 12); do xdotool mousemove_relative -- 25 0; sleep 0.1; done\n"
        "for i in $(seq 20); do xdotool mousemove_relative -- -30 0; sleep 0.1; done\n"
        "press p; sleep 0.5; press g\n"
        "for i in $(seq 15); do xdotool mousemove_relative -- 20 0; sleep 0.1; done\n"
        "click; sleep 1\n";
    const WindowRun r = runInWindow(
        steps, {"--record", dir.file("run.txt"), "--dump-state", dir.file("window.json")}, dir, 160);
    ASSERT_EQ(r.result.status, 0) << r.result.err << r.log;
    ASSERT_EQ(reported(r, "status"), "0") << r.log;
    const std::string recording = readText(dir.file("run.txt"));
    EXPECT_NE(recording.find(" mouse "), std::string::npos) << "the mouse motion was recorded";
    EXPECT_NE(recording.find("key down P"), std::string::npos);
    EXPECT_NE(recording.find("down left"), std::string::npos);
    EXPECT_NE(frameOf(r.trace, "screen play"), -1) << r.trace;
    EXPECT_NE(frameOf(r.trace, "screen pause"), -1) << r.trace;

    const RunResult replay =
        runProgram(KV_GAME_EXE,
                   {"--headless", "--input", dir.file("run.txt"), "--dump-state", dir.file("replay.json"), "--trace",
                    dir.file("replay.trace")},
                   dir.file("replay-config"));
    ASSERT_EQ(replay.status, 0) << replay.err;
    // The window's trace opens with how it presents its frames, which a headless run has not.
    const size_t presenterEnd = r.trace.find('\n');
    ASSERT_EQ(r.trace.rfind("0 presenter ", 0), 0u) << r.trace;
    EXPECT_EQ(readText(dir.file("replay.trace")), r.trace.substr(presenterEnd + 1));
    EXPECT_EQ(readText(dir.file("replay.json")), readText(dir.file("window.json")));
}

// The player's mouse speed scales the real mouse's counts: the same motion moves the
// bat half as far at 0.5, and the recording holds the counts the game used.
TEST(WindowKeys, HalfTheMouseSpeedMovesTheBatHalfAsFar) {
    if (!toolsPresent()) GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    const std::string steps =
        "sleep 2\n"
        "for i in 1 2 3 4; do xdotool mousemove_relative -- 25 0; sleep 0.2; done\n"
        "sleep 1\n";
    std::map<std::string, double> batX;
    for (const char* speed : {"1", "0.5"}) {
        TempDir dir;
        const WindowRun r = runInWindow(steps,
                                        {"--play", "--seed", "3", "--mouse-speed", speed, "--dump-state",
                                         dir.file("state.json"), "--record", dir.file("run.txt")},
                                        dir, speed[0] == '1' ? 180 : 190);
        ASSERT_EQ(r.result.status, 0) << r.result.err << r.log;
        ASSERT_EQ(reported(r, "status"), "0") << r.log;
        batX[speed] = std::stod(dumpedValue(readText(dir.file("state.json")), "batX").value_or("nan"));
        // The recording holds the counts after scaling: replayed at any speed it is the same game.
        std::istringstream lines(readText(dir.file("run.txt")));
        std::string line;
        long counts = 0;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string frame, what;
            long dx = 0;
            if (words >> frame >> what >> dx && what == "mouse") counts += dx;
        }
        EXPECT_EQ(counts, speed[0] == '1' ? 100 : 50) << "speed " << speed << "\n" << readText(dir.file("run.txt"));
    }
    const double start = (1024 - 90) / 2.0;
    EXPECT_EQ(batX["1"] - start, 200) << "two pixels a count";
    EXPECT_EQ(batX["0.5"] - start, 100) << "half as far";
}

// Alt+Enter to a window, a new size, quit: the next start is in a window of that size.
TEST(WindowKeys, TheWindowIsRememberedForTheNextStart) {
    if (!toolsPresent()) GTEST_SKIP() << "xvfb-run, xdotool or openbox is not installed";
    TempDir dir;
    const std::string first =
        "sleep 2\n"
        "full=$(size); echo \"full $full\" >> \"$out\"\n"
        "press alt Return\n"
        "newsize \"$full\" window\n"
        "xdotool windowsize \"$win\" 800 600\n"
        "newsize \"$(size)\" resized\n"
        "sleep 1\n";
    const WindowRun before = runInWindow(first, {"--play", "--seed", "3"}, dir, 200, true);
    ASSERT_EQ(before.result.status, 0) << before.result.err << before.log;
    EXPECT_EQ(reported(before, "full"), "1280x1024");
    EXPECT_EQ(reported(before, "resized"), "800x600");
    const std::string settings = readText(dir.file("config") + "/kelvarin/settings.conf");
    EXPECT_NE(settings.find("\nwindow = yes\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\nwindow-width = 800\nwindow-height = 600\n"), std::string::npos) << settings;

    const WindowRun after = runInWindow("sleep 2\necho \"start $(size)\" >> \"$out\"\n", {"--play", "--seed", "3"},
                                        dir, 210, true);
    ASSERT_EQ(after.result.status, 0) << after.result.err << after.log;
    EXPECT_EQ(reported(after, "start"), "800x600") << after.log;
}

}  // namespace
}  // namespace kv::test

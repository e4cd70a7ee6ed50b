// Losing the window focus (a scripted `focus lost`) pauses a game in play exactly as P
// does, and does nothing on the title screen or during name entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/state_json.h"
#include "support/trace_lines.h"

namespace kv::test {
namespace {

// Holds the exit result and the text of the trace, dump, screenshot and stored table, each read
// back after the process has ended, so two runs can be compared byte for byte.
struct FocusRun {
    RunResult result;
    std::string trace, state, screenshot, store;
};

// Seed 7 keeps runs repeatable, so two scripts that differ only in how the pause is asked must
// give identical files. The store file is written only when `table` is non-empty. It is read back
// from the same config folder after exit, so tests see what the game saved.
FocusRun run(const std::string& script, const std::vector<std::string>& extra = {}, const std::string& table = "") {
    TempDir dir;
    const std::string config = dir.file("config");
    if (!table.empty()) {
        std::filesystem::create_directories(config + "/kelvarin");
        writeText(config + "/kelvarin/registry.reg", table);
    }
    writeText(dir.file("input.txt"), script);
    std::vector<std::string> args{"--headless", "--seed", "7", "--input", dir.file("input.txt"), "--trace",
                                  dir.file("trace.txt"), "--dump-state", dir.file("state.json"),
                                  "--screenshot", dir.file("shot.png")};
    args.insert(args.end(), extra.begin(), extra.end());
    FocusRun r;
    r.result = runProgram(KV_GAME_EXE, args, config);
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    r.screenshot = readText(dir.file("shot.png"));
    r.store = readText(config + "/kelvarin/registry.reg");
    return r;
}

// Click at frame 10 and release at 12; after the 54-frame wipe, play is on screen at frame 64.
constexpr const char* startGame = "10 down left\n12 up left\n";

TEST(FocusLoss, DuringPlayItPausesAtTheSameFrameAsP) {
    // The loss at 100 is read after that frame, so the pause screen appears at 101, the same frame
    // P gives.
    const FocusRun r = run(std::string(startGame) + "100 focus lost\n300 key down Escape\n");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(frameOf(r.trace, "screen play"), 64);
    EXPECT_EQ(frameOf(r.trace, "screen pause"), 101) << r.trace;
    // Index 1 asks for the second "screen play" line, and -1 means there is none.
    EXPECT_EQ(frameOf(r.trace, "screen play", 1), -1) << "stays paused until G";
    EXPECT_EQ(dumpedValue(r.state, "paused"), "true");
}

TEST(FocusLoss, LeavesTheSameStateAndPictureAsP) {
    const FocusRun byKey = run(std::string(startGame) + "100 key down P\n101 key up P\n200 key down Escape\n");
    const FocusRun byFocus = run(std::string(startGame) + "100 focus lost\n200 key down Escape\n");
    ASSERT_EQ(byKey.result.status, 0) << byKey.result.err;
    ASSERT_EQ(byFocus.result.status, 0) << byFocus.result.err;
    EXPECT_EQ(frameOf(byKey.trace, "screen pause"), frameOf(byFocus.trace, "screen pause"));
    // The traces match in full, so a focus loss adds no trace line that P does not.
    EXPECT_EQ(byKey.trace, byFocus.trace);
    // Comparing inside EXPECT_TRUE makes a failure report only the message, not both dumps.
    EXPECT_TRUE(byKey.state == byFocus.state) << "the same dumped state";
    // Without this check, two missing screenshots would compare equal and pass.
    ASSERT_FALSE(byKey.screenshot.empty());
    EXPECT_TRUE(byKey.screenshot == byFocus.screenshot) << "the pause banner shows the same way";
}

TEST(FocusLoss, GResumesAndALossWhilePausedChangesNothing) {
    // The loss at 110 falls while the game is already paused and must not add a second pause.
    const FocusRun r = run(std::string(startGame) +
                           "100 focus lost\n110 focus lost\n120 key down G\n121 key up G\n"
                           "200 key down Escape\n");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(frameOf(r.trace, "screen pause"), 101);
    EXPECT_EQ(frameOf(r.trace, "screen pause", 1), -1) << r.trace;
    // G at 120 resumes in that same frame, which gives the second "screen play" line.
    EXPECT_EQ(frameOf(r.trace, "screen play", 1), 120);
    EXPECT_EQ(dumpedValue(r.state, "paused"), "false");
}

TEST(FocusLoss, OnTheTitleScreenItDoesNothingAndTheNextGameIsNotPaused) {
    // Focus is lost at frame 5 while the title is up; the later click must still start an unpaused
    // game.
    const FocusRun r = run("5 focus lost\n10 down left\n12 up left\n200 key down Escape\n");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(frameOf(r.trace, "stop intro"), 10) << "the click still starts the game";
    EXPECT_EQ(frameOf(r.trace, "screen play"), 64);
    EXPECT_EQ(frameOf(r.trace, "screen pause"), -1) << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "paused"), "false");
}

// The six names come first, then the six scores. The saved file is compared to this text as a
// whole, so the header and key order must match what the game writes. `names` and `scores` must
// each hold at least six entries.
std::string tableFile(const std::vector<std::string>& names, const std::vector<std::string>& scores) {
    std::string s = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n";
    s += "\"played\"=\"true\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"name" + std::to_string(k) + "\"=\"" + names[k] + "\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"High" + std::to_string(k) + "\"=\"" + scores[k] + "\"\n";
    return s;
}

TEST(FocusLoss, DuringNameEntryNothingIsTypedAndNothingPauses) {
    const std::vector<std::string> names{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"};
    const std::vector<std::string> scores{"600", "500", "400", "300", "200", "100"};
    // Level 12 is cleared with the pause chord; the end-of-game screen with its name
    // entry is up well before frame 400. Focus is lost between letters and while one
    // is held.
    const std::string script =
        "5 down left\n7 up left\n"
        "100 key down P\n102 key up P\n105 key down K\n105 key down W\n"
        "110 key down G\n112 key up G\n112 key up K\n112 key up W\n"
        "398 focus lost\n"
        "400 key down Z\n401 focus lost\n402 key up Z\n"
        "404 focus lost\n"
        "406 key down O\n407 key up O\n"
        "408 key down E\n409 key up E\n"
        "412 focus lost\n"
        "420 key down Return\n421 key up Return\n"
        "600 key down Escape\n";
    // Starting on level 12 lets the chord clear the last level, which ends the game and opens name
    // entry.
    const FocusRun r = run(script, {"--level", "12"}, tableFile(names, scores));
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    const long gameOver = frameOf(r.trace, "screen gameover");
    ASSERT_NE(gameOver, -1) << r.trace;
    // The end screen must be up before the first loss at 398, so every loss falls during name
    // entry.
    EXPECT_LT(gameOver, 398);
    EXPECT_EQ(frameOf(r.trace, "screen pause", 1), -1) << "only the pause of the chord: " << r.trace;
    // Return at 420 ends name entry, and the title returns after the 54-frame wipe.
    EXPECT_EQ(frameOf(r.trace, "screen title", 1), 420 + 54) << r.trace;
    // "?" makes the comparison fail rather than stop the test when the dump has no score.
    const std::string score = dumpedValue(r.state, "score").value_or("?");
    // ZOE goes on top and the rest move down one place, dropping FFF. The losses at 401 (with Z
    // held), 404 and 412 neither lose a letter nor type one.
    EXPECT_EQ(r.store, tableFile({"ZOE", "AAA", "BBB", "CCC", "DDD", "EEE"}, {score, "600", "500", "400", "300", "200"}));
    EXPECT_EQ(dumpedValue(r.state, "paused"), "false");
}

}  // namespace
}  // namespace kv::test

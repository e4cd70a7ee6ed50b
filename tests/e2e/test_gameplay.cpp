// Play started at once with --play and set up with --load-state: the launch, the loss
// of balls and lives, and what a bad state file does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

// Holds the exit result plus the trace and dump text, read back after the process has ended.
struct PlayRun {
    RunResult result;
    std::string trace;
    std::string state;
};

// Runs a game started at once, with `stateJson` (if any) loaded over level 1.
PlayRun playFor(int frames, const std::string& script, const std::string& stateJson = "") {
    // With --play the game starts at frame 0 without the title, and the frame limit stops it, so
    // scripts need no Escape. The state file is passed only when `stateJson` is non-empty;
    // otherwise level 1 is left as it was set up.
    TempDir dir;
    writeText(dir.file("input.txt"), script);
    std::vector<std::string> args{"--headless", "--play", "--seed", "3", "--frames", std::to_string(frames),
                                  "--input", dir.file("input.txt"), "--trace", dir.file("trace.txt"),
                                  "--dump-state", dir.file("state.json")};
    if (!stateJson.empty()) {
        writeText(dir.file("load.json"), stateJson);
        args.push_back("--load-state");
        args.push_back(dir.file("load.json"));
    }
    PlayRun r;
    r.result = runProgram(KV_GAME_EXE, args, dir.file("config"));
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    return r;
}

// Matches one whole line: either after a newline or at the very start. The leading newline keeps
// "0 screen play" from matching inside "10 screen play", and the trailing newline keeps a prefix
// from matching.
bool traceHas(const std::string& trace, const std::string& line) {
    return trace.find("\n" + line + "\n") != std::string::npos || trace.rfind(line + "\n", 0) == 0;
}

TEST(Gameplay, PlayStartsTheFirstGameAtOnceOnLevelOne) {
    PlayRun r = playFor(3, "");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_TRUE(traceHas(r.trace, "0 screen play")) << r.trace;
    EXPECT_TRUE(traceHas(r.trace, "0 play zorim looped"));
    // --play never shows the title screen.
    EXPECT_EQ(r.trace.find("screen title"), std::string::npos);
    EXPECT_EQ(dumpedValue(r.state, "level"), "1");
    EXPECT_EQ(dumpedValue(r.state, "running"), "true");
    // The ball waits on the bat: 40 right of its left end, on its top.
    EXPECT_EQ(dumpedValue(r.state, "ballX"), "[507,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    // The ball arrays hold 19 slots; with one ball only slot 0 is used, and the rest are dumped as
    // 0.
    EXPECT_EQ(dumpedValue(r.state, "ballY"), "[703,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
}

TEST(Gameplay, AClickLaunchesTheBallUpAtThreeAndAHalfDriftingRight) {
    // The button is up in frame 0 (the latch is set) and down in frame 1.
    PlayRun r = playFor(2, "1 down left\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(dumpedValue(r.state, "ballLaunched"), "true");
    EXPECT_EQ(dumpedValue(r.state, "ballDY"), "[-3.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(dumpedValue(r.state, "ballDX"), "[0.35,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    // The launch moves the ball once within frame 1: 703 - 3.5 = 699.5. The click also clears the
    // latch.
    EXPECT_EQ(dumpedValue(r.state, "ballY"), "[699.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(dumpedValue(r.state, "fireLatch"), "false");
}

TEST(Gameplay, TheLastBallLostCostsALifeAndANewBallWaitsOnTheBat) {
    // The ball falls 4 per frame from 740. The bat is 120 wide at 401, so its centre is 461.
    const std::string falling =
        R"({"ballLaunched": true, "ballX": [300], "ballY": [740], "ballDX": [1], "ballDY": [4], "ballSpeed": [4],
            "batX": 401, "batWidth": 120})";
    PlayRun r = playFor(4, "", falling);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    // 744, 748, then 752 in frame 2: lost.
    EXPECT_TRUE(traceHas(r.trace, "2 play dedouble once")) << r.trace;
    // Losing the last ball in play takes a reserve life, from 2 down to 1.
    EXPECT_EQ(dumpedValue(r.state, "lives"), "1");
    EXPECT_EQ(dumpedValue(r.state, "running"), "true");
    EXPECT_EQ(dumpedValue(r.state, "ballLaunched"), "false");
    EXPECT_EQ(dumpedValue(r.state, "batWidth"), "90");
    // The centre stays at 461 with the width back at 90: 461 - 45 = 416.
    EXPECT_EQ(dumpedValue(r.state, "batX"), "416") << "the bat keeps its centre";
    EXPECT_EQ(dumpedValue(r.state, "ballY"), "[703,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
}

TEST(Gameplay, LosingTheLastBallWithNoReserveLifeEndsTheGame) {
    // No reserve life is left. 748 + 4 = 752 loses the ball in frame 0, and lives drops to -1.
    const std::string lastLife =
        R"({"lives": 0, "score": 250, "ballLaunched": true, "ballX": [300], "ballY": [748], "ballDX": [1],
            "ballDY": [4], "ballSpeed": [4]})";
    PlayRun r = playFor(80, "", lastLife);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_TRUE(traceHas(r.trace, "0 play dedouble once")) << r.trace;
    // The box wipe of the main cycle follows that frame, then the end-of-game screen.
    EXPECT_TRUE(traceHas(r.trace, "55 screen gameover")) << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "lives"), "-1");
    EXPECT_EQ(dumpedValue(r.state, "gameOverScreen"), "true");
}

TEST(Gameplay, ABadStateFileIsOneLineAndExitStatusTwoWithNothingDone) {
    TempDir dir;
    // An unknown key, a rejected lives value, a rejected brick index, and a syntax error that must
    // be reported by its line.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"livez": 3})", "livez"},
        {R"({"lives": 40})", "lives"},
        {R"({"bricks": {"Brique1": {"last": 500}}})", "Brique1"},
        {"{\"score\": 1,\n\"lives\" 3}", "line 2"},
    };
    for (const auto& [text, mention] : cases) {
        writeText(dir.file("bad.json"), text);
        RunResult r = runProgram(KV_GAME_EXE, {"--headless", "--play", "--load-state", dir.file("bad.json")},
                                 dir.file("config"));
        EXPECT_EQ(r.status, 2) << text;
        // Exactly one newline means the whole fault is one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(mention), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("bad.json"), std::string::npos) << r.err;
    }
    // A state file that does not exist is also status 2, and the message names the file.
    RunResult missing =
        runProgram(KV_GAME_EXE, {"--headless", "--load-state", dir.file("none.json")}, dir.file("config"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.json"), std::string::npos);
    // An option given with no value is refused the same way, and the message names the option.
    RunResult noValue = runProgram(KV_GAME_EXE, {"--headless", "--load-state"}, dir.file("config"));
    EXPECT_EQ(noValue.status, 2);
    EXPECT_NE(noValue.err.find("--load-state"), std::string::npos);
    // None of these runs may create the store folder; each input is refused before anything is
    // saved.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config" / "kelvarin")) << "nothing may be written";
}

TEST(Gameplay, HelpNamesTheNewOptions) {
    TempDir dir;
    // Help goes to standard output, not standard error.
    RunResult r = runProgram(KV_GAME_EXE, {"--help"}, dir.file("config"));
    EXPECT_NE(r.out.find("--play"), std::string::npos);
    EXPECT_NE(r.out.find("--load-state FILE"), std::string::npos);
}

}  // namespace
}  // namespace kv::test

// A whole run through the end-of-game screen: a finished game wins a place, the name is
// typed by script, Return stores it and the title screen follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "persist/registry_file.h"
#include "support/run_program.h"
#include "support/trace_lines.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

std::string tableFile(const std::vector<std::string>& names, const std::vector<std::string>& scores) {
    std::string s = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n";
    s += "\"played\"=\"true\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"name" + std::to_string(k) + "\"=\"" + reg::escapeText(names[k]) + "\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"High" + std::to_string(k) + "\"=\"" + scores[k] + "\"\n";
    return s;
}


// A settings folder in `dir` whose best-players table is `table`; returns its path.
std::string configWithTable(const TempDir& dir, const std::string& table) {
    const std::string config = dir.file("config");
    std::filesystem::create_directories(config + "/kelvarin");
    writeText(config + "/kelvarin/registry.reg", table);
    return config;
}

struct ScreensRun {
    RunResult result;
    std::string trace, state, store;
};

// Plays level 12 from a click at frame 5, clears it with the pause chord, then runs
// `afterGame` (the end-of-game screen starts well before frame 400).
ScreensRun finishLevelTwelve(const std::string& table, const std::string& afterGame) {
    TempDir dir;
    const std::string config = configWithTable(dir, table);
    const std::string script =
        "5 down left\n7 up left\n"
        "100 key down P\n102 key up P\n105 key down K\n105 key down W\n"
        "110 key down G\n112 key up G\n112 key up K\n112 key up W\n" +
        afterGame;
    writeText(dir.file("input.txt"), script);
    ScreensRun r;
    r.result = runProgram(KV_GAME_EXE,
                          {"--headless", "--seed", "7", "--level", "12", "--input", dir.file("input.txt"), "--trace",
                           dir.file("trace.txt"), "--dump-state", dir.file("state.json")},
                          config);
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    r.store = readText(config + "/kelvarin/registry.reg");
    return r;
}

const std::vector<std::string> lowNames{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"};
const std::vector<std::string> lowScores{"600", "500", "400", "300", "200", "100"};

TEST(ScreensNameEntry, TheTypedNameIsStoredAtTheWonPlace) {
    const std::string typing =
        "400 key down Z\n402 key up Z\n"
        "404 key down O\n405 key down Space   # held with O: nothing more while O is down\n"
        "406 key up O\n406 key up Space\n"
        "408 key down Backspace\n409 key up Backspace\n"
        "410 key down O\n411 key up O\n"
        "412 key down E\n414 key up E\n"
        "416 key down F   # a fourth letter: ignored\n417 key up F\n"
        "420 key down Return\n421 key up Return\n"
        "600 key down Escape\n";
    const ScreensRun r = finishLevelTwelve(tableFile(lowNames, lowScores), typing);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    const long gameOver = frameOf(r.trace, "screen gameover");
    ASSERT_NE(gameOver, -1) << r.trace;
    EXPECT_LT(gameOver, 400);
    EXPECT_NE(frameOf(r.trace, "play enter once"), -1);
    // Return read after frame 420; the box wipe follows, then the title screen.
    EXPECT_EQ(frameOf(r.trace, "play intro looped", 1), 420);
    EXPECT_EQ(frameOf(r.trace, "screen title", 1), 420 + 54);
    const std::string score = dumpedValue(r.state, "score").value_or("?");
    EXPECT_EQ(r.store,
              tableFile({"ZOE", "AAA", "BBB", "CCC", "DDD", "EEE"}, {score, "600", "500", "400", "300", "200"}));
    EXPECT_EQ(dumpedValue(r.state, "bestName"), R"(["ZOE","AAA","BBB","CCC","DDD","EEE"])");
    EXPECT_EQ(dumpedValue(r.state, "gameOverScreen"), "false");
}

TEST(ScreensNameEntry, WithoutAPlaceOnlyTheRightButtonLeavesAndTheNextGameFollows) {
    const std::vector<std::string> highScores{"90000", "80000", "70000", "60000", "50000", "40000"};
    const std::string clicks =
        "400 key down Return\n401 key up Return\n"
        "410 down left\n411 up left\n"
        "420 down right\n421 up right\n"
        "550 down left\n552 up left\n"
        "700 key down Escape\n";
    const ScreensRun r = finishLevelTwelve(tableFile(lowNames, highScores), clicks);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_NE(frameOf(r.trace, "screen gameover"), -1);
    EXPECT_EQ(frameOf(r.trace, "play enter once"), -1);
    EXPECT_EQ(frameOf(r.trace, "screen title", 1), 420 + 54);
    EXPECT_EQ(r.store, tableFile(lowNames, highScores));
    // A click on the title screen after the game starts the next one, on new chains.
    EXPECT_EQ(frameOf(r.trace, "screen play", 2), 550 + 54) << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "score"), "0");
    EXPECT_EQ(dumpedValue(r.state, "gameOverScreen"), "false");
}

// From the first title screen through a game whose last ball is lost: the place won is
// typed in, the title screen comes back with the name in its table and the settings
// file holds it.
TEST(ScreensNameEntry, LosingTheLastBallLeadsFromTheTitleToNameEntryAndBack) {
    TempDir dir;
    const std::string config = configWithTable(dir, tableFile(lowNames, lowScores));
    // Once the level is laid out: no life in reserve, 5000 points, and the ball falling
    // fast far to the left of the bat.
    writeText(dir.file("last-ball.json"),
              R"({"lives": 0, "score": 5000, "ballLaunched": true, "ballX": [200], "ballY": [650],)"
              R"( "ballDX": [0], "ballDY": [6], "ballSpeed": [6]})");
    writeText(dir.file("input.txt"),
              "5 down left\n7 up left\n"
              "200 key down K\n201 key up K\n202 key down A\n203 key up A\n204 key down I\n205 key up I\n"
              "210 key down Return\n211 key up Return\n"
              "330 key down Escape\n");
    const RunResult result = runProgram(
        KV_GAME_EXE,
        {"--headless", "--seed", "3", "--input", dir.file("input.txt"), "--load-state", dir.file("last-ball.json"),
         "--trace", dir.file("trace.txt"), "--dump-state", dir.file("state.json")},
        config);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string trace = readText(dir.file("trace.txt"));
    const long play = frameOf(trace, "screen play"), lost = frameOf(trace, "play dedouble once");
    const long gameOver = frameOf(trace, "screen gameover"), title = frameOf(trace, "screen title", 1);
    ASSERT_NE(play, -1) << trace;
    EXPECT_LT(play, lost);
    EXPECT_LT(lost, gameOver);
    EXPECT_LT(gameOver, 200) << "the name is typed on the end-of-game screen";
    EXPECT_NE(frameOf(trace, "play enter once"), -1);
    EXPECT_EQ(title, 210 + 54) << "Return, then the box wipe, then the title screen";
    const std::string state = readText(dir.file("state.json"));
    EXPECT_EQ(dumpedValue(state, "gameOverScreen"), "false");
    EXPECT_EQ(dumpedValue(state, "bestName"), R"(["KAI","AAA","BBB","CCC","DDD","EEE"])");
    EXPECT_EQ(dumpedValue(state, "bestScore"), R"(["5000","600","500","400","300","200"])");
    EXPECT_EQ(readText(config + "/kelvarin/registry.reg"),
              tableFile({"KAI", "AAA", "BBB", "CCC", "DDD", "EEE"}, {"5000", "600", "500", "400", "300", "200"}));
}

TEST(ScreensNameEntry, EscapeOnTheEndOfGameScreenEndsTheProgram) {
    const ScreensRun r = finishLevelTwelve(tableFile(lowNames, lowScores), "400 key down Escape\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(frameOf(r.trace, "screen desktop"), 401) << "the frame read after 400 is still drawn";
    EXPECT_EQ(dumpedValue(r.state, "gameOverScreen"), "true");
}

}  // namespace
}  // namespace kv::test

// Whole runs of the headless game driven by scripted input, checked through the
// trace and the dumped state.
#include <gtest/gtest.h>

#include <sstream>

#include "support/run_program.h"
#include "support/trace_lines.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

struct GameRun {
    RunResult result;
    std::string trace;
    std::string state;
};

GameRun play(const std::string& script, std::vector<std::string> extra = {}) {
    TempDir dir;
    writeText(dir.file("input.txt"), script);
    std::vector<std::string> args{"--headless", "--seed", "7", "--input", dir.file("input.txt"), "--trace",
                                  dir.file("trace.txt"), "--dump-state", dir.file("state.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun r;
    r.result = runProgram(KV_GAME_EXE, args, dir.file("config"));
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    return r;
}


TEST(GameFlow, TitleScreenRunsWithItsMusicUntilTheFrameLimit) {
    GameRun r = play("", {"--frames", "600"});
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(frameOf(r.trace, "play intro looped"), 0);
    EXPECT_EQ(frameOf(r.trace, "screen title"), 0);
    EXPECT_EQ(frameOf(r.trace, "screen play"), -1) << "no game starts without a click";
    // The state holds the game's variables by their names, reset for a new game.
    const std::pair<const char*, const char*> expected[] = {
        {"lives", "2"},       {"score", "0"},       {"scoreText", "\"000000000\""}, {"scoreLength", "9"},
        {"batX", "467"},      {"batWidth", "90"},   {"ballCount", "1"},             {"paused", "false"},
        {"fieldWidth", "1024"}, {"batLift", "50"},  {"minSpeed", "3.5"},            {"maxSpeed", "7"},
        {"running", "true"},  {"gameOverScreen", "false"}, {"levelCleared", "0"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(dumpedValue(r.state, name), value) << name;
    for (const char* name : {"ballX", "ballDY", "lifeIconPos", "bricks", "capsules", "hiddenHit", "levelDone",
                             "shotRect", "bestName", "modelScale", "titleCapsuleDY", "surfaceSet"})
        EXPECT_TRUE(dumpedValue(r.state, name)) << name;
}

TEST(GameFlow, ClickWipePauseChordResumeAndEscape) {
    const std::string script =
        "10 down left\n"
        "12 up left\n"
        "100 key down P\n"
        "102 key up P\n"
        "110 key down K\n"
        "110 key down W\n"
        "115 key down P   # P again while paused does nothing\n"
        "116 key up P\n"
        "120 key down G\n"
        "121 key up G\n"
        "121 key up K\n"
        "121 key up W\n"
        "300 key down Escape\n";
    GameRun r = play(script);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    // The click is read right after the flip of frame 10; the wipe takes 54 frames.
    EXPECT_EQ(frameOf(r.trace, "stop intro"), 10);
    EXPECT_EQ(frameOf(r.trace, "screen play"), 64);
    EXPECT_EQ(frameOf(r.trace, "play zorim looped"), 64);
    // P read after frame 100: the banner is flipped in (frame 101).
    EXPECT_EQ(frameOf(r.trace, "screen pause"), 101);
    EXPECT_EQ(frameOf(r.trace, "screen play", 1), 120);
    // The level counts as cleared in the first frame after G (resumed after frame 120);
    // the wipe runs its 54 flips and the next layout brings its own music.
    EXPECT_EQ(frameOf(r.trace, "stop zorim"), 120 + 54);
    EXPECT_EQ(frameOf(r.trace, "play valtu looped"), 120 + 54);
    EXPECT_EQ(dumpedValue(r.state, "level"), "2");
    EXPECT_EQ(dumpedValue(r.state, "score"), "100");
    EXPECT_EQ(dumpedValue(r.state, "skipLevel"), "false");
    EXPECT_EQ(dumpedValue(r.state, "paused"), "false");
    EXPECT_NE(frameOf(r.trace, "screen desktop"), -1);
}

TEST(GameFlow, EscapeWhilePausedEndsTheProgram) {
    GameRun r = play("5 down left\n80 key down P\n90 key up P\n95 key down Escape\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(dumpedValue(r.state, "paused"), "true");
    EXPECT_EQ(frameOf(r.trace, "screen desktop"), 95);
}

TEST(GameFlow, PAndGTogetherChangeNothing) {
    GameRun r = play("5 down left\n80 key down P\n80 key down G\n90 key up P\n90 key up G\n100 key down Escape\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(dumpedValue(r.state, "paused"), "false");
    EXPECT_EQ(frameOf(r.trace, "screen pause"), -1);
}

TEST(GameFlow, ChordWhilePlayingDoesNothing) {
    GameRun r = play("5 down left\n80 key down K\n80 key down W\n150 key down Escape\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(dumpedValue(r.state, "level"), "1");
    EXPECT_EQ(dumpedValue(r.state, "skipLevel"), "false");
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A script that starts a game at frame 5 and then, every 100 frames, pauses, holds
// the K+W chord and resumes, `chords` times; Escape at `escapeAt`.
std::string chordScript(int chords, int escapeAt) {
    std::string s = "5 down left\n7 up left\n";
    for (int i = 0; i < chords; ++i) {
        const int t = 100 + 100 * i;
        auto at = [&](int dt, const char* what) { s += std::to_string(t + dt) + " " + what + "\n"; };
        at(0, "key down P");
        at(2, "key up P");
        at(5, "key down K");
        at(5, "key down W");
        at(10, "key down G");
        at(12, "key up G");
        at(12, "key up K");
        at(12, "key up W");
    }
    s += std::to_string(escapeAt) + " key down Escape\n";
    return s;
}

TEST(LevelProgression, ElevenChordsReachLevelTwelveAndOneMoreWinsTheGame) {
    GameRun eleven = play(chordScript(11, 1250));
    EXPECT_EQ(eleven.result.status, 0) << eleven.result.err;
    EXPECT_EQ(dumpedValue(eleven.state, "level"), "12");
    EXPECT_EQ(dumpedValue(eleven.state, "score"), "1100");
    // Each level change runs the wipe, the effect reset (which stops the effect
    // sounds) and the next layout's music.
    for (const char* track : {"play valtu looped", "play brenx looped"})
        EXPECT_NE(frameOf(eleven.trace, track), -1) << track;
    EXPECT_EQ(frameOf(eleven.trace, "play valtu looped", 3), 110 + 1000 + 54) << "level 12 brings valtu back";

    GameRun twelve = play(chordScript(12, 1450));
    EXPECT_EQ(twelve.result.status, 0) << twelve.result.err;
    EXPECT_EQ(dumpedValue(twelve.state, "score"), "2100") << "eleven level changes and the level-12 clear";
    EXPECT_EQ(dumpedValue(twelve.state, "gameOverScreen"), "true");
    EXPECT_NE(frameOf(twelve.trace, "screen gameover"), -1);
    EXPECT_NE(frameOf(twelve.trace, "play outro looped"), -1);
}

TEST(LevelProgression, PracticeLevelStartsEveryGameThereWithItsMusic) {
    GameRun r = play("5 down left\n100 key down Escape\n", {"--level", "5"});
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(dumpedValue(r.state, "level"), "5");
    EXPECT_EQ(frameOf(r.trace, "play valtu looped"), 5 + 54);
    EXPECT_EQ(frameOf(r.trace, "play zorim looped"), -1);
}

}  // namespace
}  // namespace kv::test

// A pause taken in the very frame that loses the last ball (P held, or the window's
// focus lost) must not follow the player onto the screens between games: the
// end-of-game screen still sees the right button, the title the left one.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/state_json.h"
#include "support/trace_lines.h"

namespace kv::test {
namespace {

struct EndRun {
    RunResult result;
    std::string trace, state;
};

// The last life's ball is one frame from the bottom; `script` acts from frame 0.
EndRun loseLastBall(const std::string& script) {
    TempDir dir;
    writeText(dir.file("load.json"),
              R"({"lives": 0, "score": 250, "ballLaunched": true, "ballX": [300], "ballY": [748], "ballDX": [1],
                  "ballDY": [4], "ballSpeed": [4]})");
    writeText(dir.file("input.txt"), script);
    EndRun r;
    r.result = runProgram(KV_GAME_EXE,
                          {"--headless", "--play", "--seed", "3", "--load-state", dir.file("load.json"), "--input",
                           dir.file("input.txt"), "--trace", dir.file("trace.txt"), "--dump-state",
                           dir.file("state.json")},
                          dir.file("config"));
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    return r;
}

struct PauseCase {
    const char* name;
    const char* pauseAtLoss;
};

const PauseCase pauseCases[] = {
    {"P held", "0 key down P\n30 key up P\n"},
    {"focus lost", "0 focus lost\n"},
};

TEST(PauseAtGameEnd, TheEndOfGameScreenAndTheTitleStillReadTheMouse) {
    for (const PauseCase& c : pauseCases) {
        // Right button on the end-of-game screen, then the left one on the title.
        const EndRun r = loseLastBall(std::string(c.pauseAtLoss) +
                                      "100 down right\n102 up right\n300 down left\n302 up left\n"
                                      "500 key down Escape\n");
        ASSERT_EQ(r.result.status, 0) << c.name << ": " << r.result.err;
        const long gameOver = frameOf(r.trace, "screen gameover");
        ASSERT_NE(gameOver, -1) << c.name << ": " << r.trace;
        const long title = frameOf(r.trace, "screen title");
        EXPECT_GT(title, gameOver) << c.name << ": the right button leaves the end-of-game screen\n" << r.trace;
        EXPECT_GT(frameOf(r.trace, "screen play", 1), title) << c.name << ": the left button starts a game\n"
                                                             << r.trace;
        EXPECT_EQ(dumpedValue(r.state, "paused"), "false") << c.name;
    }
}

TEST(PauseAtGameEnd, ThePauseEndsWithTheGame) {
    for (const PauseCase& c : pauseCases) {
        const EndRun r = loseLastBall(std::string(c.pauseAtLoss) + "100 key down Escape\n");
        ASSERT_EQ(r.result.status, 0) << c.name << ": " << r.result.err;
        EXPECT_NE(frameOf(r.trace, "screen gameover"), -1) << c.name << ": " << r.trace;
        EXPECT_EQ(dumpedValue(r.state, "gameOverScreen"), "true") << c.name;
        EXPECT_EQ(dumpedValue(r.state, "paused"), "false") << c.name;
    }
}

}  // namespace
}  // namespace kv::test

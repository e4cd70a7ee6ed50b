// The mouse is released while the game is paused, so motion made then is not read:
// after G the bat stands where the pause left it, and only motion after G moves it.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

std::optional<std::string> batXAfter(const std::string& script) {
    TempDir dir;
    writeText(dir.file("input.txt"), script);
    const RunResult r = runProgram(KV_GAME_EXE,
                                   {"--headless", "--play", "--seed", "3", "--frames", "80", "--input",
                                    dir.file("input.txt"), "--dump-state", dir.file("state.json")},
                                   dir.file("config"));
    EXPECT_EQ(r.status, 0) << r.err;
    return dumpedValue(readText(dir.file("state.json")), "batX");
}

TEST(MotionDuringPause, IsDroppedAndMotionAfterGStillCounts) {
    const std::string pauseAndResume = "10 key down P\n12 key up P\n40 key down G\n42 key up G\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "467"},  // the bat starts centred
        {"20 mouse -5 0\n25 mouse -20 0\n30 mouse -35 0\n", "467"},
        {"39 mouse -35 0\n", "467"},                      // the last motion before G
        {"40 mouse -35 0\n", "397"},                      // stamped with G's frame: the first read after it
        {"30 mouse -20 0\n50 mouse -5 0\n", "457"},       // only the motion after G
        {"5 mouse -5 0\n30 mouse -20 0\n", "457"},        // motion before the pause counts
    };
    for (const auto& [motion, batX] : cases)
        EXPECT_EQ(batXAfter(pauseAndResume + motion), batX) << motion;
}

}  // namespace
}  // namespace kv::test

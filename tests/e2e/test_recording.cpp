// --record: a run recorded by the real program plays again, frame for frame, from the
// recording alone.
#include <gtest/gtest.h>

#include <cmath>

#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

struct Outcome {
    RunResult result;
    std::string state, trace;
};

// Each tag gets its own config folder, dump and trace, so a replay shares no settings with the run
// it replays. The headless options are appended after the caller's `args`.
Outcome run(const TempDir& dir, const std::string& tag, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--dump-state", dir.file(tag + ".json"), "--trace", dir.file(tag + ".trace")});
    Outcome o;
    o.result = runProgram(KV_GAME_EXE, args, dir.file("config-" + tag));
    o.state = readText(dir.file(tag + ".json"));
    o.trace = readText(dir.file(tag + ".trace"));
    return o;
}

// A game started from the title, the bat swept to and fro, the mouse clicked now and
// then, a pause and a resume.
std::string playingScript() {
    // A click at 5 starts the game; P at 600 pauses and G at 640 resumes.
    std::string s = "5 down left\n7 up left\n70 down left\n72 up left\n600 key down P\n603 key up P\n"
                    "640 key down G\n642 key up G\n";
    // Every third frame from 80 to 1497 moves by round(12·sin(f/40)), between −12 and 12; f = 80
    // gives 11. Zero moves are skipped. Clicks fall where f % 150 == 2, at 152, 302 and so on up
    // to 1352, each released three frames later.
    for (int f = 80; f < 1500; f += 3) {
        const int dx = static_cast<int>(std::lround(12 * std::sin(f / 40.0)));
        if (dx != 0) s += std::to_string(f) + " mouse " + std::to_string(dx) + " 0\n";
        if (f % 150 == 2) s += std::to_string(f) + " down left\n" + std::to_string(f + 3) + " up left\n";
    }
    return s;
}

TEST(Recording, ARecordedRunReplaysToTheSameStateAndTrace) {
    TempDir dir;
    writeText(dir.file("script.txt"), playingScript());
    const Outcome original = run(dir, "original",
                                 {"--input", dir.file("script.txt"), "--frames", "1500", "--record", dir.file("run.txt")});
    ASSERT_EQ(original.result.status, 0) << original.result.err;
    const std::string recording = readText(dir.file("run.txt"));
    // rfind at position 0 checks that the recording begins with its seed line.
    ASSERT_EQ(recording.rfind("seed ", 0), 0u) << recording.substr(0, 80);
    EXPECT_NE(recording.find("key down P"), std::string::npos);
    EXPECT_NE(recording.find("down left"), std::string::npos);

    // The replay is given no seed and no script of its own, only the recording.
    const Outcome replay = run(dir, "replay", {"--input", dir.file("run.txt"), "--frames", "1500"});
    ASSERT_EQ(replay.result.status, 0) << replay.result.err;
    EXPECT_EQ(replay.trace, original.trace);
    EXPECT_EQ(replay.state, original.state);
    // A missing score counts as zero, meaning the run did not play.
    EXPECT_NE(dumpedValue(original.state, "score").value_or("0"), "0") << "the run played";
}

// Neither run gives a seed, so each recording must name the one it used. Replaying a.txt alone
// must then reproduce run a exactly.
TEST(Recording, WithoutASeedTheRecordingNamesTheOneItUsed) {
    TempDir dir;
    writeText(dir.file("script.txt"), playingScript());
    const Outcome a =
        run(dir, "a", {"--input", dir.file("script.txt"), "--frames", "900", "--record", dir.file("a.txt")});
    const Outcome b =
        run(dir, "b", {"--input", dir.file("script.txt"), "--frames", "900", "--record", dir.file("b.txt")});
    ASSERT_EQ(a.result.status, 0) << a.result.err;
    // The script gave no seed: each recorded run picked one of its own and wrote it down.
    for (const char* file : {"a.txt", "b.txt"}) EXPECT_EQ(readText(dir.file(file)).rfind("seed ", 0), 0u) << file;
    const Outcome replay = run(dir, "replay", {"--input", dir.file("a.txt"), "--frames", "900"});
    EXPECT_EQ(replay.state, a.state);
    EXPECT_EQ(replay.trace, a.trace);
}

// A record path in a folder that does not exist must fail at start with status 2 and exactly this
// one line on standard error.
TEST(Recording, AFileThatCannotBeWrittenIsABadCommandLine) {
    TempDir dir;
    const RunResult r =
        runProgram(KV_GAME_EXE, {"--headless", "--frames", "1", "--record", dir.file("no/such/folder/run.txt")},
                   dir.file("config"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kelvarin: cannot write recording '" + dir.file("no/such/folder/run.txt") + "'\n");
}

}  // namespace
}  // namespace kv::test

// Capsules of every kind loaded just above the bat and caught in the first frame of
// play: the catch order, every catch's sound, and the state the effects leave.
#include <gtest/gtest.h>

#include <sstream>

#include "assets/kinds.h"
#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

// What one headless run leaves: the process result, the trace file and the dumped state.
struct CatchRun {
    RunResult result;
    std::string trace;
    std::string state;
};

// One ball climbing at (300, 400), one brick out of reach of each list that matters, and
// a capsule of every kind but `leftOut` overlapping the bat's top by 5 pixels.
std::string capsulesOnTheBat(std::initializer_list<CapsuleKind> leftOut) {
    std::ostringstream out;
    // The ball is launched and climbing. One Brique1 at the top left and one Incassable at the top
    // right keep those lists non-empty, and "last": -1 empties every other brick list.
    out << R"({"ballLaunched": true, "ballX": [300], "ballY": [400], "ballDX": [2], "ballDY": [-5], "ballSpeed": [5],)"
        << R"( "bricks": {"Brique1": {"rect": [[0, 40, 40, 60]]}, "Incassable": {"rect": [[984, 40, 1024, 60]]},)"
        << R"( "Brique2": {"last": -1}, "Brique3": {"last": -1}, "Brique4": {"last": -1}, "Brique5": {"last": -1},)"
        << R"( "Brique6": {"last": -1}, "Brique7": {"last": -1}, "Brique8": {"last": -1}, "Cachee": {"last": -1}},)"
        << R"( "capsules": {)";
    bool first = true;
    // Capsules are written in kind-index order. Each falls at (480, 700) with fall 3, and its rect
    // from 480,703 to 520,723 overlaps the bat.
    for (int k = 0; k < capsuleKindCount; ++k) {
        bool skip = false;
        // A kind is skipped if it matches any entry of leftOut.
        for (CapsuleKind c : leftOut) skip = skip || c == k;
        if (skip) continue;
        // A separator goes before every entry but the first, which keeps the JSON object valid.
        out << (first ? "" : ", ") << '"' << capsuleKindNames[static_cast<size_t>(k)] << '"'
            << R"(: {"falling": true, "x": 480, "y": 700, "fall": 3, "rect": [480, 703, 520, 723]})";
        first = false;
    }
    out << "}}";
    return out.str();
}

CatchRun runFrames(int frames, const std::string& stateJson) {
    TempDir dir;
    writeText(dir.file("input.txt"), "");
    writeText(dir.file("load.json"), stateJson);
    CatchRun r;
    // A fixed seed of 3 and an empty input script keep runs alike, and the config folder lives
    // inside the temporary directory.
    r.result = runProgram(KV_GAME_EXE,
                          {"--headless", "--play", "--seed", "3", "--frames", std::to_string(frames), "--input",
                           dir.file("input.txt"), "--trace", dir.file("trace.txt"), "--dump-state",
                           dir.file("state.json"), "--load-state", dir.file("load.json")},
                          dir.file("config"));
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    return r;
}

// The sound operations of frame 0 of play, after the music has started.
std::vector<std::string> soundsOfFirstFrame(const std::string& trace) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    std::string line;
    bool music = false;
    while (std::getline(in, line)) {
        // Lines up to the start of the looped music are skipped, so only the catch sounds and what
        // follows them in frame 0 are kept.
        if (line == "0 play zorim looped") {
            music = true;
            continue;
        }
        // rfind at position 0 tests for the "0 " frame prefix, which substr(2) then removes.
        if (music && line.rfind("0 ", 0) == 0) out.push_back(line.substr(2));
    }
    return out;
}

// The sounds of the catches of `kinds`, in the order given.
std::vector<std::string> catchSounds(std::initializer_list<CapsuleKind> kinds) {
    std::vector<std::string> out;
    for (CapsuleKind k : kinds) {
        // A Ballx2 catch plays loseballe and no pickup sound.
        if (k == Ballx2) {
            out.emplace_back("play loseballe once");
            continue;
        }
        // Rainbonus plays thunder and starts the rain loop at volume 0 before its pickup sound.
        // Wind likewise starts its loop before its pickup.
        if (k == Rainbonus) {
            out.emplace_back("play thunder once");
            out.emplace_back("volume rain 0");
            out.emplace_back("play rain looped");
        }
        if (k == Wind) out.emplace_back("play wind looped");
        out.emplace_back("play ramassebonus once");
    }
    return out;
}

// The dumped slot of `kind`, e.g. {"falling":false,...}.
std::string dumpedSlot(const std::string& state, CapsuleKind kind) {
    // The key includes the opening brace, so only the slot object itself matches.
    const std::string key = "\"" + std::string(capsuleKindNames[static_cast<size_t>(kind)]) + "\":{";
    const size_t at = state.find(key);
    if (at == std::string::npos) return "";
    // Returns the text from that brace to the first closing brace after the key, inclusive. The
    // length is that brace's index minus the start, plus 1, and the result is empty when the kind
    // is absent.
    return state.substr(at + key.size() - 1, state.find('}', at) - at - key.size() + 2);
}

TEST(BonusCatches, EveryKindButKillsAndNextIsCaughtInCatchOrderInOneFrame) {
    // Kills and Next are left out because, as the later tests show, Kills ends the frame's catches
    // and Next changes the level.
    CatchRun r = runFrames(1, capsulesOnTheBat({Kills, Next}));
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    // The list gives the order in which the catches happen within the one frame.
    EXPECT_EQ(soundsOfFirstFrame(r.trace),
              catchSounds({Bonusgun, Ballx2, GunPlus, Rainbonus, X,    Boa,  Slow, Goa,  Big,  Small, Short,
                           Long,     Glue,   Life,    Mega,      Ptsp, Ptsm, Mphp, Mphm, Wind, Wall}))
        << r.trace;
    // 19 catches at 12, then +1000 and -1000.
    EXPECT_EQ(dumpedValue(r.state, "score"), "228");
    EXPECT_EQ(dumpedValue(r.state, "lives"), "3");
    // Ballx2 gives 2 balls, X 8, Boa leaves 8; Goa puts all at 7, Mphm at 6, Mphp leaves them.
    EXPECT_EQ(dumpedValue(r.state, "ballCount"), "8");
    // Only the first 8 entries, the live balls, carry speeds; the other 11 array slots are zero.
    EXPECT_EQ(dumpedValue(r.state, "ballDY"), "[-6,6,6,-6,6,-6,6,-6,0,0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(dumpedValue(r.state, "ballDX"), "[2.4,-2.4,-2.4,-2.4,2.4,2.4,2.4,-2.4,0,0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(dumpedValue(r.state, "excShown"), "false") << "Boa met more than one ball";
    // Big then Small, Short then Long: back where they were.
    EXPECT_EQ(dumpedValue(r.state, "ballWidth"), "15");
    EXPECT_EQ(dumpedValue(r.state, "batWidth"), "90");
    EXPECT_EQ(dumpedValue(r.state, "batX"), "467");
    EXPECT_EQ(dumpedValue(r.state, "glueActive"), "true");
    EXPECT_EQ(dumpedValue(r.state, "fastTaken"), "true");
    EXPECT_EQ(dumpedValue(r.state, "slowTaken"), "false");
    // Both pending guns settle in the drawing step: gun+ with its volley ready.
    EXPECT_EQ(dumpedValue(r.state, "gunActive"), "false");
    EXPECT_EQ(dumpedValue(r.state, "gunPlusActive"), "true");
    EXPECT_EQ(dumpedValue(r.state, "gunPlusReady"), "true");
    EXPECT_EQ(dumpedValue(r.state, "gunPending"), "false");
    EXPECT_EQ(dumpedValue(r.state, "gunPlusPending"), "false");
    for (const char* on : {"rainActive", "hiddenShown", "windActive", "megaActive", "wallDissolve"})
        EXPECT_EQ(dumpedValue(r.state, on), "true") << on;
    EXPECT_EQ(dumpedValue(r.state, "fireLatch"), "false");
    // Every caught slot is stopped, and its rect is collapsed to zero height at (480, 0).
    for (int k = 0; k < capsuleKindCount; ++k) {
        const std::string slot = dumpedSlot(r.state, static_cast<CapsuleKind>(k));
        if (k == Kills || k == Next) continue;
        EXPECT_NE(slot.find("\"falling\":false"), std::string::npos) << slot;
        EXPECT_NE(slot.find("\"rect\":[480,0,520,0]"), std::string::npos) << slot;
    }
}

TEST(BonusCatches, KillsEndsTheFramesCatchesAndEmptiesTheKindsAfterIt) {
    // Every kind is loaded here, and Kills is caught after Glue.
    CatchRun r = runFrames(1, capsulesOnTheBat({}));
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    std::vector<std::string> expected =
        catchSounds({Bonusgun, Ballx2, GunPlus, Rainbonus, X, Boa, Slow, Goa, Big, Small, Short, Long, Glue, Kills});
    // After the catch sounds, Kills stops wind, finbonuss, exclamm, rain and thunder.
    for (const char* stopped : {"wind", "finbonuss", "exclamm", "rain", "thunder"})
        expected.push_back(std::string("stop ") + stopped);
    EXPECT_EQ(soundsOfFirstFrame(r.trace), expected) << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "score"), "256") << "13 catches at 12 and Kills at 100";
    // Lives drop from 3 to 1, and the game keeps running with one ball that is not launched.
    EXPECT_EQ(dumpedValue(r.state, "lives"), "1");
    EXPECT_EQ(dumpedValue(r.state, "running"), "true");
    EXPECT_EQ(dumpedValue(r.state, "ballCount"), "1");
    EXPECT_EQ(dumpedValue(r.state, "ballLaunched"), "false");
    EXPECT_EQ(dumpedValue(r.state, "megaActive"), "false");
    EXPECT_EQ(dumpedValue(r.state, "gunPlusPending"), "false");
    // Kinds after Kills in catch order stay where they were loaded, not falling and never caught.
    for (CapsuleKind later : {Life, Mega, Ptsp, Ptsm, Mphp, Mphm, Wind, Next, Wall}) {
        const std::string slot = dumpedSlot(r.state, later);
        EXPECT_NE(slot.find("\"falling\":false"), std::string::npos) << slot;
        EXPECT_NE(slot.find("\"rect\":[480,703,520,723]"), std::string::npos) << "not caught: " << slot;
    }
}

TEST(BonusCatches, NextCaughtWithTheRestClearsTheLevelAndTheGunPlusVolleyStaysReady) {
    // 60 frames leave time for the level change to finish after frame 0.
    CatchRun r = runFrames(60, capsulesOnTheBat({Kills}));
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    const std::vector<std::string> sounds = soundsOfFirstFrame(r.trace);
    const std::vector<std::string> expected =
        catchSounds({Bonusgun, Ballx2, GunPlus, Rainbonus, X,    Boa,  Slow, Goa,  Big,  Small, Short,
                     Long,     Glue,   Life,    Mega,      Ptsp, Ptsm, Mphp, Mphm, Wind, Next,  Wall});
    // Frame 0 holds more sounds than the catches, so only its first sounds are compared.
    ASSERT_GE(sounds.size(), expected.size()) << r.trace;
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + static_cast<long>(expected.size())), expected);
    // 20 catches at 12, +1000 - 1000, and the 100 of the level change.
    EXPECT_EQ(dumpedValue(r.state, "score"), "340");
    EXPECT_EQ(dumpedValue(r.state, "level"), "2");
    EXPECT_EQ(dumpedValue(r.state, "lives"), "3");
    EXPECT_EQ(dumpedValue(r.state, "skipLevel"), "false");
    // The gun+ volley stays ready across the level change even though gun+ itself is off.
    EXPECT_EQ(dumpedValue(r.state, "gunPlusActive"), "false");
    EXPECT_EQ(dumpedValue(r.state, "gunPlusReady"), "true");
}

}  // namespace
}  // namespace kv::test

// The built game reads the table from the player's settings folder at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "persist/registry_file.h"
#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

std::string tableFile(const std::string& played, const std::vector<std::string>& names,
                      const std::vector<std::string>& scores) {
    // Builds the table file in the form the game writes; names and scores must each have at least
    // six entries.
    std::string s = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n";
    s += "\"played\"=\"" + played + "\"\n";
    // Names go through reg::escapeText so quotes and backslashes stay valid inside the quoted
    // value; scores are written unescaped.
    for (size_t k = 0; k < 6; ++k) s += "\"name" + std::to_string(k) + "\"=\"" + reg::escapeText(names[k]) + "\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"High" + std::to_string(k) + "\"=\"" + scores[k] + "\"\n";
    return s;
}

// The exit result, the dumped state JSON, and the store file as it stands after the run.
struct Start {
    RunResult result;
    std::string state;
    std::string store;
};

// Runs the headless game for five frames with `store` (if any) as its registry.reg.
Start startGame(const TempDir& dir, const std::optional<std::string>& store) {
    const std::string config = dir.file("config");
    // The settings folder is made in advance, so with no store the game still finds an empty
    // folder.
    std::filesystem::create_directories(config + "/kelvarin");
    if (store) writeText(config + "/kelvarin/registry.reg", *store);
    Start s;
    s.result = runProgram(KV_GAME_EXE, {"--headless", "--frames", "5", "--dump-state", dir.file("state.json")}, config);
    s.state = readText(dir.file("state.json"));
    // Read after the run, so it shows any defaults or repairs the game wrote back.
    s.store = readText(config + "/kelvarin/registry.reg");
    return s;
}

class TableInGame : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests need the built game binary and are skipped without it.
        if (!std::filesystem::exists(KV_GAME_EXE)) GTEST_SKIP() << "build the game first: " << KV_GAME_EXE;
    }
    TempDir dir_;
};

TEST_F(TableInGame, ShowsTheStoredTableAsRead) {
    const std::vector<std::string> scores{"90000", "80000", "70000", "60000", "50000", "40000"};
    // Cases cover a quote, a backslash, four letters, an empty name and a space; the JSON dump
    // escapes the quote and backslash again.
    const Start s = startGame(dir_, tableFile("true", {"ABC", "D\"F", "G\\I", "JKLM", "", "P Q"}, scores));
    ASSERT_EQ(s.result.status, 0) << s.result.err;
    EXPECT_EQ(dumpedValue(s.state, "bestName"), R"(["ABC","D\"F","G\\I","JKLM","","P Q"])");
    EXPECT_EQ(dumpedValue(s.state, "bestScore"), R"(["90000","80000","70000","60000","50000","40000"])");
    EXPECT_EQ(dumpedValue(s.state, "played"), R"("true")");
    // The four-letter name is repaired in the store for the next start.
    EXPECT_EQ(s.store, tableFile("true", {"ABC", "D\"F", "G\\I", "XAM", "", "P Q"}, scores));
}

TEST_F(TableInGame, TheFirstStartWritesAndShowsTheDefaults) {
    const Start s = startGame(dir_, std::nullopt);
    ASSERT_EQ(s.result.status, 0) << s.result.err;
    // With no store, the defaults are shown and then written out with "played" set to "true"; XAM
    // here is also what the four-letter name at slot 3 was repaired to.
    EXPECT_EQ(dumpedValue(s.state, "bestName"), R"(["WUX","VOB","TUZ","XAM","DIX","KEX"])");
    EXPECT_EQ(dumpedValue(s.state, "bestScore"), R"(["10000","9000","8000","7000","6000","5000"])");
    EXPECT_EQ(s.store, tableFile("true", {"WUX", "VOB", "TUZ", "XAM", "DIX", "KEX"},
                                 {"10000", "9000", "8000", "7000", "6000", "5000"}));
}

TEST_F(TableInGame, ADamagedStoreIsKeptAsideAndTheGameStarts) {
    // Lacks the export line and ends inside a quoted value, so parsing fails.
    const std::string damaged = "[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n\"played\"=\"tr";
    const Start s = startGame(dir_, damaged);
    ASSERT_EQ(s.result.status, 0) << s.result.err;
    EXPECT_EQ(dumpedValue(s.state, "bestName"), R"(["WUX","VOB","TUZ","XAM","DIX","KEX"])");
    // The original bytes are moved unchanged to registry.reg.bad, and the game carries on with the
    // default table.
    EXPECT_EQ(readText(dir_.file("config/kelvarin/registry.reg.bad")), damaged);
}

TEST_F(TableInGame, AStoreOutOfReachEndsTheStartWithTheRegistryMessage) {
    // The settings folder would have to be made inside a plain file.
    writeText(dir_.file("blocker"), "x");
    // The plain file "blocker" is given as the settings base, so the start must fail with a
    // nonzero status and the registry message on stderr.
    const RunResult r = runProgram(KV_GAME_EXE, {"--headless", "--frames", "5"}, dir_.file("blocker"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("There is a problem with the registry\nSorry"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kv::test

// The best-players table: first run, repair, the check after a game, storing the
// winner, and what happens when the stored table is damaged or out of reach.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>

#include "assets/pack_writer.h"
#include "persist/best_players.h"
#include "persist_support.h"
#include "platform/trace.h"
#include "support/fake_sound.h"

namespace kv::test {
namespace {

using Names = std::array<std::string, 6>;

// Default names and scores, both kept as text, which is why the six-string Names type serves for
// scores too.
const Names defaultNames{"WUX", "VOB", "TUZ", "XAM", "DIX", "KEX"};
const Names defaultScores{"10000", "9000", "8000", "7000", "6000", "5000"};

// The store's text for a whole table, in the order the game writes it.
std::string tableFile(const std::string& played, const Names& names, const Names& scores) {
    // Every stored file starts with the export header and then the game key's section.
    std::string s = std::string(exportStart) + gameKeyHeader;
    const auto line = [](const std::string& name, const std::string& text) {
        // Each value is passed through reg::escapeText, so the expected text matches what the
        // store writes byte for byte, including the name with a quote and a backslash used below.
        return '"' + name + "\"=\"" + reg::escapeText(text) + "\"\n";
    };
    // The order is the played marker, name0 to name5, then High0 to High5; whole-file comparisons
    // depend on it.
    s += line("played", played);
    for (size_t k = 0; k < 6; ++k) s += line("name" + std::to_string(k), names[k]);
    for (size_t k = 0; k < 6; ++k) s += line("High" + std::to_string(k), scores[k]);
    return s;
}

class BestPlayers : public StoreTest {
protected:
    BestPlayers() {
        std::vector<PackItem> waves;
        // Every sound setup gets a tiny wave item with the bytes 1, 2, 3, so the bank loads
        // without the real pack.
        for (const SoundSetup& s : soundSetups) waves.push_back({pack::Kind::Wave, std::string(s.name), {1, 2, 3}});
        pack_ = std::make_unique<ResourceStore>(ResourceStore::fromBytes(buildPack(waves), "test pack"));
        bank_ = std::make_unique<SoundBank>(device_, trace_);
        bank_->loadAll(*pack_);
        // Giving the game this bank makes the enter sound show up in the device log.
        game_->sounds = bank_.get();
    }

    Game& g() { return *game_; }
    int enterPlays() const {
        // Counts log entries that read as the enter sound's integer SoundId value followed by "
        // play once".
        const std::string enter = std::to_string(static_cast<int>(SoundId::enter)) + " play once";
        return static_cast<int>(std::count(device_.log.ops.begin(), device_.log.ops.end(), enter));
    }
    Names storedNames() const { return stored("name"); }
    Names storedScores() const { return stored("High"); }
    // Changes only the in-memory table, which lets a test tell whether the check reloaded it from
    // the store.
    void setMemory(const Names& names, const Names& scores) {
        g().s.title.bestName = names;
        g().s.title.bestScore = scores;
    }
    // A finished game with `score`, checked against the table.
    void finishGame(int32_t score) {
        g().s.score.score = score;
        bestPlayerCheck(g());
    }
    void typeName(const std::string& letters) {
        // storeWinner reads the name from the text that follows the prompt.
        g().s.flow.entryText = std::string(namePrompt) + letters;
        storeWinner(g());
    }

private:
    // Reads the six values under the game's key straight from the store, bypassing the in-memory
    // table.
    Names stored(const std::string& prefix) const {
        Names out;
        for (size_t k = 0; k < 6; ++k)
            out[k] = loadText(RegistryRoot::currentUser, "Software\\KVR\\reg", prefix + std::to_string(k));
        return out;
    }

    std::unique_ptr<Game> game_ = std::make_unique<Game>();
    FakeSoundDevice device_;
    Trace trace_;
    std::unique_ptr<ResourceStore> pack_;
    // bank_ is constructed with device_ and trace_, which are declared earlier, so both exist
    // before it and are destroyed after it.
    std::unique_ptr<SoundBank> bank_;
};

// With no file present, the load writes the default table with played set to "true" and shows it.
TEST_F(BestPlayers, FirstRunWritesTheDefaultsAndShowsThem) {
    loadBestPlayers(g());
    EXPECT_EQ(storeBytes(), tableFile("true", defaultNames, defaultScores));
    EXPECT_EQ(g().s.title.bestName, defaultNames);
    EXPECT_EQ(g().s.title.bestScore, defaultScores);
    EXPECT_EQ(g().s.title.played, "") << "the marker keeps the value read before the defaults";
    // Loading never plays the enter sound.
    EXPECT_EQ(enterPlays(), 0);
}

TEST_F(BestPlayers, OnlyAMarkerOfExactlyTrueKeepsTheTable) {
    const Names names{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"};
    const Names scores{"60", "50", "40", "30", "20", "10"};
    const struct {
        std::string played;
        bool kept;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"", false}, {"true ", false}, {"yes", false}};
    for (const auto& c : cases) {
        const std::string before = tableFile(c.played, names, scores);
        writeStore(before);
        loadBestPlayers(g());
        // The marker in memory is whatever was read, whichever branch is taken.
        EXPECT_EQ(g().s.title.played, c.played);
        if (c.kept) {
            EXPECT_EQ(storeBytes(), before) << "nothing is written";
            EXPECT_EQ(g().s.title.bestName, names);
            EXPECT_EQ(g().s.title.bestScore, scores);
        } else {
            EXPECT_EQ(storeBytes(), tableFile("true", defaultNames, defaultScores)) << c.played;
            EXPECT_EQ(g().s.title.bestName, defaultNames) << c.played;
            EXPECT_EQ(g().s.title.bestScore, defaultScores) << c.played;
        }
    }
}

// A name longer than three characters goes back to its slot's default (TUZ in slot 2). A score
// that is not one to nine plain digits goes back to its default (6000 in slot 4). An empty name is
// allowed.
TEST_F(BestPlayers, LoadRepairsTheStoreButShowsWhatItRead) {
    const struct {
        std::string name;
        std::string score;
        bool nameRepaired;
        bool scoreRepaired;
    } cases[] = {
        {"ABCD", "123", true, false},          // four letters
        {"", "", false, true},                 // empty name stays; an empty score is no number
        {"AB", "1234567890", false, true},     // ten digits
        {"A\"\\", "999999999", false, false},  // nine digits is the longest kept
        {"XY", "12a", false, true},            // not a number
        {"XY", " 50", false, true},
        {"XY", "-5", false, true},
        {"XY", "007", false, false},  // leading zeros are still a number
        {"LONGER", "lots", true, true},
    };
    for (const auto& c : cases) {
        Names names = defaultNames, scores = defaultScores;
        names[2] = c.name;
        scores[4] = c.score;
        writeStore(tableFile("true", names, scores));
        loadBestPlayers(g());
        EXPECT_EQ(g().s.title.bestName, names) << "memory keeps what was read";
        EXPECT_EQ(g().s.title.bestScore, scores);
        EXPECT_EQ(storedNames()[2], c.nameRepaired ? "TUZ" : c.name) << c.name;
        EXPECT_EQ(storedScores()[4], c.scoreRepaired ? "6000" : c.score) << c.score;
    }
}

// bestPlayerCheck reloads the table from the store even for a losing score, so the repaired name
// appears then.
TEST_F(BestPlayers, ARepairedNameShowsAfterTheNextGame) {
    Names names = defaultNames;
    names[0] = "ABCD";
    writeStore(tableFile("true", names, defaultScores));
    loadBestPlayers(g());
    EXPECT_EQ(g().s.title.bestName[0], "ABCD");
    finishGame(10);
    EXPECT_EQ(g().s.title.bestName[0], "WUX");
}

// The cases show how text becomes a number. Leading whitespace is skipped, an optional sign must
// be directly followed by digits, reading stops at the first non-digit, text without digits gives
// 0, and values saturate at the 32-bit limits.
TEST_F(BestPlayers, ScoresCompareAsNumbers) {
    const struct {
        std::string text;
        int32_t value;
    } cases[] = {{"10000", 10000},
                 {"0", 0},
                 {"007", 7},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1},
                 {"-5", -5},
                 {"+5", 5},
                 {" 5", 5},
                 {"\t 42", 42},
                 {"12a", 12},  // the number the text starts with
                 {"", 0},      // no number at all
                 {"lots", 0},
                 {"-", 0},
                 {"+ 5", 0},
                 {"2147483648", 2147483647},  // beyond 32 bits: the nearest 32-bit value
                 {"-99999999999999999999", -2147483647 - 1},
                 {"99999999999999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(scoreValue(c.text), c.value) << c.text;
}

// The place a score wins against the default table, and the table after the check.
TEST_F(BestPlayers, TheCheckFindsThePlaceAndMakesRoom) {
    // The place is the first slot whose stored score is at or below the new one, so a tie goes
    // above: 10000 takes 0 and 9999 takes 1. Slots from the place downward shift down one, the
    // last is dropped, and the place keeps its old entry until a name is stored.
    const struct {
        int32_t score;
        int place;  // -1: none
        Names names;
        Names scores;
    } cases[] = {
        {2000000000, 0, {"WUX", "WUX", "VOB", "TUZ", "XAM", "DIX"}, {"10000", "10000", "9000", "8000", "7000", "6000"}},
        {10000, 0, {"WUX", "WUX", "VOB", "TUZ", "XAM", "DIX"}, {"10000", "10000", "9000", "8000", "7000", "6000"}},
        {9999, 1, {"WUX", "VOB", "VOB", "TUZ", "XAM", "DIX"}, {"10000", "9000", "9000", "8000", "7000", "6000"}},
        {7000, 3, {"WUX", "VOB", "TUZ", "XAM", "XAM", "DIX"}, {"10000", "9000", "8000", "7000", "7000", "6000"}},
        {6000, 4, {"WUX", "VOB", "TUZ", "XAM", "DIX", "DIX"}, {"10000", "9000", "8000", "7000", "6000", "6000"}},
    };
    for (const auto& c : cases) {
        writeStore(tableFile("true", defaultNames, defaultScores));
        loadBestPlayers(g());
        // Clears the entry flags left by the previous case.
        g().s.flow = {};
        const int playsBefore = enterPlays();
        finishGame(c.score);
        EXPECT_EQ(g().s.flow.tablePosition, c.place) << c.score;
        EXPECT_TRUE(g().s.flow.nameEntry);
        EXPECT_TRUE(g().s.flow.keysUp);
        // Both the entry text and its previous copy start as the bare prompt, waiting for the
        // name.
        EXPECT_EQ(g().s.flow.entryText, "Enter Your Name : ");
        EXPECT_EQ(g().s.flow.previousEntryText, "Enter Your Name : ");
        EXPECT_EQ(enterPlays(), playsBefore + 1);
        EXPECT_EQ(storedNames(), c.names) << c.score;
        EXPECT_EQ(storedScores(), c.scores) << c.score;
        // After a winning check, memory is reloaded from the shifted store.
        EXPECT_EQ(g().s.title.bestName, c.names) << "reloaded";
        EXPECT_EQ(g().s.title.bestScore, c.scores);
    }
}

TEST_F(BestPlayers, ALowScoreWinsNothingAndWritesNothing) {
    // 4999 is one below the lowest default of 5000, so it wins no place.
    for (int32_t score : {4999, 100, 0}) {
        writeStore(tableFile("true", defaultNames, defaultScores));
        loadBestPlayers(g());
        const std::string before = storeBytes();
        setMemory({"m", "m", "m", "m", "m", "m"}, {"99999", "99999", "99999", "99999", "99999", "99999"});
        g().s.flow = {};
        finishGame(score);
        EXPECT_FALSE(g().s.flow.nameEntry);
        EXPECT_FALSE(g().s.flow.keysUp);
        EXPECT_EQ(g().s.flow.entryText, "");
        EXPECT_EQ(enterPlays(), 0);
        // When a score wins nothing, the store is left byte for byte as it was.
        EXPECT_EQ(storeBytes(), before) << "byte for byte";
        // The junk placed in memory by setMemory is replaced, which shows the check reloaded the
        // table anyway.
        EXPECT_EQ(g().s.title.bestName, defaultNames) << "the table is read again";
        EXPECT_EQ(g().s.title.bestScore, defaultScores);
    }
}

// 5000 ties the last slot and takes place 5. Nothing shifts, so the store is unchanged and memory
// is not reloaded until the name is stored.
TEST_F(BestPlayers, TheLastPlaceMovesNothingAndIsNotReloaded) {
    loadBestPlayers(g());
    const std::string before = storeBytes();
    const Names memoryNames{"m0", "m1", "m2", "m3", "m4", "m5"};
    setMemory(memoryNames, defaultScores);
    finishGame(5000);
    EXPECT_EQ(g().s.flow.tablePosition, 5);
    EXPECT_TRUE(g().s.flow.nameEntry);
    EXPECT_EQ(enterPlays(), 1);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(g().s.title.bestName, memoryNames);
    typeName("NEW");
    EXPECT_EQ(storedNames(), (Names{"WUX", "VOB", "TUZ", "XAM", "DIX", "NEW"}));
    EXPECT_EQ(storedScores(), (Names{"10000", "9000", "8000", "7000", "6000", "5000"}));
    EXPECT_EQ(g().s.title.bestName, storedNames());
}

TEST_F(BestPlayers, TheWinnerTakesThePlaceMade) {
    loadBestPlayers(g());
    // 7500 falls between 8000 and 7000, giving place 3.
    finishGame(7500);
    ASSERT_EQ(g().s.flow.tablePosition, 3);
    typeName("ZED");
    const Names names{"WUX", "VOB", "TUZ", "ZED", "XAM", "DIX"};
    const Names scores{"10000", "9000", "8000", "7500", "7000", "6000"};
    // Once stored, the entry text is just the name, without the prompt.
    EXPECT_EQ(g().s.flow.entryText, "ZED");
    EXPECT_EQ(storedNames(), names);
    EXPECT_EQ(storedScores(), scores);
    EXPECT_EQ(g().s.title.bestName, names);
    EXPECT_EQ(g().s.title.bestScore, scores);
    EXPECT_EQ(storeBytes(), tableFile("true", names, scores));
}

TEST_F(BestPlayers, TheNameIsTheThreeCharactersAfterThePrompt) {
    const struct {
        std::string typed;  // after the prompt
        std::string name;
    } cases[] = {{"ABC", "ABC"}, {"   ", "???"}, {"A B", "A B"}, {"  Z", "  Z"},
                 {"AB", "AB"},   {"", ""},       {"ABCD", "ABC"}};
    for (const auto& c : cases) {
        // Sets the place and score directly, so storeWinner is tested without a check before it.
        g().s.flow.tablePosition = 1;
        g().s.score.score = 9500;
        typeName(c.typed);
        EXPECT_EQ(g().s.flow.entryText, c.name) << c.typed;
        EXPECT_EQ(storedNames()[1], c.name);
        // The score is stored as decimal text.
        EXPECT_EQ(storedScores()[1], "9500");
        EXPECT_EQ(g().s.title.bestName[1], c.name);
    }
}

// The place is looked for among the scores the shift will move, which are those of the
// store: a score repaired there at load ranks as repaired, though memory still shows the
// text that was read until the first reload.
TEST_F(BestPlayers, ThePlaceIsFoundAmongTheStoredScoresSoTheTableStaysInOrder) {
    const struct {
        std::string High0;
        int32_t score;
        int place;  // -1: none
    } cases[] = {
        {"lots", 100, -1},     // repaired to 10000: 100 wins nothing
        {"lots", 10000, 0},    // against the repaired 10000
        {"lots", 9500, 1},
        {"-5", 100, -1},       // repaired to 10000 too (not plain digits)
        {"1234567890", 9000, 1},  // ten digits: repaired to 10000
    };
    for (const auto& c : cases) {
        Names scores = defaultScores;
        scores[0] = c.High0;
        writeStore(tableFile("true", defaultNames, scores));
        loadBestPlayers(g());
        // Confirms that memory still holds the unrepaired text, so any difference in ranking comes
        // from the store.
        ASSERT_EQ(g().s.title.bestScore[0], c.High0) << "memory shows what was read";
        g().s.flow = {};
        finishGame(c.score);
        EXPECT_EQ(g().s.flow.nameEntry, c.place >= 0) << c.High0 << " " << c.score;
        if (c.place >= 0) {
            EXPECT_EQ(g().s.flow.tablePosition, c.place) << c.High0 << " " << c.score;
        }
        const Names stored = storedScores();
        // Whatever the case, the stored table stays in non-increasing order by value.
        for (size_t k = 1; k < 6; ++k)
            EXPECT_GE(scoreValue(stored[k - 1]), scoreValue(stored[k])) << c.High0 << " " << c.score << " at " << k;
    }
}

TEST_F(BestPlayers, ScoresWithASignOrSpacesAreNumbersWhenTheStoreHoldsThem) {
    // Written after the load (by hand, or by another program): the check reads them as numbers.
    loadBestPlayers(g());
    Names scores = defaultScores;
    scores[3] = " 7500";
    scores[4] = "+6500";
    scores[5] = "-5";
    writeStore(tableFile("true", defaultNames, scores));
    // The scores were rewritten after the load, so the check ranks against " 7500", "+6500" and
    // "-5" read as numbers.
    finishGame(7000);
    EXPECT_EQ(g().s.flow.tablePosition, 4) << "7000 is below ' 7500' and above '+6500'";
    g().s.flow = {};
    writeStore(tableFile("true", defaultNames, scores));
    finishGame(-3);
    EXPECT_EQ(g().s.flow.tablePosition, 5) << "-3 reaches -5";
    g().s.flow = {};
    writeStore(tableFile("true", defaultNames, scores));
    finishGame(-6);
    EXPECT_FALSE(g().s.flow.nameEntry) << "-6 is below -5";
}

TEST_F(BestPlayers, AMissingScoreIsRepairedBeforeAnyGameReachesIt) {
    // A store holding only the played marker leaves every name and score to be read as empty text.
    writeStore(std::string(gameKeyHeader) + "\"played\"=\"true\"\n");
    loadBestPlayers(g());
    EXPECT_EQ(g().s.title.bestScore, (Names{"", "", "", "", "", ""}));
    EXPECT_EQ(storedScores(), defaultScores) << "every missing score is repaired";
    EXPECT_EQ(storedNames(), (Names{"", "", "", "", "", ""})) << "empty names are short enough";
    finishGame(0);
    EXPECT_FALSE(g().s.flow.nameEntry) << "0 is below the repaired 5000";
}

TEST_F(BestPlayers, AnUnreadableFileIsKeptAsideAndTheDefaultsWritten) {
    // A file cut off inside a value line cannot be read as a whole.
    const std::string damaged = tableFile("true", defaultNames, defaultScores) + "\"name9\"=\"cut sh";
    writeStore(damaged);
    loadBestPlayers(g());
    // The unreadable file is kept as registry.reg.bad, and the default table is then written in
    // its place.
    EXPECT_EQ(readText(home_.folder() + "/registry.reg.bad"), damaged);
    EXPECT_EQ(storeBytes(), tableFile("true", defaultNames, defaultScores));
    EXPECT_EQ(g().s.title.bestName, defaultNames);
}

TEST_F(BestPlayers, AStoreOutOfReachAtStartUpThrows) {
    // XDG_CONFIG_HOME is pointed at a plain file, so the settings folder cannot exist under it.
    // The fixture's destructor restores the variable.
    writeText(home_.home() + "/blocker", "x");
    setEnv("XDG_CONFIG_HOME", (home_.home() + "/blocker").c_str());
    EXPECT_THROW(loadBestPlayers(g()), SettingsError);
}

TEST_F(BestPlayers, AStoreThatCannotBeWrittenAtStartUpThrows) {
    if (!folderModesApply()) GTEST_SKIP() << "folder modes are not permissions here";
    std::filesystem::create_directories(home_.folder());
    ::chmod(home_.folder().c_str(), 0500);
    // With the folder at mode 0500 (it can be read and entered but not written), the defaults
    // cannot be saved and the load throws. EXPECT_THROW does not end the test, so the mode is
    // still set back to 0700 afterwards.
    EXPECT_THROW(loadBestPlayers(g()), SettingsError);
    ::chmod(home_.folder().c_str(), 0700);
}

TEST_F(BestPlayers, StoreFailuresAfterAGameGoUnnoticed) {
    loadBestPlayers(g());
    const std::string damaged = "[broken\n";
    writeStore(damaged);
    // After a game the store cannot be read, yet the check still finds place 1, starts name entry
    // and plays the enter sound without throwing.
    finishGame(9500);
    EXPECT_EQ(g().s.flow.tablePosition, 1);
    EXPECT_TRUE(g().s.flow.nameEntry);
    EXPECT_EQ(enterPlays(), 1);
    EXPECT_EQ(g().s.title.bestName, defaultNames) << "memory stays as it was";
    typeName("ABC");
    EXPECT_EQ(g().s.title.bestName, defaultNames);
    // Neither the check nor storeWinner writes over the damaged file.
    EXPECT_EQ(storeBytes(), damaged) << "nothing written over a file that could not be read";
}

TEST_F(BestPlayers, WorksWithoutSounds) {
    // A fresh Game whose sounds were never set: the check still finds place 0 for 20000 and starts
    // name entry.
    auto quiet = std::make_unique<Game>();
    loadBestPlayers(*quiet);
    quiet->s.score.score = 20000;
    bestPlayerCheck(*quiet);
    EXPECT_EQ(quiet->s.flow.tablePosition, 0);
    EXPECT_TRUE(quiet->s.flow.nameEntry);
}

}  // namespace
}  // namespace kv::test

// Many damaged and random store files, from a seeded generator: the parser either
// names a broken line or gives a document that writes back to itself, and the table
// loader never fails on them. It shows either the values the file holds or the
// defaults, and leaves a store that reads back.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <random>

#include "persist/best_players.h"
#include "persist_support.h"

namespace kv::test {
namespace {

const std::string key = "HKEY_CURRENT_USER\\Software\\KVR\\reg";

std::string validTable() {
    std::string s = gameKeyHeader;
    s += "\"played\"=\"true\"\n";
    const char* names[] = {"WUX", "V\\\"B", "T\\x00Z", "XAMS", "", "K\\xFFX"};
    const char* scores[] = {"10000", "9000", "8x00", "70000000000", "6000", ""};
    for (int k = 0; k < 6; ++k) s += "\"name" + std::to_string(k) + "\"=\"" + names[k] + "\"\n";
    for (int k = 0; k < 6; ++k) s += "\"High" + std::to_string(k) + "\"=\"" + scores[k] + "\"\n";
    s += "\"n\"=dword:0000ABCD\n; note\n";
    return s;
}

// Files made of pieces of the format in random order, damaged copies of a good file,
// and plain random bytes.
class FileMaker {
public:
    explicit FileMaker(unsigned seed) : rng_(seed) {}

    std::string next() {
        switch (pick(3)) {
            case 0: return fromPieces();
            case 1: return damaged(validTable());
            default: return randomBytes(pick(300));
        }
    }

private:
    size_t pick(size_t n) { return n == 0 ? 0 : rng_() % n; }

    std::string randomBytes(size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(pick(256));
        return s;
    }

    std::string fromPieces() {
        static const char* pieces[] = {
            "[",
            "]",
            "\"",
            "=",
            "\n",
            "\r\n",
            "\\",
            "\\x",
            "\\\\",
            "\\\"",
            "dword:",
            "hex:",
            "played",
            "true",
            "name0",
            "High0",
            "High3",
            "name5",
            "WUX",
            "10000",
            "0",
            "ff",
            "  ",
            ";",
            "@",
            "\x00",
            "\xff",
            "[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n",
            "\"played\"=\"true\"\n",
            "\"High2\"=\"99\"\n",
        };
        std::string s;
        const size_t count = pick(60);
        for (size_t i = 0; i < count; ++i) {
            const char* p = pieces[pick(std::size(pieces))];
            s += (*p == '\0') ? std::string(1, '\0') : std::string(p);
        }
        return s;
    }

    std::string damaged(std::string s) {
        const size_t edits = 1 + pick(4);
        for (size_t i = 0; i < edits && !s.empty(); ++i) {
            const size_t at = pick(s.size());
            switch (pick(5)) {
                case 0: s[at] = static_cast<char>(pick(256)); break;    // one byte changed
                case 1: s.resize(at); break;                            // cut short
                case 2: s.insert(at, randomBytes(1 + pick(8))); break;  // bytes added
                case 3: s.erase(at, 1 + pick(10)); break;               // bytes lost
                default: s.insert(at, s.substr(at, pick(40))); break;   // a stretch doubled
            }
        }
        return s;
    }

    std::mt19937 rng_;
};

TEST(DamagedStores, TheParserNamesABrokenLineOrGivesADocumentThatWritesBack) {
    FileMaker maker(1234);
    int parsed = 0, rejected = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string file = maker.next();
        try {
            const reg::Document doc = reg::Document::parse(file);
            const std::string written = doc.serialize();
            EXPECT_EQ(reg::Document::parse(written), doc) << file;
            EXPECT_EQ(reg::Document::parse(written).serialize(), written);
            ++parsed;
        } catch (const reg::FormatError& e) {
            EXPECT_GE(e.line(), 1u);
            EXPECT_LE(e.line(), static_cast<size_t>(std::count(file.begin(), file.end(), '\n')) + 1);
            ++rejected;
        }
    }
    // The generator must reach both outcomes for the test to mean anything.
    EXPECT_GT(parsed, 1000);
    EXPECT_GT(rejected, 1000);
    RecordProperty("parsed", parsed);
    RecordProperty("rejected", rejected);
}

using DamagedStoreLoad = StoreTest;

TEST_F(DamagedStoreLoad, TheTableShowsTheFileOrTheDefaults) {
    FileMaker maker(99);
    int kept = 0, setAside = 0, defaults = 0;
    for (int i = 0; i < 150; ++i) {
        const std::string file = maker.next();
        std::filesystem::remove_all(home_.folder());
        writeStore(file);

        // What the file holds, as the store reads it; nothing when it cannot be read.
        std::optional<reg::Document> doc;
        try {
            doc = reg::Document::parse(file);
        } catch (const reg::FormatError&) {
        }
        auto held = [&](const std::string& name) -> std::string {
            const reg::Value* v = doc->find(key, name);
            if (!v || v->type != reg::ValueType::text) return "";
            return v->text.substr(0, v->text.find('\0'));
        };

        auto g = std::make_unique<Game>();
        ASSERT_NO_THROW(loadBestPlayers(*g)) << file;
        const bool keep = doc && held("played") == "true";
        for (size_t k = 0; k < 6; ++k) {
            const std::string name = keep ? held("name" + std::to_string(k)) : std::string(defaultBestNames[k]);
            const std::string score = keep ? held("High" + std::to_string(k)) : std::string(defaultBestScores[k]);
            EXPECT_EQ(g->s.title.bestName[k], name) << file;
            EXPECT_EQ(g->s.title.bestScore[k], score) << file;
        }
        if (!doc) {
            EXPECT_EQ(readText(home_.folder() + "/registry.reg.bad"), file);
            ++setAside;
        } else {
            (keep ? kept : defaults)++;
        }

        // The store left behind reads back, with a repaired table.
        std::string after;
        ASSERT_NO_THROW(after = storeBytes());
        ASSERT_NO_THROW((void)reg::Document::parse(after));
        const auto stored = [&](const std::string& name) { return loadText(bestPlayersRoot, bestPlayersKey, name); };
        EXPECT_EQ(stored("played"), "true");
        for (int k = 0; k < 6; ++k) {
            EXPECT_LE(stored("name" + std::to_string(k)).size(), 3u) << after;
            const std::string score = stored("High" + std::to_string(k));
            EXPECT_TRUE(!score.empty() && score.size() <= 9 &&
                        score.find_first_not_of("0123456789") == std::string::npos)
                << after;
        }
        // The check after a game never fails on what was loaded either.
        g->s.score.score = static_cast<int32_t>(i * 37);
        ASSERT_NO_THROW(bestPlayerCheck(*g));
    }
    EXPECT_GT(kept, 5);
    EXPECT_GT(setAside, 5);
    EXPECT_GT(defaults, 5);
    RecordProperty("kept", kept);
    RecordProperty("setAside", setAside);
    RecordProperty("defaults", defaults);
}

// What stands at registry.reg may be no table at all: a named pipe (reading it would
// wait for ever), a link to an endless device, a file far too large for a table. Each
// is moved aside like a damaged file and the game starts from the defaults. Windows has
// neither named pipes in a folder nor device files: the file and the folder are tried there.
TEST_F(DamagedStoreLoad, APipeADeviceOrAHugeFileIsSetAsideAtOnce) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
#ifndef _WIN32
        {"named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
#endif
        {"2 MB file",
         [](const std::string& path) {
             writeText(path, std::string(gameKeyHeader) + "\"played\"=\"true\"\n" +
                                 std::string(2 << 20, ';') + "\n");
         }},
        {"folder", [](const std::string& path) { fs::create_directories(path); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(home_.folder());
        fs::create_directories(home_.folder());
        c.make(home_.storeFile());
        auto g = std::make_unique<Game>();
        ASSERT_NO_THROW(loadBestPlayers(*g)) << c.what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home_.storeFile()))) << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(home_.folder() + "/registry.reg.bad"))) << c.what;
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(g->s.title.bestName[k], defaultBestNames[k]) << c.what;
            EXPECT_EQ(g->s.title.bestScore[k], defaultBestScores[k]) << c.what;
        }
    }
}

// A write cut short by a kill leaves its temporary file; the next start removes it.
TEST_F(DamagedStoreLoad, TemporaryFilesOfAnUnfinishedWriteAreRemovedAtStart) {
    namespace fs = std::filesystem;
    fs::create_directories(home_.folder());
#ifdef _WIN32
    // The Windows writer names its temporary file after the process and a serial number.
    const std::string leftovers[] = {"registry.reg.tmp-4242-0", "registry.reg.tmp-17-12"};
#else
    const std::string leftovers[] = {"registry.reg.tmp-a1B2c3", "registry.reg.tmp-XXXXXX"};
#endif
    for (const std::string& name : leftovers) writeText(home_.folder() + "/" + name, "[HKEY_CURRENT_USER\\So");
    const std::string others[] = {"notes.tmp-a1B2c3", "registry.reg.tmp", "registry.reg.bad"};
    for (const std::string& name : others) writeText(home_.folder() + "/" + name, "kept");
    auto g = std::make_unique<Game>();
    ASSERT_NO_THROW(loadBestPlayers(*g));
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(home_.folder() + "/" + name)) << name;
    for (const std::string& name : others) EXPECT_EQ(readText(home_.folder() + "/" + name), "kept") << name;
    EXPECT_EQ(g->s.title.bestName[0], defaultBestNames[0]);
}

}  // namespace
}  // namespace kv::test

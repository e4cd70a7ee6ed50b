// A process that is killed while it rewrites the table leaves a whole table behind:
// the old one or the new one, never a mixture or a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "persist/best_players.h"
#include "persist_support.h"

namespace kv::test {
namespace {

std::vector<NamedText> table(const std::string& tag) {
    std::vector<NamedText> v{{"played", "true"}};
    for (int k = 0; k < 6; ++k) v.push_back({"name" + std::to_string(k), tag + std::to_string(k)});
    for (int k = 0; k < 6; ++k) v.push_back({"High" + std::to_string(k), tag == "A" ? "1" : "22222"});
    return v;
}

// Which of the two tables the file holds: 'A', 'B', or '?' for anything else.
char whichTable(const std::string& file) {
    const reg::Document doc = reg::Document::parse(file);
    for (const std::string tag : {"A", "B"}) {
        bool all = true;
        for (const NamedText& v : table(tag)) {
            const reg::Value* found = doc.find("HKEY_CURRENT_USER\\Software\\KVR\\reg", v.name);
            all = all && found && found->type == reg::ValueType::text && found->text == v.text;
        }
        if (all) return tag[0];
    }
    return '?';
}

using StoreCrash = StoreTest;

TEST_F(StoreCrash, AKilledWriterLeavesTheOldOrTheNewTable) {
    const auto a = table("A"), b = table("B");
    storeTexts(bestPlayersRoot, bestPlayersKey, a);
    std::mt19937 rng(77);
    int seen[2] = {0, 0};
    int cutWrites = 0;  // kills that caught a write half done
    constexpr int kills = 200;
    for (int round = 0; round < kills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Rewrites the whole table, one table then the other, until killed.
            try {
                for (long i = 0; i < 1000000; ++i) storeTexts(bestPlayersRoot, bestPlayersKey, (i % 2) ? a : b);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        // Up to 3 ms of writing before the kill: 200 rounds stay well under a few seconds.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ran to its end instead of being killed";

        const std::string file = storeBytes();
        char which = '?';
        ASSERT_NO_THROW(which = whichTable(file)) << "round " << round << ":\n" << file;
        ASSERT_NE(which, '?') << "round " << round << ":\n" << file;
        ++seen[which == 'B'];
        // A killed writer may leave its unfinished temporary file; it is never the store.
        for (const auto& e : std::filesystem::directory_iterator(home_.folder()))
            if (e.path().filename() != "registry.reg") cutWrites += std::filesystem::remove(e.path());
    }
    EXPECT_EQ(seen[0] + seen[1], kills);
    RecordProperty("tableA", seen[0]);
    RecordProperty("tableB", seen[1]);
    RecordProperty("cutWrites", cutWrites);
}

}  // namespace
}  // namespace kv::test

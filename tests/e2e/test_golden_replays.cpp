// The golden replays of tests/golden: each recorded run, played again headless, must
// end in exactly the recorded state, with exactly the recorded trace (and settings
// file), having shown exactly the recorded pictures. A change of any rule the run touches shows here; `scripts/golden accept`
// takes a deliberate change over (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/run_program.h"

namespace kv::test {
namespace {

const std::filesystem::path goldenDir = KV_GOLDEN_DIR;

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(goldenDir))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return "same";
        if (!moreA || !moreB || x != y)
            return "line " + std::to_string(line) + ": expected '" + (moreA ? x : "<end>") + "', got '" +
                   (moreB ? y : "<end>") + "'";
    }
}

class GoldenReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReplay, EndsInTheRecordedStateWithTheRecordedTraceAndPictures) {
    const std::filesystem::path dir = goldenDir / GetParam();
    TempDir temp;
    const std::string config = temp.file("config");
    std::filesystem::create_directories(config + "/kelvarin");
    const bool withStore = std::filesystem::exists(dir / "registry.reg");
    if (withStore) std::filesystem::copy_file(dir / "registry.reg", config + "/kelvarin/registry.reg");
    std::vector<std::string> args{"--headless", "--input", (dir / "input.txt").string()};
    for (const std::string& w : words(readText((dir / "options.txt").string()))) args.push_back(w);
    args.insert(args.end(), {"--dump-state", temp.file("state.json"), "--trace", temp.file("trace.txt"),
                             "--frame-digests", temp.file("frames.txt")});
    const RunResult r = runProgram(KV_GAME_EXE, args, config);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string wantState = readText((dir / "expected-state.json").string());
    const std::string wantTrace = readText((dir / "expected-trace.txt").string());
    const std::string wantFrames = readText((dir / "expected-frames.txt").string());
    ASSERT_FALSE(wantState.empty());
    ASSERT_FALSE(wantTrace.empty());
    ASSERT_FALSE(wantFrames.empty());
    const std::string gotState = readText(temp.file("state.json")), gotTrace = readText(temp.file("trace.txt"));
    const std::string gotFrames = readText(temp.file("frames.txt"));
    EXPECT_TRUE(gotTrace == wantTrace) << "trace, " << firstDifference(wantTrace, gotTrace);
#if defined(_WIN32)
    // The Windows build's font library smooths the letters' edges a few levels
    // differently, so its text pixels (and so the digests) are its own; the pictures of
    // that build are checked by its other tests.
    (void)gotFrames;
#else
    EXPECT_TRUE(gotFrames == wantFrames) << "frame digests, " << firstDifference(wantFrames, gotFrames);
#endif
    EXPECT_TRUE(gotState == wantState) << "state, " << firstDifference(wantState, gotState);
    if (withStore) {
        const std::string want = readText((dir / "expected-registry.reg").string());
        const std::string got = readText(config + "/kelvarin/registry.reg");
        EXPECT_EQ(got, want);
    }
}

// Test names may not hold '-'.
std::string testName(const ::testing::TestParamInfo<std::string>& param) {
    std::string name = param.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenReplay, ::testing::ValuesIn(caseNames()), testName);

}  // namespace
}  // namespace kv::test

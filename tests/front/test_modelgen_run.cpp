// Runs the model generator again: its output must be the data file the game compiles,
// byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

namespace kv {
namespace {

#if defined(KV_MODELGEN_EXE) && defined(KV_MODEL_DATA_FILE)

// Runs the generator with the temporary folder as its working directory, then compares its output
// as text with the file in the source tree.
TEST(ModelGenerator, RegeneratingGivesTheDataInTheSourceTree) {
    test::TempDir dir;
    const std::string out = dir.file("gameover_model_data.inc");
    const test::RunResult r = test::runProgram(KV_MODELGEN_EXE, {"--out", out}, dir.path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string again = test::readText(out);
    const std::string committed = test::readText(KV_MODEL_DATA_FILE);
    // Without this check, an empty committed file compared with empty output would pass.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(again == committed) << "run the kv_regenerate_models target after changing the letter designs";
}

TEST(ModelGenerator, ReportsTheCountsOfTheModel) {
    test::TempDir dir;
    const test::RunResult r = test::runProgram(KV_MODELGEN_EXE, {"--report"}, dir.path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    // The 2592 vertices also equal gameOverVertexCount, and the three planes split the same total:
    // 1210 + 1210 + 172 = 2592.
    EXPECT_NE(r.out.find("face 277 walls 310 vertices 2592"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("front plane 1210 back plane 1210 middle plane 172"), std::string::npos) << r.out;
}

TEST(ModelGenerator, BadArgumentsFailWithoutWriting) {
    test::TempDir dir;
    const std::string out = dir.file("never.inc");
    // Exit status 2 covers no arguments, --out without a value, and an unknown argument after a
    // valid --out.
    EXPECT_EQ(test::runProgram(KV_MODELGEN_EXE, {}, dir.path().string()).status, 2);
    EXPECT_EQ(test::runProgram(KV_MODELGEN_EXE, {"--out"}, dir.path().string()).status, 2);
    EXPECT_EQ(test::runProgram(KV_MODELGEN_EXE, {"--out", out, "--bogus"}, dir.path().string()).status, 2);
    // Status 1 is expected when the output's folder does not exist.
    EXPECT_EQ(test::runProgram(KV_MODELGEN_EXE, {"--out", dir.file("no/such/dir/x.inc")}, dir.path().string()).status,
              1);
    // Only the --bogus call named never.inc, so its absence shows that the argument error stopped
    // the run before any file was written.
    EXPECT_FALSE(std::filesystem::exists(out));
}

#else

// Compiled only when either macro is undefined, so the suite reports a skip instead of showing
// nothing.
TEST(ModelGenerator, RegeneratingGivesTheDataInTheSourceTree) {
    GTEST_SKIP() << "built without the generator (KV_MODELGEN_EXE)";
}

#endif

}  // namespace
}  // namespace kv

// Runs the icon generator: the same icons on every run, exactly the sizes asked for,
// and a clear refusal of a bad command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The generator's layout is one folder per size, so a size of 48 gives
// "<dir>/48x48/apps/kelvarin.png".
std::string iconFile(const TempDir& dir, int size) {
    const std::string side = std::to_string(size);
    return dir.file(side + "x" + side + "/apps/kelvarin.png");
}

TEST(IconGenerator, TwoRunsWriteTheSameBytesAsTheBuild) {
    TempDir first, second;
    ASSERT_EQ(runProgram(KV_ICONGEN_EXE, {"--out-dir", first.path().string(), "16", "48", "256"},
                         first.file("config")).status, 0);
    // The second run lists the sizes in a different order, so equal bytes show that argument order
    // does not change the icons; each run gets its own config folder inside its own temporary
    // folder.
    ASSERT_EQ(runProgram(KV_ICONGEN_EXE, {"--out-dir", second.path().string(), "256", "16", "48"},
                         second.file("config")).status, 0);
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const std::string bytes = readText(iconFile(first, size));
        ASSERT_GT(bytes.size(), 100u);
        // A PNG signature is one byte followed by the letters "PNG".
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        EXPECT_TRUE(bytes == readText(iconFile(second, size)));
        const std::string side = std::to_string(size);
        EXPECT_TRUE(bytes == readText(std::string(KV_ICON_DIR) + "/" + side + "x" + side + "/apps/kelvarin.png"))
            << "the build's icon is the generator's";
    }
    // Size 32 was not asked for in either run.
    EXPECT_FALSE(fs::exists(iconFile(first, 32))) << "only the sizes asked for";
}

TEST(IconGenerator, ABadCommandLineIsRefused) {
    TempDir dir;
    // The cases are a size without --out-dir, --out-dir without sizes, a zero size, a size that is
    // not a number, and a size of 2000; each must exit with 2 and print a usage message.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"16"}, {"--out-dir", dir.path().string()}, {"--out-dir", dir.path().string(), "0"},
             {"--out-dir", dir.path().string(), "big"}, {"--out-dir", dir.path().string(), "2000"}}) {
        const RunResult r = runProgram(KV_ICONGEN_EXE, args, dir.file("config"));
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
    // Not even the config folder given to the program may appear.
    EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing is written";
}

}  // namespace
}  // namespace kv::test

// Runs the generator again and compares its output with the pack the build made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the file's bytes; a missing or unreadable file gives an empty vector, which is why the
// test checks that the built pack is not empty before comparing.
std::vector<char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AssetGenRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: the tests of this file may run at the same time.
        std::string pattern = (fs::temp_directory_path() / "kv_assetgen_run_test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder; if that fails,
        // the test body does not run.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    static int run(const std::string& arguments) {
        // The executable path is quoted so that spaces survive the shell, and stderr is dropped so
        // the expected failures stay quiet; the result is only compared with zero.
        const std::string command = std::string("\"") + KV_ASSETGEN_EXE + "\" " + arguments + " 2>/dev/null";
        return std::system(command.c_str());
    }

    fs::path dir_;
};

TEST_F(AssetGenRun, RegeneratingGivesTheSamePackAndDumpsEveryFile) {
    const fs::path out = dir_ / "again.pak";
    const fs::path dump = dir_ / "dump";
    // KV_FONT_FILE is pasted between adjacent string literals at compile time, so the argument
    // line can be built before it is joined with the std::string paths.
    ASSERT_EQ(run("--font \"" KV_FONT_FILE "\" --out \"" + out.string() + "\" --dump \"" + dump.string() + "\""), 0);
    const std::vector<char> built = readFile(KV_PACK_FILE);
    const std::vector<char> again = readFile(out);
    ASSERT_FALSE(built.empty());
    // A byte-for-byte match with the build's pack shows that the generator gives the same output
    // on every run.
    EXPECT_TRUE(built == again) << "two runs of the generator gave different packs";
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));

    size_t bitmaps = 0, waves = 0;
    // Adding the bool counts one for each file with that extension; other files in the dump are
    // ignored.
    for (const auto& f : fs::directory_iterator(dump / "bitmaps")) bitmaps += f.path().extension() == ".bmp";
    for (const auto& f : fs::directory_iterator(dump / "waves")) waves += f.path().extension() == ".wav";
    // These are fixed totals, so adding or removing an asset means updating them.
    EXPECT_EQ(bitmaps, 329u);
    EXPECT_EQ(waves, 21u);
    EXPECT_TRUE(fs::exists(dump / "bitmaps" / "gun+3.bmp"));
    EXPECT_TRUE(fs::exists(dump / "waves" / "zorim.wav"));
}

TEST_F(AssetGenRun, BadArgumentsAndMissingFontFailWithoutLeavingAPack) {
    const fs::path out = dir_ / "never.pak";
    // The three runs cover no font, a font path that does not exist, and an unknown option; each
    // must fail, and none may leave a pack or a .partial file.
    EXPECT_NE(run("--out \"" + out.string() + "\""), 0);
    EXPECT_NE(run("--font \"" + (dir_ / "no-such-font.ttf").string() + "\" --out \"" + out.string() + "\""), 0);
    EXPECT_NE(run("--font \"" KV_FONT_FILE "\" --out \"" + out.string() + "\" --bogus 1"), 0);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}

}  // namespace

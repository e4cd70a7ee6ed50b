// `cmake --install` of the build folder into a temporary prefix: every installed file
// is where a desktop looks for it and well formed, and the installed program finds its
// resource pack from any current folder.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "support/run_program.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Installs the build folder once for the whole suite with cmake --install --strip, into a prefix
// whose path contains a space, then inspects what was installed. The checks cover file locations,
// the stripped ELF program, the AppStream and desktop files, the PNG icons decoded with libpng,
// and the manual page compared with the program's own --help output. Every test reads the same
// install, and SetUp stops each test at once if the install did not exit with status 0. Checks
// that need an outside validator run it only when it exists under /usr/bin, and skip after the
// file's own checks otherwise.
struct Png {
    png_uint_32 width = 0, height = 0;
    int colourType = -1, bitDepth = 0;
    std::vector<uint8_t> rgba;  // when the colour type is RGBA
};

// Decodes with libpng; a damaged or truncated file fails the test.
Png readPng(const std::string& path) {
    // On any failure the result keeps its defaults (size zero, colour type -1), which the callers'
    // size and type checks then reject as well.
    Png out;
    // fclose as the deleter closes the file on every return, including the error path through
    // setjmp.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports read errors by jumping back here. This branch frees the read structures and
    // returns an empty Png, dropping any header fields read so far.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "not a valid PNG: " << path;
        return Png{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.colourType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    // Pixels are read only for 8-bit RGBA, four bytes per pixel, one row at a time. Other formats
    // return just the header fields, and the icon test asserts the type and depth before touching
    // pixels.
    if (out.colourType == PNG_COLOR_TYPE_RGBA && out.bitDepth == 8) {
        out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
        for (png_uint_32 y = 0; y < out.height; ++y) png_read_row(png, out.rgba.data() + y * out.width * 4, nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

class Install : public ::testing::Test {
protected:
    // Runs once for all tests; the shared static pointers are freed in TearDownTestSuite.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        // The prefix folder name has a space in it, so every installed path holds one.
        installResult_ = new RunResult(runProgram(KV_CMAKE_COMMAND, {"--install", KV_BUILD_DIR, "--strip", "--prefix", prefix()},
                                                  dir_->file("config")));
    }
    static void TearDownTestSuite() {
        delete installResult_;
        delete dir_;
    }
    // A failed install is reported in each test, with the tool's output, before that test looks
    // for any file.
    void SetUp() override { ASSERT_EQ(installResult_->status, 0) << installResult_->out << installResult_->err; }

    static std::string prefix() { return dir_->file("prefix with space"); }
    static std::string installed(const std::string& relative) { return prefix() + "/" + relative; }

    static TempDir* dir_;
    static RunResult* installResult_;
};

TempDir* Install::dir_ = nullptr;
RunResult* Install::installResult_ = nullptr;

TEST_F(Install, TheProgramAndItsPackGoToBinAndShare) {
    struct stat st {};
    // stat must succeed before the mode is read; S_IXUSR checks only the owner's execute bit.
    ASSERT_EQ(::stat(installed("bin/kelvarin").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << "the program is executable";
    const std::string pack = installed("share/kelvarin/kelvarin.pak");
    ASSERT_TRUE(fs::exists(pack));
    // The whole pack is compared byte for byte with the one in the build folder.
    EXPECT_TRUE(readText(pack) == readText(KV_PACK_FILE)) << "the pack is the one built";
}

TEST_F(Install, StripInstallsTheProgramWithoutSymbols) {
    const std::string program = readText(installed("bin/kelvarin"));
    // rfind(x, 0) == 0 is a prefix test: the file must begin with the ELF magic bytes before its
    // contents are searched.
    ASSERT_EQ(program.rfind("\x7f" "ELF", 0), 0u);
    // Section names live in the section-name table: a stripped program has neither the
    // symbol table nor debugging sections.
    EXPECT_EQ(program.find(".symtab"), std::string::npos);
    EXPECT_EQ(program.find(".debug_info"), std::string::npos);
}

TEST_F(Install, TheAppStreamDescriptionValidates) {
    const std::string path = installed("share/metainfo/org.kelvarin.kelvarin.metainfo.xml");
    const std::string text = readText(path);
    // The launchable names the same desktop file that TheDesktopEntryHasTheKeysADesktopNeeds
    // reads.
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">kelvarin.desktop</launchable>"), std::string::npos);
    EXPECT_NE(text.find("<id>org.kelvarin.kelvarin</id>"), std::string::npos) << "the id matches the file name";
    // The string checks above always run; only the outside validator is skipped when absent, and
    // --no-net keeps it offline.
    if (!fs::exists("/usr/bin/appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    const RunResult v = runProgram("/usr/bin/appstreamcli", {"validate", "--no-net", "--pedantic", path},
                                   dir_->file("config"));
    EXPECT_EQ(v.status, 0) << v.out << v.err;
}

TEST_F(Install, TheInstalledProgramFindsItsPackFromAnotherFolder) {
    TempDir elsewhere;
    // env -C starts the program in a fresh empty folder, so it cannot find its pack through the
    // current folder. Sixty headless frames must then exit 0 with nothing on stderr.
    const RunResult r = runProgram("/usr/bin/env", {"-C", elsewhere.path().string(), installed("bin/kelvarin"),
                                                    "--headless", "--frames", "60"},
                                   elsewhere.file("config"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(Install, TheDesktopEntryHasTheKeysADesktopNeeds) {
    const std::string path = installed("share/applications/kelvarin.desktop");
    std::istringstream lines(readText(path));
    std::string line;
    // The first line must be the group header. Later lines are split at their first '=', so a
    // value may itself contain '=', and lines without one, such as blank lines, are ignored. A
    // repeated key keeps its last value.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "[Desktop Entry]");
    std::map<std::string, std::string> keys;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // operator[] inserts an empty value for a missing key, so an absent key fails as a mismatch
    // instead of throwing.
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Kelvarin");
    EXPECT_FALSE(keys["Comment"].empty());
    EXPECT_EQ(keys["Exec"], "kelvarin");
    EXPECT_EQ(keys["Icon"], "kelvarin");
    EXPECT_EQ(keys["Categories"], "Game;ArcadeGame;");
    EXPECT_EQ(keys["Terminal"], "false");
    if (!fs::exists("/usr/bin/desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    const RunResult v = runProgram("/usr/bin/desktop-file-validate", {path}, dir_->file("config"));
    EXPECT_EQ(v.status, 0) << v.out << v.err;
    // Beyond status 0, any output at all fails, so warnings and hints count as errors.
    EXPECT_EQ(v.out + v.err, "") << "no warnings or hints";
}

TEST_F(Install, IconsAreTransparentRgbaPngsOfEachThemeSize) {
    // One icon per hicolor size folder named NxN.
    for (png_uint_32 size : {16u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        const Png png = readPng(installed("share/icons/hicolor/" + name + "/apps/kelvarin.png"));
        EXPECT_EQ(png.width, size);
        EXPECT_EQ(png.height, size);
        ASSERT_EQ(png.colourType, PNG_COLOR_TYPE_RGBA);
        ASSERT_EQ(png.bitDepth, 8);
        size_t clear = 0, solid = 0, edge = 0;
        double coverage = 0;
        // Alpha is every fourth byte, starting at index 3. Each pixel counts as clear (0), solid
        // (255) or edge, and coverage adds up alpha as a fraction, so a fully opaque 16x16 icon
        // would give 256.
        for (size_t i = 3; i < png.rgba.size(); i += 4) {
            const uint8_t a = png.rgba[i];
            (a == 0 ? clear : a == 255 ? solid : edge)++;
            coverage += a / 255.0;
        }
        const size_t pixels = static_cast<size_t>(size) * size;
        EXPECT_GT(clear, pixels / 3) << "a transparent background";
        EXPECT_GT(solid, pixels / 10) << "solid shapes";
        EXPECT_GT(edge, 0u) << "smoothed edges";
        // The same picture at every size: the shapes cover about a third of the square.
        EXPECT_NEAR(coverage / static_cast<double>(pixels), 0.34, 0.04);
        EXPECT_EQ(png.rgba[3], 0) << "the top left corner is transparent";
        // pixels * 4 - 1 is the alpha byte of the last pixel.
        EXPECT_EQ(png.rgba[pixels * 4 - 1], 0) << "the bottom right corner is transparent";
    }
}

TEST_F(Install, TheManualPageDescribesEveryOptionAndRendersCleanly) {
    const std::string path = installed("share/man/man6/kelvarin.6");
    const std::string page = readText(path);
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find(".TH KELVARIN 6"), std::string::npos);
    // Each heading is searched with its trailing newline, so .SH NAME must end its line.
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS"})
        EXPECT_NE(page.find(".SH " + std::string(section) + "\n"), std::string::npos) << section;
    EXPECT_NE(page.find("registry.reg"), std::string::npos);
    EXPECT_NE(page.find("kelvarin.pak"), std::string::npos);
    EXPECT_NE(page.find("Alt+Enter"), std::string::npos);
    // Every long option of --help, as the page writes it (roff escapes its hyphens).
    const RunResult help = runProgram(installed("bin/kelvarin"), {"--help"}, dir_->file("config"));
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    std::string line;
    int options = 0;
    while (std::getline(lines, line)) {
        // Only lines starting with two spaces and -- are options. An option runs from there to the
        // next space, or to the end of the line if there is none: a line '  --frames N' gives
        // --frames, searched in the page as \-\-frames.
        if (line.rfind("  --", 0) != 0) continue;
        std::string option = line.substr(2, line.find(' ', 2) - 2);
        std::string escaped;
        for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(escaped), std::string::npos) << option;
        ++options;
    }
    // At least ten options must be found, so a help layout that matched none would still fail.
    EXPECT_GE(options, 10);
    if (!fs::exists("/usr/bin/groff")) GTEST_SKIP() << "groff is not installed";
    // -z discards the rendered output and -ww turns on all warnings, so any text on stderr fails
    // the test.
    const RunResult render = runProgram("/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-z", path}, dir_->file("config"));
    EXPECT_EQ(render.status, 0);
    EXPECT_EQ(render.err, "") << "groff warnings";
}

}  // namespace
}  // namespace kv::test

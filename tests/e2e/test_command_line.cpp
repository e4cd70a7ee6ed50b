// The program's command line and its failure paths, run as a player or a script
// would run it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"

namespace kv::test {
namespace {

// Runs the game with home as its settings folder, plus any extra environment variables.
RunResult run(const std::vector<std::string>& args, const TempDir& home,
              const std::vector<std::pair<std::string, std::string>>& env = {}) {
    return runProgram(KV_GAME_EXE, args, home.path().string(), env);
}

// Counts newlines, so a single-line message ending in a newline counts as 1.
size_t lineCount(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST(CommandLine, HelpListsEveryOption) {
    TempDir home;
    RunResult r = run({"--help"}, home);
    EXPECT_EQ(r.status, 0);
    // Each option must appear somewhere in the help text.
    for (const char* option : {"--window", "--headless", "--frames", "--seed", "--input", "--dump-state",
                               "--screenshot", "--trace", "--help", "--version"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    RunResult v = run({"--version"}, home);
    EXPECT_EQ(v.status, 0);
    EXPECT_NE(v.out.find("kelvarin"), std::string::npos);
}

TEST(CommandLine, BadInputIsOneLineAndExitTwoWithNothingElseDone) {
    TempDir home;
    const std::string script = home.file("bad.txt");
    writeText(script, "0 mouse 1 1\n5 key down F13\n");
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-5"}, "-5"},
        {{"--seed"}, "--seed"},
        {{"--headless", "--input", home.file("missing.txt")}, "missing.txt"},
        {{"--headless", "--input", script}, "line 2"},
        {{"--headless", "--trace", home.file("no/such/folder/t.txt")}, "t.txt"},
    };
    // Every case must exit with 2, print one stderr line naming the bad argument or file, and
    // print nothing on stdout.
    for (const Case& c : cases) {
        RunResult r = run(c.args, home);
        EXPECT_EQ(r.status, 2) << c.mentions;
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "kelvarin")) << "nothing may be written on bad input";
}

TEST(CommandLine, UnusableSettingsStoreIsTheRegistryFailure) {
    TempDir dir;
    // A plain file where the settings folder should be makes the settings store unusable, which is
    // reported with exit 1.
    const std::string notAFolder = dir.file("plain-file");
    writeText(notAFolder, "x");
    RunResult r = runProgram(KV_GAME_EXE, {"--headless", "--frames", "10"}, notAFolder);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("There is a problem with the registry"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Sorry"), std::string::npos) << r.err;
}

TEST(CommandLine, MissingResourcesAreTheSoundFailure) {
    TempDir home;
    // A resources file that does not exist fails the same way as a missing sound device.
    RunResult r = run({"--headless", "--frames", "10", "--resources", home.file("elsewhere.pak")}, home);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Unable to initialize your DirectSound\nSorry"), std::string::npos) << r.err;
}

TEST(CommandLine, NoSoundDeviceIsTheSoundFailure) {
    TempDir home;
    // A window on SDL's dummy video driver, and an audio library told to use a
    // backend that does not exist: the display works, the sound device cannot open.
    RunResult r = run({"--window", "--frames", "10"}, home,
                      {{"SDL_VIDEODRIVER", "dummy"}, {"ALSOFT_DRIVERS", "no-such-backend"}});
    EXPECT_EQ(r.status, 1);
    // The message's second line tells the player how to play without a device.
    const std::string first = "Unable to initialize your DirectSound\n";
    ASSERT_EQ(r.err.find(first), 0u) << r.err;
    // Takes the second line: from the end of the first line up to the next newline.
    const std::string second = r.err.substr(first.size(), r.err.find('\n', first.size()) - first.size());
    EXPECT_NE(second.find("--no-sound"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\nSorry"), std::string::npos) << r.err;
}

TEST(CommandLine, NoSoundPlaysInAWindowWithoutASoundDevice) {
    TempDir home;
    writeText(home.file("input.txt"), "30 down left\n32 up left\n");
    // The audio setup is just as broken as above, but with --no-sound the windowed game runs its
    // 90 frames and exits with 0.
    RunResult r = run({"--window", "--no-sound", "--frames", "90", "--input", home.file("input.txt"), "--trace",
                       home.file("trace.txt")},
                      home, {{"SDL_VIDEODRIVER", "dummy"}, {"ALSOFT_DRIVERS", "no-such-backend"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(readText(home.file("trace.txt")).find("screen play"), std::string::npos) << "the click starts a game";
}

TEST(CommandLine, NoDisplayAtAllIsTheDisplayFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has its own display driver";
#endif
    // The test needs timeout at this path and skips without it.
    if (!std::filesystem::exists("/usr/bin/timeout")) GTEST_SKIP() << "timeout is not installed";
    TempDir home;
    // No X11 or Wayland display and no driver asked for: SDL must not fall back to a
    // driver that draws nowhere. `timeout` turns a game running unseen into a failure.
    RunResult r = runProgram("/usr/bin/timeout", {"20", KV_GAME_EXE, "--window", "--frames", "600"},
                             home.file("config"), {{"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Unable to initialize your DirectX\nSorry"), std::string::npos) << r.err;
}

TEST(CommandLine, NoDisplayIsTheDisplayFailure) {
    TempDir home;
    // A driver name that SDL does not know makes the window fail, which is reported with exit 1.
    RunResult r = run({"--window", "--frames", "10"}, home, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Unable to initialize your DirectX"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Sorry"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kv::test

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/settings_file.h"
#include "support/run_program.h"

namespace kv {
namespace {

TEST(SettingsFile, FolderFollowsXdgConfigHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(settingsFolder(), "/tmp/xdg-here/kelvarin");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(settingsFolder(), "/home/player/.config/kelvarin");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFolder(), "/home/player/.config/kelvarin");
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(SettingsFile, AtomicReplaceWritesAndReadsBackAnyBytes) {
    test::TempDir dir;
    const std::string folder = (dir.path() / "a" / "b").string();
    ensureFolder(folder);
    const std::string path = folder + "/registry.reg";
    EXPECT_FALSE(readFileIfPresent(path, 1 << 20));
    std::string bytes("line\r\n\0\x01\xff end", 13);
    replaceFileAtomically(path, bytes);
    EXPECT_EQ(readFileIfPresent(path, 1 << 20), bytes);
    replaceFileAtomically(path, "second");
    EXPECT_EQ(readFileIfPresent(path, 1 << 20), "second");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(SettingsFile, FailuresLeaveTheOldFileAndSayWhy) {
    test::TempDir dir;
    const std::string plain = dir.file("plain");
    test::writeText(plain, "x");
    EXPECT_THROW(ensureFolder(plain + "/kelvarin"), SettingsError);
    EXPECT_THROW(ensureFolder(plain), SettingsError);
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const std::string folder = dir.file("locked");
    ensureFolder(folder);
    replaceFileAtomically(folder + "/f", "old");
    ::chmod(folder.c_str(), 0500);
    EXPECT_THROW(replaceFileAtomically(folder + "/f", "new"), SettingsError);
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(readFileIfPresent(folder + "/f", 1 << 20), "old");
}

}  // namespace
}  // namespace kv

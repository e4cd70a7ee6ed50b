/*
 * Tests the settings-file helpers: how the settings folder is picked from environment variables,
 * that a file is replaced whole and read back byte for byte, and that failures throw SettingsError
 * while the earlier file is kept. The folder test saves the two variables first and restores the
 * ones that were set.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/settings_file.h"
#include "support/run_program.h"

namespace kv {
namespace {

#ifdef _WIN32
constexpr const char* homeVariable = "APPDATA";
constexpr const char* someHome = "C:\\Users\\player\\AppData\\Roaming";
constexpr const char* someXdg = "C:\\xdg-here";
const std::filesystem::path homeFolder = std::filesystem::path(someHome) / "kelvarin";
#else
constexpr const char* homeVariable = "HOME";
constexpr const char* someHome = "/home/player";
constexpr const char* someXdg = "/tmp/xdg-here";
const std::filesystem::path homeFolder = "/home/player/.config/kelvarin";
#endif

TEST(SettingsFile, FolderFollowsXdgConfigHomeThenTheUsersOwnPlace) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv(homeVariable);
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    test::setEnv("XDG_CONFIG_HOME", someXdg);
    EXPECT_EQ(settingsFolder(), std::filesystem::path(someXdg) / "kelvarin");
    test::setEnv("XDG_CONFIG_HOME", "relative/path");  // not absolute: ignored
    test::setEnv(homeVariable, someHome);
    EXPECT_EQ(settingsFolder(), homeFolder);
    // With XDG_CONFIG_HOME unset, only the home variable decides, giving the same folder as the
    // ignored relative value.
    test::unsetEnv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFolder(), homeFolder);
    if (oldXdg) test::setEnv("XDG_CONFIG_HOME", savedXdg);
    if (oldHome) test::setEnv(homeVariable, savedHome);
}

TEST(SettingsFile, AtomicReplaceWritesAndReadsBackAnyBytes) {
    test::TempDir dir;
    const std::string folder = (dir.path() / "a" / "b").string();
    ensureFolder(folder);
    const std::string path = folder + "/registry.reg";
    EXPECT_FALSE(readFileIfPresent(path, 1 << 20));
    // The length is passed because the bytes hold a NUL: 4 + 2 + 1 + 1 + 1 + 4 = 13.
    std::string bytes("line\r\n\0\x01\xff end", 13);
    replaceFileAtomically(path, bytes);
    EXPECT_EQ(readFileIfPresent(path, 1 << 20), bytes);
    replaceFileAtomically(path, "second");
    EXPECT_EQ(readFileIfPresent(path, 1 << 20), "second");
    // Only registry.reg should remain, so a leftover temporary file would make this 2.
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
    // The checks after this need folder modes to act as permissions.
    if (!test::folderModesApply()) GTEST_SKIP() << "folder modes are not permissions here";
    const std::string folder = dir.file("locked");
    ensureFolder(folder);
    replaceFileAtomically(folder + "/f", "old");
    ::chmod(folder.c_str(), 0500);
    // At mode 0500 the folder has no write permission, so the replace must throw and keep "old".
    EXPECT_THROW(replaceFileAtomically(folder + "/f", "new"), SettingsError);
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(readFileIfPresent(folder + "/f", 1 << 20), "old");
}

}  // namespace
}  // namespace kv

// The seven store operations on the real file, in a private settings folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "persist/registry_store.h"
#include "persist_support.h"

namespace kv::test {
namespace {

constexpr RegistryRoot user = RegistryRoot::currentUser;
constexpr std::string_view path = "Software\\KVR\\reg";

using RegistryStore = StoreTest;

// Counts only regular files, each adding the bool 0 or 1, so a leftover temporary file beside
// registry.reg raises the count above one.
int filesIn(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

// The root names are the exact texts used inside the bracketed key headers of the file.
TEST_F(RegistryStore, LivesInTheSettingsFolder) {
    EXPECT_EQ(registryFilePath(), home_.storeFile());
    EXPECT_EQ(rootName(RegistryRoot::currentUser), "HKEY_CURRENT_USER");
    EXPECT_EQ(rootName(RegistryRoot::localMachine), "HKEY_LOCAL_MACHINE");
}

// The first reads run with no file at all; a missing value reads as empty text or 0, and missing a
// different name, key or root still misses after one value exists.
TEST_F(RegistryStore, ReadingWhatWasNeverWrittenGivesNothing) {
    EXPECT_EQ(loadText(user, path, "played"), "");
    EXPECT_EQ(loadNumber(user, path, "played"), 0u);
    EXPECT_FALSE(storeExists()) << "reading creates nothing";
    storeText(user, path, "other", "x");
    EXPECT_EQ(loadText(user, path, "played"), "");
    EXPECT_EQ(loadText(user, "Software\\Elsewhere", "other"), "");
    EXPECT_EQ(loadText(RegistryRoot::localMachine, path, "other"), "");
}

TEST_F(RegistryStore, TextsComeBackByteForByte) {
    // Bytes 1 to 255 in order; the zero byte is left out because reading stops at it, as the next
    // test shows.
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    const std::string texts[] = {
        "",
        "true",
        "\"",
        "\"quoted\"",
        "\\",
        "C:\\path\\",
        "\\\"\\\"",
        "tab\tnew\nline\rcr",
        "\x01\x1f\x7f",
        "\x80\xff caf\xc3\xa9",
        every,
        std::string(5000, 'Q'),
    };
    // Each case overwrites the same value "v", so every load checks only the text just stored.
    for (const std::string& t : texts) {
        storeText(user, path, "v", t);
        EXPECT_EQ(loadText(user, path, "v"), t);
    }
}

// Reading stops at the first zero byte: "AB\0CD" (5 bytes) reads back as "AB", and a leading zero
// gives "".
TEST_F(RegistryStore, AZeroByteCutsTheTextWhenRead) {
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {
        {std::string("ABC\0", 4), "ABC"},
        {std::string("AB\0CD", 5), "AB"},
        {std::string("\0XYZ", 4), ""},
    };
    for (const auto& c : cases) {
        storeText(user, path, "v", c.stored);
        EXPECT_EQ(loadText(user, path, "v"), c.read);
    }
    // A value written by another program with its terminating zero byte.
    writeStore(gameKeyHeader + std::string("\"name0\"=\"WUX\\x00\"\n"));
    // The file holds the four characters \x00 after WUX, and reading turns them into a zero byte
    // that ends the text.
    EXPECT_EQ(loadText(user, path, "name0"), "WUX");
}

// No conversion between types: number 10 read as text gives "", text "10" read as a number gives
// 0, and a hex value reads as nothing either way.
TEST_F(RegistryStore, ValuesOfAnotherTypeReadAsNothing) {
    storeNumber(user, path, "n", 10);
    EXPECT_EQ(loadText(user, path, "n"), "");
    EXPECT_EQ(loadNumber(user, path, "n"), 10u);
    storeText(user, path, "t", "10");
    EXPECT_EQ(loadNumber(user, path, "t"), 0u);
    writeStore(gameKeyHeader + std::string("\"b\"=hex:31,30\n"));
    EXPECT_EQ(loadText(user, path, "b"), "");
    EXPECT_EQ(loadNumber(user, path, "b"), 0u);
}

TEST_F(RegistryStore, NumbersComeBack) {
    // Crosses the signed 32-bit boundary at 0x7fffffff/0x80000000 and reaches 0xffffffff, so
    // numbers must round-trip as unsigned.
    for (std::uint32_t n : {0u, 1u, 10u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
        storeNumber(user, path, "n", n);
        EXPECT_EQ(loadNumber(user, path, "n"), n);
    }
}

TEST_F(RegistryStore, WritesARegistryExportInWriteOrder) {
    storeText(user, path, "played", "true");
    storeText(user, path, "name0", "WUX");
    storeNumber(user, path, "count", 10);
    storeText(user, path, "High0", "10000");
    storeText(user, path, "name0", "VOB");  // replaced in place
    // Values keep the order of their first write, a replaced value keeps its place, and number 10
    // is written as eight lowercase hex digits, dword:0000000a.
    EXPECT_EQ(storeBytes(), std::string(exportStart) + gameKeyHeader +
                                "\"played\"=\"true\"\n\"name0\"=\"VOB\"\n\"count\"=dword:0000000a\n"
                                "\"High0\"=\"10000\"\n");
    const NamedText batch[] = {{"High0", "1"}, {"name9", "Z"}};
    storeTexts(user, path, batch);
    // Answers come back in the order the names were asked; the missing "nope" and the number-typed
    // "count" both give "".
    EXPECT_EQ(loadTexts(user, path, std::vector<std::string>{"name9", "High0", "nope", "count"}),
              (std::vector<std::string>{"Z", "1", "", ""}));
}

TEST_F(RegistryStore, KeysAndValuesCanBeRemoved) {
    makeKey(user, "Software\\KVR");
    // Making a key with no values still writes its empty section header.
    EXPECT_EQ(storeBytes(), std::string(exportStart) + "[HKEY_CURRENT_USER\\Software\\KVR]\n");
    storeText(user, path, "a", "1");
    storeText(user, path, "b", "2");
    removeValue(user, path, "a");
    EXPECT_EQ(loadText(user, path, "a"), "");
    EXPECT_EQ(loadText(user, path, "b"), "2");
    removeKey(user, "Software\\KVR");  // has a key below it: stays
    EXPECT_EQ(loadText(user, path, "b"), "2");
    removeKey(user, path);
    EXPECT_EQ(loadText(user, path, "b"), "");
    // The removed key's whole section goes, while its parent's header stays.
    EXPECT_EQ(storeBytes(), std::string(exportStart) + "[HKEY_CURRENT_USER\\Software\\KVR]\n");
}

TEST_F(RegistryStore, RemovingWhatIsNotThereWritesNothing) {
    removeValue(user, path, "a");
    removeKey(user, path);
    EXPECT_FALSE(storeExists());
    storeText(user, path, "a", "1");
    // Modification time, bytes and inode are taken before the no-op calls; since a write replaces
    // the whole file, a new inode would reveal a rewrite.
    const auto before = std::filesystem::last_write_time(home_.storeFile());
    const std::string bytes = storeBytes();
    struct stat st {};
    ::stat(home_.storeFile().c_str(), &st);
    const ino_t inode = st.st_ino;
    removeValue(user, path, "zzz");
    storeText(user, path, "a", "1");  // same value: same text, no rewrite
    ::stat(home_.storeFile().c_str(), &st);
    EXPECT_EQ(st.st_ino, inode) << "a replacement would bring a new file";
    EXPECT_EQ(std::filesystem::last_write_time(home_.storeFile()), before);
    EXPECT_EQ(storeBytes(), bytes);
}

TEST_F(RegistryStore, UnknownLinesSurviveRewrites) {
    writeStore("; kept\n" + std::string(gameKeyHeader) + "\"played\"=\"true\"\n# note\n\"bin\"=hex:00\n");
    storeText(user, path, "played", "false");
    storeNumber(user, path, "n", 1);
    // A rewrite adds the export line at the top and a blank line before the key header, replaces
    // "played" in place, keeps comment and hex lines where they were, and appends the new number
    // after them.
    EXPECT_EQ(storeBytes(), "Windows Registry Editor Version 5.00\n; kept\n\n" + std::string(gameKeyHeader) +
                                "\"played\"=\"false\"\n# note\n\"bin\"=hex:00\n\"n\"=dword:00000001\n");
}

TEST_F(RegistryStore, EveryWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // Twenty writes spread over five names; afterwards the folder must hold only the store file.
    for (int i = 0; i < 20; ++i) storeText(user, path, "v" + std::to_string(i % 5), std::to_string(i));
    EXPECT_EQ(filesIn(home_.folder()), 1);
#ifndef _WIN32
    // Windows keeps the file the player's own through the access list of the folder
    // (%APPDATA% is the user's), not through mode bits.
    struct stat st {};
    ASSERT_EQ(::stat(home_.storeFile().c_str(), &st), 0);
    // Mode 0600 means read and write for the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the player's own file";
#endif
}

TEST_F(RegistryStore, ADamagedFileIsNeitherReadNorOverwritten) {
    const std::string damaged = std::string(gameKeyHeader) + "\"played\"=\"tr";
    writeStore(damaged);
    // The unterminated quote makes reads, writes and removals all throw FormatError, and the
    // damaged bytes stay exactly as they were.
    EXPECT_THROW((void)loadText(user, path, "played"), reg::FormatError);
    EXPECT_THROW(storeText(user, path, "played", "true"), reg::FormatError);
    EXPECT_THROW(removeKey(user, path), reg::FormatError);
    EXPECT_EQ(storeBytes(), damaged);
}

TEST_F(RegistryStore, ADamagedFileIsSetAsideUnderAFreeName) {
    // Earlier set-aside files are still present, so each round must take the next free name; each
    // content names its own target so a mixup shows.
    for (const char* expected : {"registry.reg.bad", "registry.reg.bad.2", "registry.reg.bad.3"}) {
        const std::string content = std::string("broken ") + expected + "\n[x\n";
        writeStore(content);
        EXPECT_EQ(setAsideRegistryFile(), home_.folder() + "/" + expected);
        EXPECT_FALSE(storeExists());
        EXPECT_EQ(readText(home_.folder() + "/" + expected), content);
    }
    EXPECT_THROW(setAsideRegistryFile(), SettingsError) << "nothing to move";
}

// No folder exists before the first write, and the reads in other tests create none.
TEST_F(RegistryStore, TheFolderIsCreatedOnTheFirstWrite) {
    EXPECT_FALSE(std::filesystem::exists(home_.folder()));
    storeText(user, path, "played", "true");
    EXPECT_TRUE(std::filesystem::is_directory(home_.folder()));
}

TEST_F(RegistryStore, AStoreOutOfReachThrows) {
    // The settings folder would have to be made inside a plain file.
    writeText(home_.home() + "/blocker", "x");
    // With the config home pointing at a plain file, reads throw SettingsError too, unlike a
    // merely missing store file, which reads as empty.
    setEnv("XDG_CONFIG_HOME", (home_.home() + "/blocker").c_str());
    EXPECT_THROW(storeText(user, path, "a", "1"), SettingsError);
    EXPECT_THROW((void)loadText(user, path, "a"), SettingsError);
}

TEST_F(RegistryStore, AReadOnlyFolderKeepsTheOldFile) {
    if (!folderModesApply()) GTEST_SKIP() << "folder modes are not permissions here";
    storeText(user, path, "a", "old");
    ::chmod(home_.folder().c_str(), 0500);
    EXPECT_THROW(storeText(user, path, "a", "new"), SettingsError);
    ::chmod(home_.folder().c_str(), 0700);
    EXPECT_EQ(loadText(user, path, "a"), "old");
}

}  // namespace
}  // namespace kv::test

// The store in the system registry (Windows only; under Wine in CI): the same value
// names and types as registry.reg, read and written through the registry API, and the
// best-players table kept there by default.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persist/best_players.h"
#include "persist/registry_store.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace kv::test {
namespace {

constexpr const char* testKey = "Software\\KVR\\kelvarin-tests";
constexpr const char* tableKey = "Software\\KVR\\reg";

void deleteTree(const char* key) {
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

// The type and bytes of a value as the registry itself holds them.
struct RawValue {
    DWORD type = REG_NONE;
    std::string bytes;
    bool present = false;
};
RawValue rawValue(const char* key, const std::string& name) {
    RawValue v;
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return v;
    DWORD size = 0;
    if (RegQueryValueExA(h, name.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
        v.bytes.resize(size);
        RegQueryValueExA(h, name.c_str(), nullptr, &v.type, reinterpret_cast<BYTE*>(v.bytes.data()), &size);
        v.present = true;
    }
    RegCloseKey(h);
    return v;
}

// Each test starts and ends without the keys it uses, with the registry selected (the
// default) and a private settings folder that must stay empty.
class SystemRegistry : public ::testing::Test {
protected:
    SystemRegistry() {
        unsetEnv("KELVARIN_STORE");
        setEnv("XDG_CONFIG_HOME", home_.path().string());
        deleteTree(testKey);
        deleteTree(tableKey);
    }
    ~SystemRegistry() override {
        deleteTree(testKey);
        deleteTree(tableKey);
        unsetEnv("XDG_CONFIG_HOME");
    }
    bool settingsFolderUsed() const { return std::filesystem::exists(home_.path() / "kelvarin"); }

    TempDir home_;
};

TEST_F(SystemRegistry, IsTheStoreUnlessTheFileIsAskedFor) {
    EXPECT_NE(&selectedStore(), &fileStore()) << "the registry by default";
    setEnv("KELVARIN_STORE", "file");
    EXPECT_EQ(&selectedStore(), &fileStore());
    setEnv("KELVARIN_STORE", "registry");
    EXPECT_NE(&selectedStore(), &fileStore());
    setEnv("KELVARIN_STORE", "elsewhere");
    EXPECT_THROW(selectedStore(), SettingsError);
}

TEST_F(SystemRegistry, TextsAndNumbersKeepTheFileFormsTypes) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> texts{{"name0", "WUX"}, {"High0", "10000"}, {"empty", ""}, {"spaces", "a b\tc"},
                                  {"quote", "say \"hi\" \\ there"}};
    for (const Case& c : texts) storeText(RegistryRoot::currentUser, testKey, c.name, c.text);
    storeNumber(RegistryRoot::currentUser, testKey, "count", 0xdeadbeefu);
    for (const Case& c : texts) {
        EXPECT_EQ(loadText(RegistryRoot::currentUser, testKey, c.name), c.text) << c.name;
        const RawValue raw = rawValue(testKey, c.name);
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ)) << c.name;
        EXPECT_EQ(raw.bytes, c.text + '\0') << c.name << ": the text and its terminating zero";
    }
    EXPECT_EQ(loadNumber(RegistryRoot::currentUser, testKey, "count"), 0xdeadbeefu);
    EXPECT_EQ(rawValue(testKey, "count").type, static_cast<DWORD>(REG_DWORD));
    // A value of the other type, or none at all, reads as nothing.
    EXPECT_EQ(loadText(RegistryRoot::currentUser, testKey, "count"), "");
    EXPECT_EQ(loadNumber(RegistryRoot::currentUser, testKey, "name0"), 0u);
    EXPECT_EQ(loadText(RegistryRoot::currentUser, testKey, "missing"), "");
    EXPECT_EQ(loadText(RegistryRoot::currentUser, "Software\\KVR\\no-such-key", "name0"), "");
    EXPECT_FALSE(settingsFolderUsed()) << "nothing goes to registry.reg";
}

TEST_F(SystemRegistry, KeysAndValuesAreRemovedAsInTheFile) {
    storeText(RegistryRoot::currentUser, testKey, "a", "1");
    storeText(RegistryRoot::currentUser, testKey, "b", "2");
    removeValue(RegistryRoot::currentUser, testKey, "a");
    EXPECT_FALSE(rawValue(testKey, "a").present);
    EXPECT_TRUE(rawValue(testKey, "b").present);
    removeValue(RegistryRoot::currentUser, testKey, "never there");  // not an error

    // A key with a key below it stays; without it, it goes.
    const std::string below = std::string(testKey) + "\\below";
    makeKey(RegistryRoot::currentUser, below);
    removeKey(RegistryRoot::currentUser, testKey);
    EXPECT_TRUE(rawValue(testKey, "b").present);
    removeKey(RegistryRoot::currentUser, below);
    removeKey(RegistryRoot::currentUser, testKey);
    EXPECT_FALSE(rawValue(testKey, "b").present);
    removeKey(RegistryRoot::currentUser, testKey);  // already gone: not an error
}

TEST_F(SystemRegistry, TheTableStartsWithTheDefaultsAndIsRepairedThere) {
    auto g = std::make_unique<Game>();
    loadBestPlayers(*g);
    EXPECT_EQ(rawValue(tableKey, "played").bytes, std::string("true") + '\0');
    EXPECT_EQ(g->s.title.bestName[0], "WUX");
    EXPECT_EQ(g->s.title.bestScore[5], "5000");

    // A damaged entry is shown as read once, and repaired in the registry.
    storeText(RegistryRoot::currentUser, tableKey, "High2", "lots");
    storeText(RegistryRoot::currentUser, tableKey, "name4", "TOOLONG");
    auto again = std::make_unique<Game>();
    loadBestPlayers(*again);
    EXPECT_EQ(again->s.title.bestScore[2], "lots");
    EXPECT_EQ(again->s.title.bestName[4], "TOOLONG");
    EXPECT_EQ(loadText(RegistryRoot::currentUser, tableKey, "High2"), "8000");
    EXPECT_EQ(loadText(RegistryRoot::currentUser, tableKey, "name4"), "DIX");
    EXPECT_FALSE(settingsFolderUsed());
}

}  // namespace
}  // namespace kv::test

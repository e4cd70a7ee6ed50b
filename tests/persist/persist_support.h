#pragma once
// A private settings folder for each test: XDG_CONFIG_HOME points into a temporary
// folder while the test runs, so the store never touches a real player's files. The
// registry.reg file is the store, on Windows too (KELVARIN_STORE=file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "persist/registry_store.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace kv::test {

class PrivateConfigHome {
public:
    PrivateConfigHome() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        setEnv("XDG_CONFIG_HOME", dir_.path().string());
        setEnv("KELVARIN_STORE", "file");
    }
    ~PrivateConfigHome() {
        if (saved_) {
            setEnv("XDG_CONFIG_HOME", *saved_);
        } else {
            unsetEnv("XDG_CONFIG_HOME");
        }
        unsetEnv("KELVARIN_STORE");
    }
    PrivateConfigHome(const PrivateConfigHome&) = delete;
    PrivateConfigHome& operator=(const PrivateConfigHome&) = delete;

    std::string home() const { return dir_.path().string(); }
    std::string folder() const { return dir_.file("kelvarin"); }
    std::string storeFile() const { return folder() + "/registry.reg"; }

private:
    TempDir dir_;
    std::optional<std::string> saved_;
};

// The store's key of the game, as its section header reads.
inline constexpr const char* gameKeyHeader = "[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n";
// How every file the store writes begins: the export header and a blank line.
inline constexpr const char* exportStart = "Windows Registry Editor Version 5.00\n\n";

class StoreTest : public ::testing::Test {
protected:
    // Writes registry.reg with `text` as it is (the folder is created).
    void writeStore(const std::string& text) {
        std::filesystem::create_directories(home_.folder());
        writeText(home_.storeFile(), text);
    }
    std::string storeBytes() const { return readText(home_.storeFile()); }
    bool storeExists() const { return std::filesystem::exists(home_.storeFile()); }

    PrivateConfigHome home_;
};

}  // namespace kv::test

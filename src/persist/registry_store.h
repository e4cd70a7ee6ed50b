#pragma once
// The per-user settings store: named values under a root and a key path. The game uses
// the root currentUser and the key path "Software\KVR\reg".
//
// Where the values live: in settingsFolder()/registry.reg, in the form of a registry
// export; on Windows in the system registry, unless KELVARIN_STORE=file is set in the
// environment, which selects the file there too (KELVARIN_STORE=registry, the default on
// Windows, is refused elsewhere). The functions below go to the selected store.
//
// Every file operation reads the file afresh; every change replaces the file atomically, so
// the file on disk is always a whole old or a whole new version. The folder is
// created when a change needs it.
//
// Errors: a file or folder that cannot be read, created or written throws
// SettingsError; a file that is not in the store's format throws reg::FormatError (a
// SettingsError) from every operation, and nothing is written over it. Missing keys and
// values are not errors.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persist/registry_file.h"
#include "platform/value_store.h"

namespace kv {

// The name a root has in the file, e.g. "HKEY_CURRENT_USER".
std::string_view rootName(RegistryRoot root);

// settingsFolder() / "registry.reg".
std::filesystem::path registryFilePath();

// The store the functions below use, chosen from KELVARIN_STORE at each call. Throws
// SettingsError for a value of KELVARIN_STORE this system does not have.
ValueStore& selectedStore();
// The registry.reg version, whatever is selected.
ValueStore& fileStore();

// Writes a text value; its stored bytes are exactly the text's bytes.
void storeText(RegistryRoot root, std::string_view keyPath, std::string_view name, std::string_view text);
// The text value, cut at its first zero byte; "" when the key or value is missing or
// the value is not a text.
std::string loadText(RegistryRoot root, std::string_view keyPath, std::string_view name);
void storeNumber(RegistryRoot root, std::string_view keyPath, std::string_view name, std::uint32_t number);
// The number value; 0 when missing or not a number.
std::uint32_t loadNumber(RegistryRoot root, std::string_view keyPath, std::string_view name);
void makeKey(RegistryRoot root, std::string_view keyPath);
// Removes the key with its values; a key with keys below it stays, as in the registry.
void removeKey(RegistryRoot root, std::string_view keyPath);
void removeValue(RegistryRoot root, std::string_view keyPath, std::string_view name);

// Several text values written in order, in the file with one replacement: a crash
// leaves all of them or none.
void storeTexts(RegistryRoot root, std::string_view keyPath, std::span<const NamedText> values);
// loadText for each name, all from one reading of the file.
std::vector<std::string> loadTexts(RegistryRoot root, std::string_view keyPath, std::span<const std::string> names);

// Moves a damaged registry.reg aside, to registry.reg.bad (or .bad.2, .bad.3 ... when
// that name is taken), so that a fresh store can be started without losing it.
// Returns the new path. Throws SettingsError when the file cannot be moved.
std::filesystem::path setAsideRegistryFile();

}  // namespace kv

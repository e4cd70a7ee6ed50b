#pragma once
// A per-user store of named values under a root and a key path, as the system registry
// holds them: text values and 32-bit numbers. Two versions exist: the registry.reg file
// (persist/registry_store.cpp, every system) and, on Windows, the system registry
// itself (value_store_windows.cpp).
//
// Errors: a store that cannot be read or written throws SettingsError. Missing keys and
// values are not errors.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_file.h"

namespace kv {

enum class RegistryRoot : std::uint32_t {
    classesRoot = 0x80000000u,
    currentUser = 0x80000001u,
    localMachine = 0x80000002u,
    users = 0x80000003u,
};

struct NamedText {
    std::string name;
    std::string text;
};

class ValueStore {
public:
    virtual ~ValueStore() = default;

    // Text values written in order. The file writes all of them with one replacement;
    // the registry writes them one by one.
    virtual void storeTexts(RegistryRoot root, std::string_view keyPath, std::span<const NamedText> values) = 0;
    // Each value's text, cut at its first zero byte; "" when the key or value is
    // missing or the value is not a text.
    virtual std::vector<std::string> loadTexts(RegistryRoot root, std::string_view keyPath,
                                               std::span<const std::string> names) = 0;
    virtual void storeNumber(RegistryRoot root, std::string_view keyPath, std::string_view name,
                             std::uint32_t number) = 0;
    // 0 when missing or not a number.
    virtual std::uint32_t loadNumber(RegistryRoot root, std::string_view keyPath, std::string_view name) = 0;
    virtual void makeKey(RegistryRoot root, std::string_view keyPath) = 0;
    // Removes the key with its values; a key with keys below it stays.
    virtual void removeKey(RegistryRoot root, std::string_view keyPath) = 0;
    virtual void removeValue(RegistryRoot root, std::string_view keyPath, std::string_view name) = 0;
};

// The system's own registry, or nothing where there is none (everywhere but Windows).
std::unique_ptr<ValueStore> createSystemRegistryStore();

}  // namespace kv

// The value store on Windows: the system registry, through its own API. Names and texts
// go through the ANSI functions, so the registry holds the same text the registry.reg
// file would (its bytes read in the system's code page).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/value_store.h"

namespace kv {
namespace {

// Maps each enumerator to its predefined root handle; a value outside the enum falls out of the
// switch and throws.
HKEY rootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::classesRoot: return HKEY_CLASSES_ROOT;
        case RegistryRoot::currentUser: return HKEY_CURRENT_USER;
        case RegistryRoot::localMachine: return HKEY_LOCAL_MACHINE;
        case RegistryRoot::users: return HKEY_USERS;
    }
    throw SettingsError("unknown registry root");
}

// Builds a message such as "registry: cannot open Software\X (error 5)", with the status shown as
// a decimal number.
std::string failure(const char* what, std::string_view keyPath, LSTATUS status) {
    return std::string("registry: cannot ") + what + " " + std::string(keyPath) + " (error " +
           std::to_string(status) + ")";
}

// An open key, closed when it goes; empty when the key does not exist.
class Key {
public:
    // Opens an existing key for `access`.
    static Key open(RegistryRoot root, std::string_view keyPath, REGSAM access) {
        Key k;
        const LSTATUS status = RegOpenKeyExA(rootKey(root), std::string(keyPath).c_str(), 0, access, &k.h_);
        // A missing key is not an error: the handle is reset to null so the caller gets an empty
        // Key. Every other failure throws.
        if (status == ERROR_FILE_NOT_FOUND) k.h_ = nullptr;
        else if (status != ERROR_SUCCESS) throw SettingsError(failure("open", keyPath, status));
        return k;
    }
    // Opens the key for writing, creating it and the keys above it when missing.
    static Key create(RegistryRoot root, std::string_view keyPath) {
        Key k;
        // Asks only for query and set-value access, which is all the writers below use on the
        // returned key.
        const LSTATUS status = RegCreateKeyExA(rootKey(root), std::string(keyPath).c_str(), 0, nullptr, 0,
                                               KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &k.h_, nullptr);
        if (status != ERROR_SUCCESS) throw SettingsError(failure("create", keyPath, status));
        return k;
    }
    // Moving leaves the source empty, so only one Key ever closes the handle. The factories return
    // by value and depend on this.
    Key(Key&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    Key& operator=(Key&&) = delete;
    ~Key() {
        if (h_) RegCloseKey(h_);
    }
    HKEY get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    Key() = default;
    HKEY h_ = nullptr;
};

class RegistryStore final : public ValueStore {
public:
    void storeTexts(RegistryRoot root, std::string_view keyPath, std::span<const NamedText> values) override {
        // An empty list returns before create, so no key is made when there is nothing to write.
        if (values.empty()) return;
        const Key key = Key::create(root, keyPath);
        // Values are written one at a time, so a failure throws after the earlier values in the
        // list are already stored.
        for (const NamedText& v : values) {
            // REG_SZ holds the text and its terminating zero.
            const LSTATUS status =
                RegSetValueExA(key.get(), v.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                               static_cast<DWORD>(v.text.size() + 1));
            if (status != ERROR_SUCCESS) throw SettingsError(failure("write a value of", keyPath, status));
        }
    }

    std::vector<std::string> loadTexts(RegistryRoot root, std::string_view keyPath,
                                       std::span<const std::string> names) override {
        // Holds one empty text per name, so a missing key or value leaves its slot as "".
        std::vector<std::string> texts(names.size());
        const Key key = Key::open(root, keyPath, KEY_QUERY_VALUE);
        if (!key) return texts;
        for (size_t i = 0; i < names.size(); ++i) {
            DWORD type = 0;
            DWORD size = 0;
            // The first query passes no buffer and only learns the type and byte size. A missing
            // name or a value that is not a text is skipped before any error check.
            LSTATUS status = RegQueryValueExA(key.get(), names[i].c_str(), nullptr, &type, nullptr, &size);
            if (status == ERROR_FILE_NOT_FOUND || type != REG_SZ) continue;
            if (status != ERROR_SUCCESS) throw SettingsError(failure("read a value of", keyPath, status));
            std::string bytes(size, '\0');
            status = RegQueryValueExA(key.get(), names[i].c_str(), nullptr, &type,
                                      reinterpret_cast<BYTE*>(bytes.data()), &size);
            if (status != ERROR_SUCCESS) throw SettingsError(failure("read a value of", keyPath, status));
            // Trims to the size the second query reports, which can differ from the first. Cutting
            // at the first zero then drops the terminator and anything after it.
            bytes.resize(size);
            texts[i] = bytes.substr(0, bytes.find('\0'));
        }
        return texts;
    }

    void storeNumber(RegistryRoot root, std::string_view keyPath, std::string_view name,
                     std::uint32_t number) override {
        const Key key = Key::create(root, keyPath);
        const DWORD value = number;
        const LSTATUS status = RegSetValueExA(key.get(), std::string(name).c_str(), 0, REG_DWORD,
                                              reinterpret_cast<const BYTE*>(&value), sizeof value);
        if (status != ERROR_SUCCESS) throw SettingsError(failure("write a value of", keyPath, status));
    }

    std::uint32_t loadNumber(RegistryRoot root, std::string_view keyPath, std::string_view name) override {
        const Key key = Key::open(root, keyPath, KEY_QUERY_VALUE);
        if (!key) return 0;
        DWORD type = 0;
        DWORD value = 0;
        // The buffer is exactly 4 bytes. A larger value gives ERROR_MORE_DATA and yields 0, as
        // does a value of another type or size.
        DWORD size = sizeof value;
        const LSTATUS status = RegQueryValueExA(key.get(), std::string(name).c_str(), nullptr, &type,
                                                reinterpret_cast<BYTE*>(&value), &size);
        if (status == ERROR_FILE_NOT_FOUND || status == ERROR_MORE_DATA) return 0;
        if (status != ERROR_SUCCESS) throw SettingsError(failure("read a value of", keyPath, status));
        return type == REG_DWORD && size == sizeof value ? value : 0;
    }

    // The temporary Key is closed at once, and the created key stays in the registry.
    void makeKey(RegistryRoot root, std::string_view keyPath) override { Key::create(root, keyPath); }

    void removeKey(RegistryRoot root, std::string_view keyPath) override {
        {
            // The inner block closes this handle before the delete. It returns early when the key
            // is missing or has keys below it.
            const Key key = Key::open(root, keyPath, KEY_QUERY_VALUE);
            if (!key) return;
            DWORD subkeys = 0;
            const LSTATUS status = RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) throw SettingsError(failure("read", keyPath, status));
            if (subkeys > 0) return;  // as the file store: a key with keys below it stays
        }
        // Deletes through the root handle. A key already gone by now counts as removed, not as a
        // failure.
        const LSTATUS status = RegDeleteKeyA(rootKey(root), std::string(keyPath).c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            throw SettingsError(failure("remove", keyPath, status));
    }

    void removeValue(RegistryRoot root, std::string_view keyPath, std::string_view name) override {
        // Needs only set-value access; a missing key or value is accepted without error.
        const Key key = Key::open(root, keyPath, KEY_SET_VALUE);
        if (!key) return;
        const LSTATUS status = RegDeleteValueA(key.get(), std::string(name).c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            throw SettingsError(failure("remove a value of", keyPath, status));
    }
};

}  // namespace

// Always returns a store here; value_store_posix.cpp returns null instead.
std::unique_ptr<ValueStore> createSystemRegistryStore() {
    return std::make_unique<RegistryStore>();
}

}  // namespace kv

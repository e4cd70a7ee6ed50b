/*
 * Serves registry-style store calls either from a platform registry store or from the text file
 * registry.reg in the settings folder. Each FileStore operation reads and parses the whole file
 * into a Snapshot. Edits go through changeStore, which serializes the changed document and
 * replaces the file only when the bytes differ. Key paths are joined to the root's name to form
 * section names. The free functions choose a store on each call through selectedStore, which reads
 * the KELVARIN_STORE environment variable.
 */
#include "persist/registry_store.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/settings_file.h"

namespace kv {
namespace {

// An empty path names the root itself; otherwise one backslash joins root and path, so currentUser
// with "Software\X" gives "HKEY_CURRENT_USER\Software\X".
std::string fullKey(RegistryRoot root, std::string_view keyPath) {
    std::string key(rootName(root));
    if (!keyPath.empty()) key += '\\' + std::string(keyPath);
    return key;
}

// bytes stays empty when there is no file, so the first edit that changes the document always
// differs from it and is written.
struct Snapshot {
    std::optional<std::string> bytes;  // nothing when there is no file yet
    reg::Document doc;
};

// A table takes a few hundred bytes; a file far larger than this is no store.
constexpr size_t largestStoreFile = 1 << 20;

// An oversized or non-regular file becomes a whole-file FormatError, and parse errors propagate,
// so callers see both as a store that cannot be read.
Snapshot readStore() {
    Snapshot s;
    try {
        s.bytes = readFileIfPresent(registryFilePath(), largestStoreFile);
    } catch (const DamagedFileError& e) {
        throw reg::FormatError(e.what());
    }
    if (s.bytes) s.doc = reg::Document::parse(*s.bytes);
    return s;
}

// Reads the store, lets `edit` change it (returning whether it did), and replaces
// the file when its text changed.
template <typename Edit>
void changeStore(Edit edit) {
    // Every call re-reads the file rather than keeping a document between calls.
    Snapshot s = readStore();
    if (!edit(s.doc)) return;
    const std::string text = s.doc.serialize();
    // Comparing with the bytes read skips the write when the edit changed nothing visible, such as
    // setting a value to what it already was.
    if (s.bytes == text) return;
    const std::filesystem::path path = registryFilePath();
    ensureFolder(path.parent_path());
    replaceFileAtomically(path, text);
}

reg::Value textValue(std::string_view name, std::string_view text) {
    reg::Value v;
    v.name = std::string(name);
    v.type = reg::ValueType::text;
    v.text = std::string(text);
    return v;
}

// Text is taken up to the first zero byte. A missing value, or one of another type, reads as
// empty.
std::string textOf(const reg::Value* v) {
    if (!v || v->type != reg::ValueType::text) return {};
    return v->text.substr(0, v->text.find('\0'));
}

}  // namespace

// Covers the four roots; any other enum value falls out of the switch and throws.
std::string_view rootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::classesRoot: return "HKEY_CLASSES_ROOT";
        case RegistryRoot::currentUser: return "HKEY_CURRENT_USER";
        case RegistryRoot::localMachine: return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::users: return "HKEY_USERS";
    }
    throw std::invalid_argument("unknown registry root");
}

std::filesystem::path registryFilePath() {
    return settingsFolder() / "registry.reg";
}

namespace {

// The registry.reg version of the store.
class FileStore final : public ValueStore {
public:
    // Empty input returns before the file is read, so it neither creates a file nor fails on a
    // damaged one. All the values go into one document and one write.
    void storeTexts(RegistryRoot root, std::string_view keyPath, std::span<const NamedText> values) override {
        if (values.empty()) return;
        changeStore([&](reg::Document& doc) {
            const std::string key = fullKey(root, keyPath);
            for (const NamedText& v : values) doc.set(key, textValue(v.name, v.text));
            return true;
        });
    }

    // One result per name, in the same order; missing values come back empty.
    std::vector<std::string> loadTexts(RegistryRoot root, std::string_view keyPath,
                                       std::span<const std::string> names) override {
        const Snapshot s = readStore();
        const std::string key = fullKey(root, keyPath);
        std::vector<std::string> texts;
        texts.reserve(names.size());
        for (const std::string& name : names) texts.push_back(textOf(s.doc.find(key, name)));
        return texts;
    }

    void storeNumber(RegistryRoot root, std::string_view keyPath, std::string_view name,
                     std::uint32_t number) override {
        changeStore([&](reg::Document& doc) {
            reg::Value v;
            v.name = std::string(name);
            v.type = reg::ValueType::number;
            v.number = number;
            doc.set(fullKey(root, keyPath), std::move(v));
            return true;
        });
    }

    // A missing value, or one that is not a number, reads as 0.
    std::uint32_t loadNumber(RegistryRoot root, std::string_view keyPath, std::string_view name) override {
        const Snapshot s = readStore();
        const reg::Value* v = s.doc.find(fullKey(root, keyPath), name);
        return v && v->type == reg::ValueType::number ? v->number : 0;
    }

    // Passes the document's change flag on to changeStore, so an edit that changes nothing leaves
    // the file untouched.
    void makeKey(RegistryRoot root, std::string_view keyPath) override {
        changeStore([&](reg::Document& doc) { return doc.makeKey(fullKey(root, keyPath)); });
    }

    void removeKey(RegistryRoot root, std::string_view keyPath) override {
        changeStore([&](reg::Document& doc) { return doc.removeKey(fullKey(root, keyPath)); });
    }

    void removeValue(RegistryRoot root, std::string_view keyPath, std::string_view name) override {
        changeStore([&](reg::Document& doc) { return doc.removeValue(fullKey(root, keyPath), name); });
    }
};

}  // namespace

// One instance for the whole program, created on first use.
ValueStore& fileStore() {
    static FileStore store;
    return store;
}

// The platform store is created once, on the first call; a null pointer means there is no
// registry. Unset, the registry is preferred and the file is the fallback; "registry" insists on
// the registry, and any other value throws. The variable is read on every call.
ValueStore& selectedStore() {
    static const std::unique_ptr<ValueStore> registry = createSystemRegistryStore();
    const char* asked = std::getenv("KELVARIN_STORE");
    const std::string_view choice = asked ? asked : "";
    if (choice == "file") return fileStore();
    if (choice.empty() || choice == "registry") {
        if (registry) return *registry;
        if (choice.empty()) return fileStore();
        throw SettingsError("KELVARIN_STORE=registry: this system has no registry; use file");
    }
    throw SettingsError("KELVARIN_STORE must be file or registry, not '" + std::string(choice) + "'");
}

// Wraps the one value as a span of one element and reuses the batch call.
void storeText(RegistryRoot root, std::string_view keyPath, std::string_view name, std::string_view text) {
    const NamedText value{std::string(name), std::string(text)};
    selectedStore().storeTexts(root, keyPath, std::span(&value, 1));
}

std::string loadText(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    const std::string names[] = {std::string(name)};
    // Asks for a single name and returns the first entry of the result.
    return selectedStore().loadTexts(root, keyPath, names).front();
}

void storeNumber(RegistryRoot root, std::string_view keyPath, std::string_view name, std::uint32_t number) {
    selectedStore().storeNumber(root, keyPath, name, number);
}

std::uint32_t loadNumber(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    return selectedStore().loadNumber(root, keyPath, name);
}

void makeKey(RegistryRoot root, std::string_view keyPath) {
    selectedStore().makeKey(root, keyPath);
}

void removeKey(RegistryRoot root, std::string_view keyPath) {
    selectedStore().removeKey(root, keyPath);
}

void removeValue(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    selectedStore().removeValue(root, keyPath, name);
}

void storeTexts(RegistryRoot root, std::string_view keyPath, std::span<const NamedText> values) {
    selectedStore().storeTexts(root, keyPath, values);
}

std::vector<std::string> loadTexts(RegistryRoot root, std::string_view keyPath, std::span<const std::string> names) {
    return selectedStore().loadTexts(root, keyPath, names);
}

// Moves the store's file aside the same way a damaged settings file is moved.
std::filesystem::path setAsideRegistryFile() { return setAsideDamagedFile(registryFilePath()); }

}  // namespace kv

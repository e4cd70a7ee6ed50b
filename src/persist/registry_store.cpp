#include "persist/registry_store.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/settings_file.h"

namespace kv {
namespace {

std::string fullKey(RegistryRoot root, std::string_view keyPath) {
    std::string key(rootName(root));
    if (!keyPath.empty()) key += '\\' + std::string(keyPath);
    return key;
}

struct Snapshot {
    std::optional<std::string> bytes;  // nothing when there is no file yet
    reg::Document doc;
};

// A table takes a few hundred bytes; a file far larger than this is no store.
constexpr size_t largestStoreFile = 1 << 20;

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
    Snapshot s = readStore();
    if (!edit(s.doc)) return;
    const std::string text = s.doc.serialize();
    if (s.bytes == text) return;
    const std::string path = registryFilePath();
    ensureFolder(std::filesystem::path(path).parent_path().string());
    replaceFileAtomically(path, text);
}

reg::Value textValue(std::string_view name, std::string_view text) {
    reg::Value v;
    v.name = std::string(name);
    v.type = reg::ValueType::text;
    v.text = std::string(text);
    return v;
}

std::string textOf(const reg::Value* v) {
    if (!v || v->type != reg::ValueType::text) return {};
    return v->text.substr(0, v->text.find('\0'));
}

}  // namespace

std::string_view rootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::classesRoot: return "HKEY_CLASSES_ROOT";
        case RegistryRoot::currentUser: return "HKEY_CURRENT_USER";
        case RegistryRoot::localMachine: return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::users: return "HKEY_USERS";
    }
    throw std::invalid_argument("unknown registry root");
}

std::string registryFilePath() {
    return settingsFolder() + "/registry.reg";
}

void storeText(RegistryRoot root, std::string_view keyPath, std::string_view name, std::string_view text) {
    changeStore([&](reg::Document& doc) {
        doc.set(fullKey(root, keyPath), textValue(name, text));
        return true;
    });
}

std::string loadText(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    const Snapshot s = readStore();
    return textOf(s.doc.find(fullKey(root, keyPath), name));
}

void storeNumber(RegistryRoot root, std::string_view keyPath, std::string_view name, std::uint32_t number) {
    changeStore([&](reg::Document& doc) {
        reg::Value v;
        v.name = std::string(name);
        v.type = reg::ValueType::number;
        v.number = number;
        doc.set(fullKey(root, keyPath), std::move(v));
        return true;
    });
}

std::uint32_t loadNumber(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    const Snapshot s = readStore();
    const reg::Value* v = s.doc.find(fullKey(root, keyPath), name);
    return v && v->type == reg::ValueType::number ? v->number : 0;
}

void makeKey(RegistryRoot root, std::string_view keyPath) {
    changeStore([&](reg::Document& doc) { return doc.makeKey(fullKey(root, keyPath)); });
}

void removeKey(RegistryRoot root, std::string_view keyPath) {
    changeStore([&](reg::Document& doc) { return doc.removeKey(fullKey(root, keyPath)); });
}

void removeValue(RegistryRoot root, std::string_view keyPath, std::string_view name) {
    changeStore([&](reg::Document& doc) { return doc.removeValue(fullKey(root, keyPath), name); });
}

void storeTexts(RegistryRoot root, std::string_view keyPath, std::span<const NamedText> values) {
    if (values.empty()) return;
    changeStore([&](reg::Document& doc) {
        const std::string key = fullKey(root, keyPath);
        for (const NamedText& v : values) doc.set(key, textValue(v.name, v.text));
        return true;
    });
}

std::vector<std::string> loadTexts(RegistryRoot root, std::string_view keyPath, std::span<const std::string> names) {
    const Snapshot s = readStore();
    const std::string key = fullKey(root, keyPath);
    std::vector<std::string> texts;
    texts.reserve(names.size());
    for (const std::string& name : names) texts.push_back(textOf(s.doc.find(key, name)));
    return texts;
}

std::string setAsideRegistryFile() { return setAsideDamagedFile(registryFilePath()); }

}  // namespace kv

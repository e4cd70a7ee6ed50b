#pragma once
// Reads single values out of a dumped state (the dump writes one variable per line).
#include <optional>
#include <string>

namespace kv::test {

// The raw JSON text of top-level variable `name` in a dump, e.g. "true", "3", "[1,2]".
inline std::optional<std::string> dumpedValue(const std::string& dump, const std::string& name) {
    const std::string key = "\n  \"" + name + "\": ";
    size_t at = dump.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    size_t end = dump.find('\n', at);
    std::string v = dump.substr(at, end - at);
    if (!v.empty() && v.back() == ',') v.pop_back();
    return v;
}

}  // namespace kv::test

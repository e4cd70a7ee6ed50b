#pragma once
// The settings store in memory: the text of registry.reg parsed into keys (sections)
// holding typed values in file order, and written back out. No file access here; the
// store operations (registry_store.h) read, edit and replace the file around it.
//
//   [HKEY_CURRENT_USER\Software\KVR\reg]
//   "played"="true"
//   "count"=dword:0000000a
//
// Key names and value names compare without regard to ASCII case, as registry names
// do. Lines the store does not understand are kept where they stand and written back
// unchanged; blank lines are layout and are not kept.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings_file.h"

namespace kv::reg {

// The file exists but is not in the store's format (see README.md for the rules).
class FormatError : public SettingsError {
public:
    FormatError(size_t line, const std::string& what)
        : SettingsError("registry.reg line " + std::to_string(line) + ": " + what), line_(line) {}
    // The file as a whole cannot be a store (line 0).
    explicit FormatError(const std::string& what) : SettingsError(what), line_(0) {}
    size_t line() const { return line_; }

private:
    size_t line_;
};

enum class ValueType { text, number, other };

struct Value {
    std::string name;
    ValueType type = ValueType::text;
    std::string text;          // text values: every stored byte, zero bytes included
    std::uint32_t number = 0;  // number values
    std::string line;          // values of other types: the line as read, written back as is
    bool operator==(const Value&) const = default;
};

// A line of a key: a value, or a line kept as it was read.
using Line = std::variant<Value, std::string>;

struct Section {
    std::string key;  // full key name, root included
    std::vector<Line> lines;
    bool operator==(const Section&) const = default;
};

// The inside of a quoted name or text: printable ASCII as is except \ and ", which
// become \\ and \"; every other byte becomes \xHH (two upper-case hex digits).
std::string escapeText(std::string_view bytes);

// Reads a quoted string starting at s[pos] == '"'. On success returns the bytes it
// stands for and leaves pos just after the closing quote; returns nothing for a
// missing closing quote or an unknown escape.
std::optional<std::string> readQuoted(std::string_view s, size_t& pos);

bool sameName(std::string_view a, std::string_view b);

// The first line of a registry export; `reg import` refuses a file without it.
inline constexpr std::string_view exportHeader = "Windows Registry Editor Version 5.00";

class Document {
public:
    // Throws FormatError naming the first line that breaks the format.
    static Document parse(std::string_view bytes);
    // The export form that `reg import` takes: its header line, a blank line, the keys
    // (nothing at all for an empty document). A header read by parse is not kept among
    // the preamble's lines.
    std::string serialize() const;

    const Value* find(std::string_view key, std::string_view name) const;
    bool hasKey(std::string_view key) const;

    // Replaces the value of that name in place (whatever its type) or appends it to
    // the key, which is created when missing. Throws std::invalid_argument for an
    // empty key or one holding a line break.
    void set(std::string_view key, Value value);
    // Each returns whether the document changed.
    bool makeKey(std::string_view key);
    // A key that has keys below it is not removed, as the registry refuses to.
    bool removeKey(std::string_view key);
    bool removeValue(std::string_view key, std::string_view name);

    // Lines before the first key, kept as read.
    const std::vector<std::string>& preamble() const { return preamble_; }
    const std::vector<Section>& sections() const { return sections_; }
    bool operator==(const Document&) const = default;

private:
    Section* section(std::string_view key);
    const Section* section(std::string_view key) const;
    Section& addSection(std::string_view key);

    std::vector<std::string> preamble_;
    std::vector<Section> sections_;
};

}  // namespace kv::reg

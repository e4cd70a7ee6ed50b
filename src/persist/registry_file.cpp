/*
 * Parses registry-export text into a Document of sections that hold typed values and kept raw
 * lines, edits it, and writes it back in export form. Document::parse reads line by line: a
 * bracketed line opens or reopens a section, and a quoted line becomes a Value through parseValue
 * and readQuoted. Other lines inside a section are kept as read, and lines before any section go
 * to the preamble. Names match without ASCII case through sameName and folded map keys, and a
 * repeated key or value name merges into its first occurrence. serialize rebuilds the text,
 * regenerating text and number values and echoing other types from their stored line.
 */
#include "persist/registry_file.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace kv::reg {
namespace {

// Upper case, for escapeText's \xHH; numberText lowers these digits because dword numbers are
// written in lower case.
constexpr char hexDigits[] = "0123456789ABCDEF";

// Gives -1 for anything that is not a hex digit, which callers test to refuse escapes and dword
// digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ASCII only: bytes outside A-Z, UTF-8 bytes included, stay as they are, so names that differ only
// in non-ASCII case are distinct.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Used for the type prefix, so "DWORD:" and "dword:" both read as numbers.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && sameName(s.substr(0, prefix.size()), prefix);
}

// Spaces, tabs and carriage returns around a line are layout, not content.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A line break in a key name would split its [key] header when written out.
void checkKey(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("empty registry key name");
    if (key.find('\n') != std::string_view::npos) throw std::invalid_argument("registry key name holds a line break");
}

// Always eight digits, filled from the right four bits at a time: 10 gives "0000000a" and
// 0xFFFFFFFF gives "ffffffff".
std::string numberText(std::uint32_t n) {
    std::string digits(8, '0');
    for (size_t i = 8; i-- > 0; n >>= 4) digits[i] = static_cast<char>(lower(hexDigits[n & 0xF]));
    return digits;
}

// The value written on `line` (already trimmed, starting with a quote).
Value parseValue(std::string_view line, size_t lineNo) {
    // readQuoted leaves pos just after the name's closing quote, and '=' must follow at once, so a
    // space before '=' is a format error.
    size_t pos = 0;
    std::optional<std::string> name = readQuoted(line, pos);
    if (!name) throw FormatError(lineNo, "badly quoted value name");
    if (pos >= line.size() || line[pos] != '=') throw FormatError(lineNo, "value name without '='");
    ++pos;
    const std::string_view data = line.substr(pos);
    Value v;
    v.name = std::move(*name);
    // A text value must end at its closing quote. Trailing blanks are already trimmed, but any
    // other byte after the quote fails the at != data.size() check.
    if (!data.empty() && data.front() == '"') {
        size_t at = 0;
        std::optional<std::string> text = readQuoted(data, at);
        if (!text || at != data.size()) throw FormatError(lineNo, "badly quoted text value");
        v.type = ValueType::text;
        v.text = std::move(*text);
    } else if (startsWithNoCase(data, "dword:")) {
        // 6 is the length of "dword:". At most eight digits fit in 32 bits, so the shift cannot
        // overflow; "dword:1a" reads as 26.
        const std::string_view digits = data.substr(6);
        if (digits.empty() || digits.size() > 8) throw FormatError(lineNo, "a number needs 1 to 8 hex digits");
        std::uint32_t n = 0;
        for (char c : digits) {
            const int d = hexValue(c);
            if (d < 0) throw FormatError(lineNo, "a number needs 1 to 8 hex digits");
            n = (n << 4) | static_cast<std::uint32_t>(d);
        }
        v.type = ValueType::number;
        v.number = n;
    } else {
        // Binary and the other registry types: not read by the game, kept as written.
        v.type = ValueType::other;
        // The whole trimmed line, name included, is kept, so valueLine writes it back unchanged.
        v.line = std::string(line);
    }
    return v;
}

// Lower-cased copy used as the map key in parse, matching what sameName treats as equal.
std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = lower(c);
    return out;
}

// A value written again under a name it already has.
void replaceValue(Value& old, Value value) {
    // The first spelling of the name stays (a kept line keeps its own).
    if (value.type != ValueType::other) value.name = old.name;
    // The type can change too: a later number replaces an earlier text of the same name.
    old = std::move(value);
}

// Text and number lines are rebuilt from their fields, so edits show in the output. The name is
// escaped again, so it may be spelt differently from the line that was read.
std::string valueLine(const Value& v) {
    switch (v.type) {
        case ValueType::text: return '"' + escapeText(v.name) + "\"=\"" + escapeText(v.text) + '"';
        case ValueType::number: return '"' + escapeText(v.name) + "\"=dword:" + numberText(v.number);
        case ValueType::other: break;
    }
    return v.line;
}

}  // namespace

// The size check comes first because std::equal with three iterators reads b only up to a's
// length.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// For example a quote becomes \", a tab becomes \x09 and byte 0xE9 becomes \xE9; zero bytes are
// escaped the same way, so text values keep them.
std::string escapeText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += hexDigits[u >> 4];
            out += hexDigits[u & 0xF];
        }
    }
    return out;
}

// Unescaped bytes, tabs and non-ASCII included, are taken as they are. \x needs two hex digits
// after it, so "\x4" or "\xZZ" makes the whole string unreadable.
std::optional<std::string> readQuoted(std::string_view s, size_t& pos) {
    if (pos >= s.size() || s[pos] != '"') return std::nullopt;
    std::string out;
    for (size_t i = pos + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c != '\\') {
            out += c;  // any other byte stands for itself, so hand-typed text reads too
            continue;
        }
        // A backslash as the last byte cannot start an escape, so the string is unreadable.
        if (i + 1 >= s.size()) return std::nullopt;
        const char e = s[++i];
        if (e == '\\' || e == '"') {
            out += e;
        } else if (e == 'x' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    // Reached when the closing quote never comes.
    return std::nullopt;
}

// Lines are split on '\n', and trimming removes '\r', so CRLF text reads the same as LF text.
Document Document::parse(std::string_view bytes) {
    Document doc;
    // Where each key and each value already stands, by folded name, so that a long
    // file takes linear time.
    std::unordered_map<std::string, size_t> sectionAt;
    // Indexed by section position, in step with sections_; a map is added only when a new section
    // is.
    std::vector<std::unordered_map<std::string, size_t>> valueAt;
    size_t current = 0;
    bool inSection = false;
    size_t lineNo = 0;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view raw = bytes.substr(0, end);
        // The line and its '\n' are cut off first, so a last line without a line end is still read
        // and a final '\n' adds no line.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        ++lineNo;
        const std::string_view line = trimmed(raw);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // At least one character must stand between the brackets: "[]" and "[x" are both
            // refused.
            if (line.size() < 3 || line.back() != ']') throw FormatError(lineNo, "key name without closing ']'");
            const std::string_view key = line.substr(1, line.size() - 2);
            // A key named twice is one key: its later lines join the first.
            const auto [at, added] = sectionAt.try_emplace(folded(key), doc.sections_.size());
            // Only the first spelling of a key name is kept and written back.
            if (added) {
                doc.addSection(key);
                valueAt.emplace_back();
            }
            current = at->second;
            inSection = true;
        } else if (line.front() == '"') {
            if (!inSection) throw FormatError(lineNo, "value before any key");
            Value v = parseValue(line, lineNo);
            std::vector<Line>& lines = doc.sections_[current].lines;
            // Values merge by folded name the same way, so "Count" after "count" overwrites the
            // first line's value in its place.
            const auto [at, added] = valueAt[current].try_emplace(folded(v.name), lines.size());
            if (added) {
                lines.emplace_back(std::move(v));
            } else {
                replaceValue(std::get<Value>(lines[at->second]), std::move(v));  // the later line counts
            }
        } else if (inSection) {
            // Unrecognised lines inside a section are kept raw and untrimmed, in their place among
            // the values.
            doc.sections_[current].lines.emplace_back(std::string(raw));
        } else if (doc.preamble_.empty() && (line == exportHeader || line == "REGEDIT4")) {
            // The header of an export is written anew by serialize.
        } else {
            // The export header is skipped only while the preamble is still empty, so a header
            // after other preamble lines is kept as a line.
            doc.preamble_.emplace_back(raw);
        }
    }
    return doc;
}

// An empty document gives empty text. Otherwise the header comes first, then the preamble, then
// each section after a blank line. out is never empty by then, so the first section gets its blank
// line too.
std::string Document::serialize() const {
    if (preamble_.empty() && sections_.empty()) return {};
    std::string out = std::string(exportHeader) + '\n';
    for (const std::string& line : preamble_) out += line + '\n';
    for (const Section& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.key + "]\n";
        for (const Line& line : s.lines) {
            if (const auto* v = std::get_if<Value>(&line)) {
                out += valueLine(*v);
            } else {
                out += std::get<std::string>(line);
            }
            out += '\n';
        }
    }
    return out;
}

// Linear, case-insensitive search for the first match. The pointer points into sections_, so a
// later addSection or removeKey can invalidate it.
Section* Document::section(std::string_view key) {
    auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return sameName(s.key, key); });
    return it == sections_.end() ? nullptr : &*it;
}

// Reuses the non-const search; nothing is modified through the cast.
const Section* Document::section(std::string_view key) const {
    return const_cast<Document*>(this)->section(key);
}

Section& Document::addSection(std::string_view key) {
    sections_.push_back(Section{std::string(key), {}});
    return sections_.back();
}

const Value* Document::find(std::string_view key, std::string_view name) const {
    const Section* s = section(key);
    if (!s) return nullptr;
    for (const Line& line : s->lines)
        if (const auto* v = std::get_if<Value>(&line); v && sameName(v->name, name)) return v;
    return nullptr;
}

bool Document::hasKey(std::string_view key) const {
    return section(key) != nullptr;
}

// The key is checked before anything changes, so a refused key leaves the document as it was. A
// new key becomes the last section, and a new value that key's last line.
void Document::set(std::string_view key, Value value) {
    checkKey(key);
    Section* s = section(key);
    if (!s) s = &addSection(key);
    for (Line& line : s->lines) {
        if (auto* v = std::get_if<Value>(&line); v && sameName(v->name, value.name)) {
            replaceValue(*v, std::move(value));
            return;
        }
    }
    s->lines.emplace_back(std::move(value));
}

bool Document::makeKey(std::string_view key) {
    checkKey(key);
    if (section(key)) return false;
    addSection(key);
    return true;
}

// A subkey is any longer section whose name starts with key plus a backslash, compared without
// case. Removing "A" is refused while "A\B" exists, but "AB" does not block it.
bool Document::removeKey(std::string_view key) {
    const std::string below = std::string(key) + '\\';
    const bool hasSubkeys = std::any_of(sections_.begin(), sections_.end(), [&](const Section& s) {
        return s.key.size() > below.size() && sameName(std::string_view(s.key).substr(0, below.size()), below);
    });
    if (hasSubkeys) return false;
    const auto before = sections_.size();
    // Removes every section of that name; after parse or set there is at most one.
    std::erase_if(sections_, [&](const Section& s) { return sameName(s.key, key); });
    return sections_.size() != before;
}

// Removes every value line of that name in the key; raw kept lines never match.
bool Document::removeValue(std::string_view key, std::string_view name) {
    Section* s = section(key);
    if (!s) return false;
    return std::erase_if(s->lines, [&](const Line& line) {
               const auto* v = std::get_if<Value>(&line);
               return v && sameName(v->name, name);
           }) > 0;
}

}  // namespace kv::reg

/*
 * Reads JSON text with a recursive-descent parser that walks one position through a string_view.
 * value dispatches on the first non-space character to object, array, string, number or one of the
 * three literals. object and array call back into value with the depth raised by one. Every error
 * goes through fail, which turns the current position into a 1-based line and column inside a
 * JsonError. Objects keep their members in file order, duplicates included, and member returns the
 * first match.
 */
#include "state/json_reader.h"

#include <charconv>
#include <cmath>

namespace kv {
namespace {

constexpr int maxDepth = 64;  // deeper nesting is refused rather than risking the stack

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue v = value(0);
        skipSpace();
        if (pos_ != text_.size()) fail("unexpected text after the end of the value");
        return v;
    }

private:
    // Columns count bytes from the last newline before pos_, so a tab or a multi-byte character
    // moves the column by one per byte.
    [[noreturn]] void fail(const std::string& what) const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError("line " + std::to_string(line) + " column " + std::to_string(column) + ": " + what);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // Past the end it returns '\0', so checks like peek() == '}' fail there instead of reading
    // beyond the text.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    // substr clips at the end of the text, so a cut-off "tru" compares unequal and pos_ does not
    // move.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    JsonValue value(int depth) {
        // The top value is depth 0 and each enclosing array or object adds one, so a value at
        // depth 65 fails.
        if (depth > maxDepth) fail("values nested too deeply");
        skipSpace();
        JsonValue v;
        // A number must start with '-' or a digit, so "+1" and ".5" fall through to "expected a
        // value".
        const char c = peek();
        if (c == '{') {
            object(v, depth);
        } else if (c == '[') {
            array(v, depth);
        } else if (c == '"') {
            v.type = JsonValue::Type::String;
            v.text = string();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v.type = JsonValue::Type::Number;
            v.number = number();
        } else if (literal("true")) {
            v.type = JsonValue::Type::Bool;
            v.boolean = true;
        } else if (literal("false")) {
            v.type = JsonValue::Type::Bool;
        } else if (literal("null")) {
            v.type = JsonValue::Type::Null;
        } else {
            fail(atEnd() ? "unexpected end of the text" : "expected a value");
        }
        return v;
    }

    void object(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Object;
        expect('{');
        skipSpace();
        // An empty object is accepted, but a trailing comma is not: {"a":1,} fails with "expected
        // a member name".
        if (peek() == '}') {
            ++pos_;
            return;
        }
        for (;;) {
            skipSpace();
            if (peek() != '"') fail("expected a member name");
            std::string name = string();
            skipSpace();
            expect(':');
            // A repeated name adds a second member; both are kept.
            v.members.emplace_back(std::move(name), value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return;
        }
    }

    void array(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Array;
        expect('[');
        skipSpace();
        // "[1,]" fails in value with "expected a value" after the comma.
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            v.items.push_back(value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return;
        }
    }

    // Consumes the character only when it is a hex digit, so the error points at the bad one.
    unsigned hexDigit() {
        const char c = peek();
        unsigned d = 0;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            fail("expected four hexadecimal digits after \\u");
        ++pos_;
        return d;
    }

    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            if (atEnd()) fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) {
                // Stepped back so the reported column is the control character's own.
                --pos_;
                fail("control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the very end reads '\0' here and reports an unknown escape.
            const char e = peek();
            ++pos_;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) code = code * 16 + hexDigit();
                    if (code > 0xFF) fail("only the characters \\u0000 to \\u00ff can be read");
                    out += static_cast<char>(code);
                    break;
                }
                default: --pos_; fail("unknown escape in a string");
            }
        }
    }

    // The span is first checked against the JSON number grammar, then converted with from_chars. A
    // leading zero ends the integer part, so "01" reads 0 and leaves "1" for the caller to reject.
    double number() {
        const size_t start = pos_;
        auto digits = [&] {
            const size_t from = pos_;
            while (peek() >= '0' && peek() <= '9') ++pos_;
            return pos_ > from;
        };
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (!digits()) {
            fail("expected a digit");
        }
        if (peek() == '.') {
            ++pos_;
            if (!digits()) fail("expected a digit after the decimal point");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) fail("expected a digit in the exponent");
        }
        double v = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, v);
        // A value such as 1e400 fails here; pos_ goes back to the number's start so the message
        // points at it.
        if (ec != std::errc{} || end != text_.data() + pos_ || !std::isfinite(v)) {
            pos_ = start;
            fail("number out of range");
        }
        return v;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
    // A linear scan in file order, so with duplicate names the first one wins.
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

std::string_view describe(JsonValue::Type type) {
    switch (type) {
        case JsonValue::Type::Null: return "null";
        case JsonValue::Type::Bool: return "true or false";
        case JsonValue::Type::Number: return "a number";
        case JsonValue::Type::String: return "a string";
        case JsonValue::Type::Array: return "an array";
        case JsonValue::Type::Object: return "an object";
    }
    // Reached only for a value outside the listed enumerators.
    return "a value";
}

JsonValue parseJson(std::string_view text) {
    return Parser(text).document();
}

}  // namespace kv

#pragma once
// A small reader of JSON text into a tree of values, for state files.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                        // a string's bytes
    std::vector<JsonValue> items;                            // an array's values
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's members, in file order

    // The first member called `name`, or nullptr.
    const JsonValue* member(std::string_view name) const;
};

// The name of a type for messages: "a number", "an object" ...
std::string_view describe(JsonValue::Type type);

// Reads one JSON value filling the whole text (white space around it allowed).
// Strings hold bytes: escapes \u0000 to \u00ff give one byte each, larger code points
// are refused. Throws JsonError with the line and column of the problem.
JsonValue parseJson(std::string_view text);

}  // namespace kv

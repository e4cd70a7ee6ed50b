#pragma once
// Sets game variables from a JSON object of the same form as the state dump: each
// member names one variable; variables not named keep their values.
#include <stdexcept>
#include <string>

#include "state/game_state.h"
#include "state/json_reader.h"

namespace kv {

class StateLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sets the variables `doc` names. Arrays may be shorter than the variable: they set
// its first entries. A brick list may give "last", "rect" or both ("rect" alone sets
// last to its length - 1); a capsule slot any of its fields. Throws StateLoadError,
// with a one-line message naming the variable, for an unknown or repeated name, a value
// of the wrong kind, or one out of the variable's bounds; `s` may then be partly set.
void loadState(GameState& s, const JsonValue& doc);

// Reads and parses the file at `path` and checks it against a scratch state, so that
// loading it later cannot fail. Throws StateLoadError with a one-line message.
JsonValue readStateFile(const std::string& path);

}  // namespace kv

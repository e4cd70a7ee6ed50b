#pragma once
// Scripted input: events read from a text script, one per line, `FRAME WHAT ARGS`
// (`#` starts a comment). An event takes effect at the first input read after FRAME
// frames have been presented. Events: `mouse DX DY` (added to the next mouse read),
// `down left|right`, `up left|right`, `key down NAME`, `key up NAME`, `focus lost`
// (the window lost the focus: seen by the next keyboard read, as with the real window).
// Buttons and keys stay as set until changed. Motion made while the mouse is released
// (a pause) is dropped, except motion stamped with the frame it is taken back in, which
// the first read after that gets (as a recording writes it).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace kv {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptEvent {
    enum class Type { Mouse, ButtonDown, ButtonUp, KeyDown, KeyUp, FocusLost };
    uint64_t frame = 0;
    Type type = Type::Mouse;
    int a = 0;  // DX, button number or scan code
    int b = 0;  // DY
};

struct InputScript {
    std::optional<uint64_t> seed;     // from an optional `seed N` line
    std::vector<ScriptEvent> events;  // in frame order (stable for equal frames)
};

// Scan code of a key name (Escape, P, Return, Backspace, Space, F1, A ... Z), if known.
std::optional<int> scanCodeOfKey(std::string_view name);

// Parses a script; throws ScriptError("line N: ...") on the first bad line.
InputScript parseInputScript(std::string_view text);

// `presentedFrames` tells how many frames have been presented so far.
std::unique_ptr<Input> createScriptedInput(InputScript script, std::function<uint64_t()> presentedFrames);

}  // namespace kv

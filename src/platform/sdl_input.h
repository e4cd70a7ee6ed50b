#pragma once
#include <memory>

#include "platform/input.h"

namespace kv {

// Alt+Enter switches the window between the full desktop and a window. The Enter key
// pressed with Alt belongs to the switch: it stays hidden from the game until it is
// released, so that name entry never takes it for Return.
class WindowSwitchKeys {
public:
    enum class Key { Return, KeypadEnter, Other };
    // A key went down (`repeat`: a repeat of a key held down). True when this press
    // asks for the switch.
    bool pressed(Key key, bool altHeld, bool repeat);
    void released(Key key);
    bool hidden(Key key) const;

private:
    bool returnHidden_ = false;
    bool keypadEnterHidden_ = false;
};

// Mouse and keyboard of the real window. Relative mouse mode gives raw, unaccelerated
// motion without touching the system's mouse settings. Closing the window counts as
// Escape held down; losing the focus releases the mouse and is reported once by
// takeFocusLost. Alt+Enter switches between full desktop and window (above).
std::unique_ptr<Input> createSdlInput();

}  // namespace kv

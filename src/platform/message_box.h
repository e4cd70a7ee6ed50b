#pragma once
#include <string>

namespace kv {

// Shows a warning box with an OK button (when a display can show one); the text is
// always written to standard error as well, with `hint` (when not empty) as its second
// line there. Returns once the box is closed.
void showWarning(const std::string& title, const std::string& text, bool allowBox, const std::string& hint = {});

}  // namespace kv

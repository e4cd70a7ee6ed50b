#pragma once
#include <string>

namespace kv {

// Shows a warning box with an OK button (when a display can show one); the text is
// always written to standard error as well. Returns once the box is closed.
void showWarning(const std::string& title, const std::string& text, bool allowBox);

}  // namespace kv

#pragma once
#include <memory>

#include "platform/input.h"

namespace kv {

// Mouse and keyboard of the real window. Relative mouse mode gives raw, unaccelerated
// motion without touching the system's mouse settings. Closing the window counts as
// Escape held down; losing the focus releases the mouse.
std::unique_ptr<Input> createSdlInput();

}  // namespace kv

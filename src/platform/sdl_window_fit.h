#pragma once
// Puts an SDL window where fitGameWindow says (platform-internal).
#include <SDL.h>

namespace kv {

// Sizes and centres a window (not full desktop) on the usable area of its display,
// frame included. Called when the window opens and when Alt+Enter leaves the full
// desktop.
void fitWindowToDesktop(SDL_Window* window);

}  // namespace kv

#pragma once
// Puts an SDL window where fitGameWindow says (platform-internal).
#include <SDL.h>

namespace kv {

// Sizes and centres a window (not full desktop) on the usable area of its display,
// frame included; a window with a place remembered for it (below) goes back there.
// Called when the window opens and when Alt+Enter leaves the full desktop.
void fitWindowToDesktop(SDL_Window* window);

struct WindowPlace;
// The place fitWindowToDesktop gives `window` from now on; the caller keeps it alive
// (and up to date) for the window's life. Null: fitted and centred afresh.
void rememberWindowPlace(SDL_Window* window, const WindowPlace* place);

}  // namespace kv

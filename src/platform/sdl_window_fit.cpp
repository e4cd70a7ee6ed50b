#include "platform/sdl_window_fit.h"

#include "platform/display.h"
#include "platform/window_fit.h"

namespace kv {
namespace {

constexpr const char* placeData = "kelvarin-place";

void place(SDL_Window* window, const ScreenArea& usable, const WindowFrame& frame) {
    const auto* wanted = static_cast<const WindowPlace*>(SDL_GetWindowData(window, placeData));
    const ScreenArea a = wanted ? fitRememberedWindow(usable, frame, *wanted) : fitGameWindow(usable, frame);
    SDL_SetWindowSize(window, a.w, a.h);
    SDL_SetWindowPosition(window, a.x, a.y);
}

}  // namespace

void fitWindowToDesktop(SDL_Window* window) {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
    int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0) index = 0;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(index, &r) != 0 && SDL_GetDisplayBounds(index, &r) != 0) return;
    const ScreenArea usable{r.x, r.y, r.w, r.h};
    // The frame is known only once the window manager has framed the window, a moment
    // after the window first shows: place it as if it had none, wait a little for the
    // frame (none comes without a window manager), then place it again with the frame.
    place(window, usable, WindowFrame{});
    WindowFrame frame;
    const Uint64 giveUp = SDL_GetTicks64() + 300;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
            (frame.top | frame.left | frame.bottom | frame.right) != 0)
            break;
        if (SDL_GetTicks64() >= giveUp) return;
        SDL_Delay(10);
    }
    place(window, usable, frame);
}

void rememberWindowPlace(SDL_Window* window, const WindowPlace* place) {
    SDL_SetWindowData(window, placeData, const_cast<WindowPlace*>(place));
}

}  // namespace kv

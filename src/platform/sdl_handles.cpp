#include "platform/sdl_handles.h"

#include "platform/display.h"

namespace kv::sdl {

namespace {

// SDL falls back to drivers that draw nowhere when no display can be reached (a text
// console, ssh without forwarding): the game would run unseen. Only a player who asks
// for one of them by name gets it.
bool showsNothing(const char* driver) {
    const std::string name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

VideoSubsystem::VideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DisplayError("SDL video: " + lastError());
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((!asked || !*asked) && showsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("no display to show a window on");
    }
}

VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string lastError() {
    return SDL_GetError();
}

}  // namespace kv::sdl

#include "platform/sdl_handles.h"

#include "platform/display.h"

namespace kv::sdl {

VideoSubsystem::VideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DisplayError("SDL video: " + lastError());
}

VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string lastError() {
    return SDL_GetError();
}

}  // namespace kv::sdl

/*
 * Wraps SDL windows, renderers, textures and surfaces in unique_ptr aliases whose deleters call
 * the matching SDL destroy or free function. VideoSubsystem ties the video subsystem's init and
 * quit to one object's life, with copying deleted so each init meets a single quit.
 */
#pragma once
// RAII owners for SDL handles (platform-internal).
#include <SDL.h>

#include <memory>
#include <string>

namespace kv::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Window = std::unique_ptr<SDL_Window, WindowDeleter>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Keeps the SDL video subsystem initialised while alive.
class VideoSubsystem {
public:
    // Throws DisplayError when video cannot start or, with SDL_VIDEODRIVER unset or empty, when
    // SDL picks a driver that shows nothing.
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

std::string lastError();

}  // namespace kv::sdl

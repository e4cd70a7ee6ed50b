#include "platform/bitmap.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl_handles.h"

namespace kv {

Surface decodeBitmap(std::span<const uint8_t> bmp) {
    SDL_RWops* rw = SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size()));
    if (!rw) throw BitmapError("bitmap: " + sdl::lastError());
    sdl::SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
    if (!loaded) throw BitmapError("bitmap: " + sdl::lastError());
    // Palettized bitmaps cannot be blitted or scaled directly: convert to RGB565 first.
    sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!rgb) throw BitmapError("bitmap: " + sdl::lastError());
    Surface out(rgb->w, rgb->h);
    if (SDL_LockSurface(rgb.get()) != 0) throw BitmapError("bitmap: " + sdl::lastError());
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(out.row(y), static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<size_t>(rgb->w) * sizeof(Pixel));
    }
    SDL_UnlockSurface(rgb.get());
    return out;
}

Surface decodeBitmap(std::span<const uint8_t> bmp, int width, int height) {
    Surface own = decodeBitmap(bmp);
    if (own.width() == width && own.height() == height) return own;
    return own.scaled(width, height);
}

}  // namespace kv

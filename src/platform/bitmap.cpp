/*
 * Decodes BMP bytes into an RGB565 Surface. The header is first checked against the size of the
 * data; then SDL reads the file from memory and converts it to RGB565, and its rows are copied one
 * at a time into a new Surface. The sized overload decodes at the file's own size and scales only
 * when that size differs. Every failure throws BitmapError, with SDL's message where SDL failed.
 */
#include "platform/bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sdl_handles.h"

namespace kv {

namespace {

// Reads `bytes` bytes at `at` as a little-endian number: bytes 0x10 0x27 give 0x2710. Reads are
// not bounds-checked here, so callers check the span's length first.
uint32_t readLe(std::span<const uint8_t> b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// Refuses a header whose picture cannot come from the bytes after it, before anything
// is allocated for it: a flipped bit in a size would otherwise cost gigabytes.
void checkBitmapHeader(std::span<const uint8_t> bmp) {
    constexpr size_t fileHeader = 14;
    if (bmp.size() < fileHeader + 16 || bmp[0] != 'B' || bmp[1] != 'M') throw BitmapError("bitmap: not a BMP file");
    const uint32_t dataOffset = readLe(bmp, 10, 4);
    const uint32_t infoSize = readLe(bmp, fileHeader, 4);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0;
    // The 30 bytes checked above reach the OS/2 fields, which end at byte 26. These 16-bit sizes
    // are unsigned, so the height is never negative in this branch.
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
        width = readLe(bmp, 18, 2);
        height = readLe(bmp, 20, 2);
        bits = readLe(bmp, 24, 2);
    } else {
        // The compression field ends at byte 34, which needs 20 bytes of header after the file
        // header.
        if (bmp.size() < fileHeader + 20) throw BitmapError("bitmap: header cut short");
        // Read as signed 32-bit values: a negative height marks top-first rows, and a negative
        // width is refused below.
        width = static_cast<int32_t>(readLe(bmp, 18, 4));
        height = static_cast<int32_t>(readLe(bmp, 22, 4));
        bits = readLe(bmp, 28, 2);
        compression = readLe(bmp, 30, 4);
    }
    if (height < 0) height = -height;  // rows stored top first
    if (width <= 0 || height == 0 || bits == 0 || bits > 32)
        throw BitmapError("bitmap: header gives " + std::to_string(width) + " x " + std::to_string(height) +
                          " at " + std::to_string(bits) + " bits");
    // This is negative when the data offset points past the end of the bytes.
    const int64_t available = static_cast<int64_t>(bmp.size()) - dataOffset;
    // Rows are padded to whole 4-byte words. Three 24-bit pixels take 72 bits, and (72 + 31) / 32
    // * 4 gives 12 bytes.
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    // Run-length data packs at most 255 pixels in two bytes.
    const bool runLength = compression == 1 || compression == 2;
    // 1024 x 768 run-length data must hold at least 786432 / 255 * 2 = 6168 bytes. Uncompressed at
    // 8 bits it needs 1024 * 768 = 786432 bytes.
    const int64_t needed = runLength ? width * height / 255 * 2 : rowBytes * height;
    if (available < 0 || needed > available)
        throw BitmapError("bitmap: a " + std::to_string(width) + " x " + std::to_string(height) + " picture at " +
                          std::to_string(bits) + " bits needs " + std::to_string(needed) + " bytes, the data holds " +
                          std::to_string(std::max<int64_t>(available, 0)));
}

}  // namespace

Surface decodeBitmap(std::span<const uint8_t> bmp) {
    checkBitmapHeader(bmp);
    // SDL takes the length as an int.
    SDL_RWops* rw = SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size()));
    if (!rw) throw BitmapError("bitmap: " + sdl::lastError());
    // The second argument makes SDL close `rw` itself, whether the load succeeds or fails.
    sdl::SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
    if (!loaded) throw BitmapError("bitmap: " + sdl::lastError());
    // Palettized bitmaps cannot be blitted or scaled directly: convert to RGB565 first.
    sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!rgb) throw BitmapError("bitmap: " + sdl::lastError());
    Surface out(rgb->w, rgb->h);
    // The pixels can only be read while the surface is locked.
    if (SDL_LockSurface(rgb.get()) != 0) throw BitmapError("bitmap: " + sdl::lastError());
    // Copied row by row because SDL's pitch can be longer than a row of pixels.
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(out.row(y), static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<size_t>(rgb->w) * sizeof(Pixel));
    }
    SDL_UnlockSurface(rgb.get());
    return out;
}

// The own-size result is returned as it is when it already matches; only a different size goes
// through Surface::scaled.
Surface decodeBitmap(std::span<const uint8_t> bmp, int width, int height) {
    Surface own = decodeBitmap(bmp);
    if (own.width() == width && own.height() == height) return own;
    return own.scaled(width, height);
}

}  // namespace kv

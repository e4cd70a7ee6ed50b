#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl_handles.h"

namespace kv {

struct Font::Impl {
    TTF_Font* font = nullptr;
};

Font::Font(std::span<const uint8_t> ttf, int pointSize) : impl_(std::make_unique<Impl>()) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw FontError(std::string("font: ") + TTF_GetError());
    SDL_RWops* rw = SDL_RWFromConstMem(ttf.data(), static_cast<int>(ttf.size()));
    if (!rw) throw FontError("font: " + sdl::lastError());
    impl_->font = TTF_OpenFontRW(rw, 1, pointSize);
    if (!impl_->font) throw FontError(std::string("font: ") + TTF_GetError());
}

Font::~Font() {
    if (impl_ && impl_->font) TTF_CloseFont(impl_->font);
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(impl_->font);
}

void Font::draw(Surface& target, int x, int y, std::string_view text, Rgb8 colour) const {
    if (text.empty()) return;
    const std::string s(text);
    sdl::SurfacePtr glyphs(TTF_RenderUTF8_Blended(impl_->font, s.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs) throw FontError(std::string("text: ") + TTF_GetError());
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) throw FontError("text: " + sdl::lastError());
    for (int gy = 0; gy < argb->h; ++gy) {
        const int ty = y + gy;
        if (ty < 0 || ty >= target.height()) continue;
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + gy * argb->pitch);
        for (int gx = 0; gx < argb->w; ++gx) {
            const int tx = x + gx;
            if (tx < 0 || tx >= target.width()) continue;
            const unsigned a = src[gx] >> 24;
            if (a == 0) continue;
            const Rgb8 under = toRgb8(target.at(tx, ty));
            auto mix = [a](unsigned fg, unsigned bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            target.set(tx, ty, rgb565(mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b)));
        }
    }
}

}  // namespace kv

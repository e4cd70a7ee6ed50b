#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl_handles.h"

namespace kv {

// The coverage of one rendered string: 0 (background) .. 255 (glyph), row by row.
struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    // Per row, the columns from the first to the last glyph pixel (first > last: none).
    std::vector<std::pair<int, int>> inked;
};

// Lookup by std::string_view without building a std::string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Font::Impl {
    TTF_Font* font = nullptr;
    // The screens draw the same few strings every frame in a changing colour, so each
    // string is rendered once as a coverage mask and blended in the colour of the call.
    std::unordered_map<std::string, CoverageMask, TextHash, std::equal_to<>> masks;

    const CoverageMask& mask(std::string_view text);
};

namespace {
// More distinct strings than any screen shows at once; past it the cache starts again.
constexpr size_t maxCachedStrings = 256;
}  // namespace

const CoverageMask& Font::Impl::mask(std::string_view text) {
    if (auto it = masks.find(text); it != masks.end()) return it->second;
    if (masks.size() >= maxCachedStrings) masks.clear();
    const std::string s(text);
    sdl::SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs) throw FontError(std::string("text: ") + TTF_GetError());
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) throw FontError("text: " + sdl::lastError());
    CoverageMask m;
    m.width = argb->w;
    m.height = argb->h;
    m.alpha.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height));
    m.inked.assign(static_cast<size_t>(m.height), {m.width, -1});
    for (int gy = 0; gy < m.height; ++gy) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + gy * argb->pitch);
        auto& [first, last] = m.inked[static_cast<size_t>(gy)];
        for (int gx = 0; gx < m.width; ++gx) {
            const auto a = static_cast<uint8_t>(src[gx] >> 24);
            m.alpha[static_cast<size_t>(gy) * static_cast<size_t>(m.width) + static_cast<size_t>(gx)] = a;
            if (a == 0) continue;
            first = std::min(first, gx);
            last = gx;
        }
    }
    return masks.emplace(s, std::move(m)).first->second;
}

Font::Font(std::span<const uint8_t> ttf, int pointSize) : impl_(std::make_unique<Impl>()) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw FontError(std::string("font: ") + TTF_GetError());
    SDL_RWops* rw = SDL_RWFromConstMem(ttf.data(), static_cast<int>(ttf.size()));
    if (!rw) throw FontError("font: " + sdl::lastError());
    impl_->font = TTF_OpenFontRW(rw, 1, pointSize);
    if (!impl_->font) throw FontError(std::string("font: ") + TTF_GetError());
    // A damaged font may open and still fail to draw: try it once now, not on screen.
    sdl::SurfacePtr probe(TTF_RenderUTF8_Blended(impl_->font, "Ag09", SDL_Color{255, 255, 255, 255}));
    if (!probe) {
        const std::string why = TTF_GetError();
        TTF_CloseFont(impl_->font);  // the destructor does not run for a failed constructor
        impl_->font = nullptr;
        throw FontError("font: cannot draw with it: " + why);
    }
}

Font::~Font() {
    if (impl_ && impl_->font) TTF_CloseFont(impl_->font);
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(impl_->font);
}

namespace {

// The start of `text` holding at most `count` characters (UTF-8 sequences).
std::string_view firstCharacters(std::string_view text, int64_t count) {
    size_t end = 0;
    for (int64_t n = 0; end < text.size() && n < count; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

// x / 255 rounded down, for 0 <= x < 65535, without a division.
inline unsigned divide255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

void Font::draw(Surface& target, int x, int y, std::string_view text, Rgb8 colour) const {
    // Every glyph moves the pen by at least a pixel, so characters past the surface's
    // right edge are never seen: they are not rendered, however long the text (a
    // stored name may be any length).
    text = firstCharacters(text, static_cast<int64_t>(target.width()) - x);
    if (text.empty()) return;
    const CoverageMask& m = impl_->mask(text);
    const Pixel solid = rgb565(colour.r, colour.g, colour.b);
    Pixel* const pixels = target.pixelsForDrawing();
    target.drawnOver(Rect{x, y, x + m.width, y + m.height});
    for (int gy = std::max(0, -y); gy < m.height && y + gy < target.height(); ++gy) {
        const auto [first, last] = m.inked[static_cast<size_t>(gy)];
        const int gx0 = std::max({0, -x, first}), gx1 = std::min(m.width, target.width() - x) - 1;
        const uint8_t* coverage = m.alpha.data() + static_cast<size_t>(gy) * static_cast<size_t>(m.width);
        Pixel* out = pixels + static_cast<ptrdiff_t>(y + gy) * target.width();
        for (int gx = gx0; gx <= std::min(gx1, last); ++gx) {
            const unsigned a = coverage[gx];
            if (a == 0) continue;
            if (a == 255) {
                out[x + gx] = solid;
                continue;
            }
            const Rgb8 under = toRgb8(out[x + gx]);
            auto mix = [a](unsigned fg, unsigned bg) { return divide255(fg * a + bg * (255 - a) + 127); };
            out[x + gx] = rgb565(mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b));
        }
    }
}

}  // namespace kv

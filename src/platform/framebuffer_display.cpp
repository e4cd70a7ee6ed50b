#include "platform/framebuffer_display.h"

#include <SDL.h>

#include <atomic>
#include <optional>
#include <utility>

#include "platform/frame_painter.h"
#include "platform/sdl_game_window.h"
#include "platform/sdl_handles.h"

namespace kv {
namespace {

// The window's pixel value for every RGB565 value.
std::vector<uint32_t> colourTable(const SDL_PixelFormat* format) {
    std::vector<uint32_t> table(1 << 16);
    for (size_t p = 0; p < table.size(); ++p) {
        const Rgb8 c = toRgb8(static_cast<Pixel>(p));
        table[p] = SDL_MapRGB(format, c.r, c.g, c.b);
    }
    return table;
}

// Set before any window surface is made: SDL would otherwise back the window memory with
// a renderer texture (and probe OpenGL for it), the very cost this presenter avoids. A
// player's own setting of the hint still wins.
bool plainWindowMemory() {
    return SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0") == SDL_TRUE;
}

class SdlFramebufferDisplay final : public FramebufferDisplay {
public:
    SdlFramebufferDisplay(bool fullDesktop, const WindowPlace& place, std::string reason)
        : hinted_(plainWindowMemory()), window_(fullDesktop, 0, place), description_("framebuffer (" + std::move(reason) + ")") {
        window_.fitToDesktop();
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) throw DisplayError("window surface: " + sdl::lastError());
        adopt(surface);
        SDL_AddEventWatch(&SdlFramebufferDisplay::watchEvents, this);
    }

    ~SdlFramebufferDisplay() override {
        SDL_DelEventWatch(&SdlFramebufferDisplay::watchEvents, this);
        releaseScreen();
    }

    void releaseScreen() override {
        surface_ = nullptr;
        window_.release();
    }

    std::string presenter() const override { return description_; }
    std::optional<WindowHistory> windowHistory() const override { return window_.history(); }
    const std::vector<Rect>& lastSent() const override { return sent_; }
    int windowWidth() const override { return surface_ ? surface_->w : 0; }
    int windowHeight() const override { return surface_ ? surface_->h : 0; }

    Rgb8 windowPixel(int x, int y) const override {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Rgb8{0, 0, 0};
        const int bytes = surface_->format->BytesPerPixel;
        const auto* at = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * bytes;
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
        Rgb8 c{};
        SDL_GetRGB(value, surface_->format, &c.r, &c.g, &c.b);
        return c;
    }

protected:
    void present(const Surface& front) override {
        sent_.clear();
        if (!window_.get()) return;
        bool whole = window_.followSwitch();
        whole |= exposed_.exchange(false);
        // After a resize SDL drops the window memory: fetch it again every frame and paint
        // all of it when it is new.
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) {
            surface_ = nullptr;
            window_.waitForFrame();
            return;
        }
        if (surface != surface_ || surface->w != width_ || surface->h != height_ || surface->pixels != pixels_ ||
            surface->format->format != format_) {
            whole = true;
            adopt(surface);
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            window_.waitForFrame();
            return;
        }
        const WindowPixels memory{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                                  surface->format->BytesPerPixel};
        sent_ = whole ? painter_->paintAll(front, memory) : painter_->paintChanges(front, memory);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        window_.waitForFrame();
        if (sent_.empty()) return;
        rects_.clear();
        for (const Rect& r : sent_) rects_.push_back(SDL_Rect{r.left, r.top, r.width(), r.height()});
        // A failed send leaves the screen one frame behind; the next full paint mends it.
        if (SDL_UpdateWindowSurfaceRects(window_.get(), rects_.data(), static_cast<int>(rects_.size())) != 0)
            exposed_ = true;
    }

private:
    void adopt(SDL_Surface* surface) {
        if (!painter_ || surface->format->format != format_) painter_.emplace(colourTable(surface->format));
        surface_ = surface;
        width_ = surface->w;
        height_ = surface->h;
        pixels_ = surface->pixels;
        format_ = surface->format->format;
    }

    // Parts of the window uncovered by another are painted again with the next frame.
    static int SDLCALL watchEvents(void* self, SDL_Event* event) {
        auto* display = static_cast<SdlFramebufferDisplay*>(self);
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED &&
            display->window_.get() && event->window.windowID == SDL_GetWindowID(display->window_.get()))
            display->exposed_ = true;
        return 1;
    }

    bool hinted_;  // first member: the hint must be set before the window exists
    GameWindow window_;
    std::string description_;
    std::optional<FramePainter> painter_;
    SDL_Surface* surface_ = nullptr;  // owned by the window
    int width_ = 0, height_ = 0;
    void* pixels_ = nullptr;
    Uint32 format_ = 0;
    std::atomic<bool> exposed_{true};  // the first frame is painted whole
    std::vector<Rect> sent_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace

std::unique_ptr<FramebufferDisplay> createFramebufferDisplay(bool fullDesktop, const WindowPlace& place,
                                                             std::string reason) {
    return std::make_unique<SdlFramebufferDisplay>(fullDesktop, place, std::move(reason));
}

}  // namespace kv

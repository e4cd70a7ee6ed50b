// The renderer presenter: the finished 1024 x 768 frame goes into a streaming RGB565
// texture that SDL's renderer scales to the window with the 4:3 shape kept. One frame
// per 1/60 s whatever the monitor's refresh: vsync is used only when the monitor runs at
// 60 Hz, and the frame clock holds every other rate to 60 frames a second.
#include <SDL.h>

#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/sdl_displays.h"
#include "platform/sdl_game_window.h"
#include "platform/sdl_handles.h"

namespace kv {
namespace {

class RendererDisplay final : public Display {
public:
    RendererDisplay(bool fullDesktop, const WindowPlace& place, std::string reason)
        : window_(fullDesktop, SDL_WINDOW_ALLOW_HIGHDPI, place) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_DisplayMode mode{};
        const int index = SDL_GetWindowDisplayIndex(window_.get());
        const bool sixtyHz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate == 60;
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (sixtyHz) rflags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
        if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) throw DisplayError("renderer: " + sdl::lastError());
        // After the renderer, which may have made the window again for its own pixel format.
        window_.fitToDesktop();
        SDL_GetRendererOutputSize(renderer_.get(), &outputWidth_, &outputHeight_);
        SDL_RenderSetLogicalSize(renderer_.get(), screenWidth, screenHeight);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                         screenWidth, screenHeight));
        if (!texture_) throw DisplayError("texture: " + sdl::lastError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_.get(), &info);
        description_ = std::string("renderer ") + (info.name ? info.name : "?") + " (" + std::move(reason) + ")";
    }

    ~RendererDisplay() override { releaseScreen(); }

    void releaseScreen() override {
        texture_.reset();
        renderer_.reset();
        window_.release();
    }

    std::string presenter() const override { return description_; }
    std::optional<WindowHistory> windowHistory() const override { return window_.history(); }

protected:
    void present(const Surface& front) override {
        if (!window_.get()) return;
        followWindowSwitch();
        SDL_UpdateTexture(texture_.get(), nullptr, front.pixels().data(),
                          front.width() * static_cast<int>(sizeof(Pixel)));
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        window_.waitForFrame();
        SDL_RenderPresent(renderer_.get());
    }

private:
    // Alt+Enter (handled with the input) switches between full desktop and window; the
    // letterbox is worked out again for the new size at once.
    void followWindowSwitch() {
        const bool switched = window_.followSwitch();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        if (!switched && w == outputWidth_ && h == outputHeight_) return;
        outputWidth_ = w;
        outputHeight_ = h;
        SDL_RenderSetLogicalSize(renderer_.get(), screenWidth, screenHeight);
    }

    // Declared first, so the window outlives its renderer and texture.
    GameWindow window_;
    sdl::Renderer renderer_;
    sdl::Texture texture_;
    int outputWidth_ = 0, outputHeight_ = 0;
    std::string description_;
};

}  // namespace

std::unique_ptr<Display> createRendererDisplay(bool fullDesktop, const WindowPlace& place, std::string reason) {
    return std::make_unique<RendererDisplay>(fullDesktop, place, std::move(reason));
}

}  // namespace kv

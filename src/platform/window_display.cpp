// The windowed/full-desktop display: the finished 1024 x 768 frame goes into a
// streaming RGB565 texture that SDL scales to the window with the 4:3 shape kept.
// One frame per 1/60 s whatever the monitor's refresh: vsync is used only when the
// monitor runs at 60 Hz, and the frame clock holds every other rate to 60 frames a second.
#include <SDL.h>

#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/sdl_handles.h"
#include "platform/sdl_window_fit.h"

namespace kv {
namespace {

class WindowDisplay final : public Display {
public:
    WindowDisplay(bool fullDesktop, const WindowPlace& place) : place_(place) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullDesktop) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_.reset(SDL_CreateWindow("Kelvarin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth,
                                       screenHeight, flags));
        if (!window_) throw DisplayError("window: " + sdl::lastError());
        SDL_SetWindowMinimumSize(window_.get(), screenWidth / 4, screenHeight / 4);
        rememberWindowPlace(window_.get(), &place_);

        SDL_DisplayMode mode{};
        const int index = SDL_GetWindowDisplayIndex(window_.get());
        const bool sixtyHz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate == 60;
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (sixtyHz) rflags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
        if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) throw DisplayError("renderer: " + sdl::lastError());
        // After the renderer, which may have made the window again for its own pixel format.
        fitWindowToDesktop(window_.get());
        fullDesktop_ = fullDesktop;
        SDL_GetRendererOutputSize(renderer_.get(), &outputWidth_, &outputHeight_);
        SDL_RenderSetLogicalSize(renderer_.get(), screenWidth, screenHeight);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                         screenWidth, screenHeight));
        if (!texture_) throw DisplayError("texture: " + sdl::lastError());
        SDL_ShowCursor(SDL_DISABLE);
    }

    ~WindowDisplay() override { releaseScreen(); }

    void releaseScreen() override {
        if (window_) noteWindowPlace();
        SDL_ShowCursor(SDL_ENABLE);
        texture_.reset();
        renderer_.reset();
        window_.reset();
    }

    std::optional<WindowHistory> windowHistory() const override {
        WindowHistory h;
        h.fullDesktop = fullDesktop_;
        h.switched = switched_;
        if (wasWindow_) h.lastWindow = place_;
        return h;
    }

protected:
    void present(const Surface& front) override {
        if (!window_) return;
        followWindowSwitch();
        noteWindowPlace();
        SDL_UpdateTexture(texture_.get(), nullptr, front.pixels().data(),
                          front.width() * static_cast<int>(sizeof(Pixel)));
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        pacer_.wait();
        SDL_RenderPresent(renderer_.get());
    }

private:
    // Alt+Enter (handled with the input) switches between full desktop and window; the
    // letterbox is worked out again for the new size at once, and the frame clock
    // starts anew so that the switch's delay is not made up with hurried frames.
    void followWindowSwitch() {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        if (full == fullDesktop_ && w == outputWidth_ && h == outputHeight_) return;
        if (full != fullDesktop_) {
            pacer_.restart();
            switched_ = true;
        }
        fullDesktop_ = full;
        outputWidth_ = w;
        outputHeight_ = h;
        SDL_RenderSetLogicalSize(renderer_.get(), screenWidth, screenHeight);
    }

    // The window's size and place while it is a window, kept for the player's settings
    // and for the way back from the full desktop.
    void noteWindowPlace() {
        if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
            return;
        int x = 0, y = 0;
        SDL_GetWindowSize(window_.get(), &place_.width, &place_.height);
        SDL_GetWindowPosition(window_.get(), &x, &y);
        place_.x = x;
        place_.y = y;
        wasWindow_ = true;
    }

    WindowPlace place_;
    bool wasWindow_ = false;
    bool switched_ = false;
    sdl::VideoSubsystem video_;
    sdl::Window window_;
    sdl::Renderer renderer_;
    sdl::Texture texture_;
    FrameClock pacer_;
    bool fullDesktop_ = false;
    int outputWidth_ = 0, outputHeight_ = 0;
};

}  // namespace

std::unique_ptr<Display> createWindowDisplay(bool fullDesktop, const WindowPlace& place) {
    return std::make_unique<WindowDisplay>(fullDesktop, place);
}

}  // namespace kv

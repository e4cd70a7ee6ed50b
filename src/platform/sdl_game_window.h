#pragma once
// The game's window as both presenters use it (platform-internal): made on the full
// desktop or as a resizable window fitted to the desktop, the pointer hidden over it,
// the frame clock, and Alt+Enter's switches between the two followed.
#include <SDL.h>

#include "platform/frame_clock.h"
#include "platform/sdl_handles.h"

namespace kv {

class GameWindow {
public:
    // `flags`: what the presenter needs besides SDL_WINDOW_RESIZABLE (and full desktop).
    GameWindow(bool fullDesktop, Uint32 flags);
    ~GameWindow() { release(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Null once released.
    SDL_Window* get() const { return window_.get(); }
    // Sizes and places a window (not the full desktop) on the desktop; called by the
    // presenter once its own set-up is done, as that may make the window again.
    void fitToDesktop();
    // Closes the window and gives the pointer back.
    void release();
    // True when the window went between full desktop and window since the last call; the
    // frame clock then starts anew, so that the switch's delay is not made up with
    // hurried frames.
    bool followSwitch();
    // Waits for the next frame's deadline.
    void waitForFrame() { clock_.wait(); }

private:
    sdl::VideoSubsystem video_;
    sdl::Window window_;
    FrameClock clock_;
    bool fullDesktop_ = false;
};

}  // namespace kv

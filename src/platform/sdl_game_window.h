#pragma once
// The game's window as both presenters use it (platform-internal): made on the full
// desktop or as a resizable window fitted to the desktop (or put back where the player
// left it), the pointer hidden over it, the frame clock, Alt+Enter's switches between
// the two followed, and the window's size and place kept for the player's settings.
#include <SDL.h>

#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/sdl_handles.h"

namespace kv {

class GameWindow {
public:
    // `flags`: what the presenter needs besides SDL_WINDOW_RESIZABLE (and full desktop).
    // `place`: where the window opens when it is not on the full desktop.
    GameWindow(bool fullDesktop, Uint32 flags, const WindowPlace& place);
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
    // hurried frames. Also notes the window's size and place while it is a window.
    bool followSwitch();
    // Waits for the next frame's deadline.
    void waitForFrame() { clock_.wait(); }
    // What the window went through so far (its last state once released).
    WindowHistory history() const;

private:
    // The window's size and place while it is a window, kept for the player's settings
    // and for the way back from the full desktop.
    void notePlace();

    WindowPlace place_;
    bool wasWindow_ = false;
    bool switched_ = false;
    sdl::VideoSubsystem video_;
    sdl::Window window_;
    FrameClock clock_;
    bool fullDesktop_ = false;
};

}  // namespace kv

/*
 * Owns the SDL window that both presenters draw into. It is made resizable, or on the full
 * desktop, at the game's size, with a minimum of a quarter of that size, and the pointer is hidden
 * over it. followSwitch compares the window's flags with the last known mode, and on a change it
 * restarts the frame clock. The place of the plain window is noted on each call and again at
 * release, and history reports it.
 */
#include "platform/sdl_game_window.h"

#include "platform/sdl_window_fit.h"

namespace kv {

GameWindow::GameWindow(bool fullDesktop, Uint32 flags, const WindowPlace& place)
    : place_(place), fullDesktop_(fullDesktop) {
    flags |= SDL_WINDOW_RESIZABLE;
    if (fullDesktop) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(
        SDL_CreateWindow("Kelvarin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth, screenHeight, flags));
    if (!window_) throw DisplayError("window: " + sdl::lastError());
    SDL_SetWindowMinimumSize(window_.get(), screenWidth / 4, screenHeight / 4);
    rememberWindowPlace(window_.get(), &place_);
    SDL_ShowCursor(SDL_DISABLE);
}

void GameWindow::release() {
    if (!window_) return;
    // The place is noted before the window goes, so history still has it after release.
    notePlace();
    rememberWindowPlace(window_.get(), nullptr);
    SDL_ShowCursor(SDL_ENABLE);
    window_.reset();
}

void GameWindow::fitToDesktop() {
    fitWindowToDesktop(window_.get());
}

bool GameWindow::followSwitch() {
    // SDL_WINDOW_FULLSCREEN is also set within SDL_WINDOW_FULLSCREEN_DESKTOP, so this one bit
    // tests for either.
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    notePlace();
    if (full == fullDesktop_) return false;
    fullDesktop_ = full;
    switched_ = true;
    clock_.restart();
    return true;
}

WindowHistory GameWindow::history() const {
    WindowHistory h;
    h.fullDesktop = fullDesktop_;
    h.switched = switched_;
    if (wasWindow_) h.lastWindow = place_;
    return h;
}

void GameWindow::notePlace() {
    // Only a plain window's size and position are noted, so the kept place stays the last
    // plain-window one.
    if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return;
    int x = 0, y = 0;
    SDL_GetWindowSize(window_.get(), &place_.width, &place_.height);
    SDL_GetWindowPosition(window_.get(), &x, &y);
    place_.x = x;
    place_.y = y;
    wasWindow_ = true;
}

}  // namespace kv

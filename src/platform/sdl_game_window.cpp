#include "platform/sdl_game_window.h"

#include "platform/display.h"
#include "platform/sdl_window_fit.h"

namespace kv {

GameWindow::GameWindow(bool fullDesktop, Uint32 flags) : fullDesktop_(fullDesktop) {
    flags |= SDL_WINDOW_RESIZABLE;
    if (fullDesktop) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(
        SDL_CreateWindow("Kelvarin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth, screenHeight, flags));
    if (!window_) throw DisplayError("window: " + sdl::lastError());
    SDL_SetWindowMinimumSize(window_.get(), screenWidth / 4, screenHeight / 4);
    SDL_ShowCursor(SDL_DISABLE);
}

void GameWindow::release() {
    if (!window_) return;
    SDL_ShowCursor(SDL_ENABLE);
    window_.reset();
}

void GameWindow::fitToDesktop() {
    fitWindowToDesktop(window_.get());
}

bool GameWindow::followSwitch() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full == fullDesktop_) return false;
    fullDesktop_ = full;
    clock_.restart();
    return true;
}

}  // namespace kv

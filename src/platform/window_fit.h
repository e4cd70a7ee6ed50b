#pragma once
// Where a window goes on the desktop: the largest 4:3 picture area, at most the game's
// own 1024 x 768, whose window (with the frame the window manager adds) fits the
// usable part of the desktop (without panels and docks), centred there.

namespace kv {

struct ScreenArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// The frame the window manager draws around a window's picture area.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The picture area (without the frame) for a window on `usable`. Never smaller than
// a quarter of the game's size, even on a desktop too small for that.
ScreenArea fitGameWindow(const ScreenArea& usable, const WindowFrame& frame);

struct WindowPlace;
// The picture area for a window the player left at `wanted` in an earlier run: that
// size when it fits the usable area with its frame (else fitGameWindow's), at its old
// place moved just enough to be wholly on the usable area (centred when it has none).
ScreenArea fitRememberedWindow(const ScreenArea& usable, const WindowFrame& frame, const WindowPlace& wanted);

}  // namespace kv

#pragma once
// Display service: a front and a back buffer of 1024 x 768 RGB565 pixels that behave
// like a two-buffer flip chain. All drawing goes to the back buffer; a flip exchanges
// the two and shows the new front buffer. After a flip the back buffer therefore
// still holds the frame shown before.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/surface.h"

namespace kv {

inline constexpr int screenWidth = 1024;
inline constexpr int screenHeight = 768;

class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a window stands on the desktop, in desktop pixels; no x or y: centred.
struct WindowPlace {
    int width = screenWidth;
    int height = screenHeight;
    std::optional<int> x, y;
};

// What a real window went through, for the player's settings.
struct WindowHistory {
    bool fullDesktop = true;        // as it is now (or was when it closed)
    bool switched = false;          // the player switched it with Alt+Enter at least once
    std::optional<WindowPlace> lastWindow;  // its last size and place as a window, if it was one
};

class Display {
public:
    Display();
    virtual ~Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Surface& backBuffer() { return buffers_[back_]; }
    const Surface& frontBuffer() const { return buffers_[1 - back_]; }

    // Exchanges the buffers and presents the new front buffer (paced to 60 Hz on a
    // real window).
    void flip();
    // Presents the front buffer again without exchanging: one frame of time passes
    // with the picture unchanged (used while the game is paused).
    void refresh();
    // Presents `picture` for one frame of time without touching the two buffers, so the
    // chain goes on afterwards as if nothing had been shown. `picture` must stay alive
    // until the next present (it is what shownPicture() gives until then).
    void presentPicture(const Surface& picture);
    // What the last present showed: the front buffer, or the last presentPicture.
    const Surface& shownPicture() const { return shown_ ? *shown_ : frontBuffer(); }
    // Frames presented so far, by flip, refresh or presentPicture.
    uint64_t presentedFrames() const { return presented_; }
    // Gives the screen back to the desktop (closes the window); the buffers stay
    // readable, and later presents do nothing.
    virtual void releaseScreen() {}
    // How frames reach the screen and why, for the trace; empty without a screen.
    virtual std::string presenter() const { return {}; }
    // A real window's history; nothing for a display without one.
    virtual std::optional<WindowHistory> windowHistory() const { return std::nullopt; }

protected:
    virtual void present(const Surface& front) = 0;

private:
    Surface buffers_[2];
    int back_ = 0;
    const Surface* shown_ = nullptr;  // set while a presentPicture is on show
    uint64_t presented_ = 0;
};

// Frames are kept in memory only and presented at once, with no pacing.
std::unique_ptr<Display> createHeadlessDisplay();

// A window on the full desktop, or a resizable window: the 1024 x 768 frame is scaled
// to it with its 4:3 shape kept (black bars). Presented through SDL's renderer on a real
// graphics processor, or straight into the window's memory where OpenGL is only emulated
// in software or missing (presenter() says which). `place` is where the window opens
// when it is not on the full desktop (and where it returns after Alt+Enter); it is
// fitted to the usable desktop. Throws DisplayError.
std::unique_ptr<Display> createWindowDisplay(bool fullDesktop, const WindowPlace& place = {});

}  // namespace kv

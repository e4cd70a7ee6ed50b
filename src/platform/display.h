#pragma once
// Display service: a front and a back buffer of 1024 x 768 RGB565 pixels that behave
// like a two-buffer flip chain. All drawing goes to the back buffer; a flip exchanges
// the two and shows the new front buffer. After a flip the back buffer therefore
// still holds the frame shown before.
#include <cstdint>
#include <memory>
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
    // Frames presented so far, by flip or refresh.
    uint64_t presentedFrames() const { return presented_; }
    // Gives the screen back to the desktop (closes the window); the buffers stay
    // readable, and later presents do nothing.
    virtual void releaseScreen() {}
    // How frames reach the screen and why, for the trace; empty without a screen.
    virtual std::string presenter() const { return {}; }

protected:
    virtual void present(const Surface& front) = 0;

private:
    Surface buffers_[2];
    int back_ = 0;
    uint64_t presented_ = 0;
};

// Frames are kept in memory only and presented at once, with no pacing.
std::unique_ptr<Display> createHeadlessDisplay();

// A window on the full desktop, or a resizable window: the 1024 x 768 frame is scaled
// to it with its 4:3 shape kept (black bars). Presented through SDL's renderer on a real
// graphics processor, or straight into the window's memory where OpenGL is only
// emulated in software or missing (presenter() says which). Throws DisplayError.
std::unique_ptr<Display> createWindowDisplay(bool fullDesktop);

}  // namespace kv

#pragma once
// The framebuffer presenter: frames are written straight into the window's own pixel
// memory (scaled into its 4:3 area between black bars) and only the parts that changed
// since the frame before are sent to the window system. Chosen where OpenGL is only
// emulated in software; it shares the frame clock and the full-desktop/window switching
// with the renderer presenter.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/rect.h"
#include "platform/surface.h"

namespace kv {

class FramebufferDisplay : public Display {
public:
    // The window rectangles the last present sent to the window system; none when the
    // picture did not change.
    virtual const std::vector<Rect>& lastSent() const = 0;
    // The window's size and one of its pixels as the window system has it.
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    virtual Rgb8 windowPixel(int x, int y) const = 0;
};

// Opens the window (at `place` when not on the full desktop); `reason` (why this
// presenter) goes into presenter(). Throws DisplayError.
std::unique_ptr<FramebufferDisplay> createFramebufferDisplay(bool fullDesktop, const WindowPlace& place,
                                                             std::string reason);

}  // namespace kv

/*
 * Keeps two surfaces and the index of the back one. Each present hands a surface to the subclass's
 * present() and counts one frame. The headless subclass discards what it is given.
 */
#include "platform/display.h"

#include <utility>

namespace kv {

Display::Display() : buffers_{Surface(screenWidth, screenHeight), Surface(screenWidth, screenHeight)} {}

void Display::flip() {
    // Toggles 0 and 1, so the buffer just drawn becomes frontBuffer().
    back_ = 1 - back_;
    present(frontBuffer());
    // Cleared so that shownPicture() falls back to the front buffer.
    shown_ = nullptr;
    ++presented_;
}

void Display::refresh() {
    present(frontBuffer());
    shown_ = nullptr;
    ++presented_;
}

void Display::presentPicture(const Surface& picture) {
    present(picture);
    shown_ = &picture;
    ++presented_;
}

namespace {
class HeadlessDisplay final : public Display {
protected:
    void present(const Surface&) override {}
};
}  // namespace

std::unique_ptr<Display> createHeadlessDisplay() {
    return std::make_unique<HeadlessDisplay>();
}

}  // namespace kv

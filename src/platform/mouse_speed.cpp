/*
 * Wraps a device so that only its mouse motion changes: each read passes x and y through a
 * separate CountScaler, and everything else is forwarded.
 */
#include "platform/mouse_speed.h"

namespace kv {
namespace {

constexpr int64_t unit = 1000;

class ScaledMouse final : public Input {
public:
    ScaledMouse(std::unique_ptr<Input> device, int thousandths)
        : device_(std::move(device)), x_(thousandths), y_(thousandths) {}

    void readKeyboard(KeyState& keys) override { device_->readKeyboard(keys); }
    void readMouse(MouseState& mouse) override {
        device_->readMouse(mouse);
        mouse.x = x_.scale(mouse.x);
        mouse.y = y_.scale(mouse.y);
    }
    void acquireMouse() override { device_->acquireMouse(); }
    void unacquireMouse() override { device_->unacquireMouse(); }
    bool takeFocusLost() override { return device_->takeFocusLost(); }
    void setPointerFree(bool free) override { device_->setPointerFree(free); }

private:
    std::unique_ptr<Input> device_;
    CountScaler x_, y_;
};

}  // namespace

// For example, with 1500 thousandths and counts 1, carried_ becomes 1500 and 1 is returned,
// leaving 500; a second 1 makes it 2000 and returns 2. With 500 thousandths and −1, −500 gives 0
// and keeps −500; the next −1 returns −1.
int32_t CountScaler::scale(int32_t counts) {
    carried_ += static_cast<int64_t>(counts) * thousandths_;
    const int64_t whole = carried_ / unit;  // toward zero: a remainder keeps its sign
    carried_ -= whole * unit;
    return static_cast<int32_t>(whole);
}

std::unique_ptr<Input> createScaledMouse(std::unique_ptr<Input> device, int thousandths) {
    return std::make_unique<ScaledMouse>(std::move(device), thousandths);
}

}  // namespace kv

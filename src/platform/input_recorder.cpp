/*
 * Sits between a device and the game and writes a replayable input script to `out`, stamping each
 * line with the presented-frame count. The first keyboard read and the first mouse read at each
 * frame count go to the device; any later read at the same count returns the state already
 * recorded. A line is written only when a key or button changes, when the mouse moves while
 * acquired, or when a focus loss is found.
 */
#include "platform/input_recorder.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

#include "platform/scripted_input.h"

namespace kv {
namespace {

constexpr uint8_t pressed = 0x80;
// A starting value, so that the first read at a real frame count goes to the device.
constexpr uint64_t noFrame = std::numeric_limits<uint64_t>::max();
constexpr std::array<const char*, 2> buttonNames{"left", "right"};

class RecordingInput final : public Input {
public:
    RecordingInput(std::unique_ptr<Input> device, std::ostream& out, uint64_t seed, std::function<uint64_t()> presented)
        : device_(std::move(device)), out_(out), presented_(std::move(presented)) {
        // Computed once: keys without a script name are masked to up, so the game never sees a key
        // that a script could not give.
        for (int code = 0; code < 256; ++code) nameable_[static_cast<size_t>(code)] = !keyName(code).empty();
        out_ << "seed " << seed << '\n' << std::flush;
    }

    void readKeyboard(KeyState& keys) override {
        const uint64_t now = presented_();
        // Cleared on every read, so a later read in the same frame reports no loss and does not
        // ask the device again.
        lostAtRead_ = false;
        if (now != keyboardFrame_) {
            keyboardFrame_ = now;
            KeyState live{};
            device_->readKeyboard(live);
            if (device_->takeFocusLost()) {
                lostAtRead_ = true;
                line(now, "focus lost");
            }
            for (size_t code = 0; code < live.size(); ++code) {
                // Normalised to 0x80, so any non-zero device value counts as down, and only a real
                // change writes a line.
                const uint8_t state = nameable_[code] && live[code] ? pressed : 0;
                if (state == keys_[code]) continue;
                keys_[code] = state;
                line(now, std::string("key ") + (state ? "down " : "up ") + keyName(static_cast<int>(code)));
            }
        }
        keys = keys_;
    }

    void readMouse(MouseState& mouse) override {
        const uint64_t now = presented_();
        mouse = MouseState{};
        if (now == mouseFrame_) {
            // A script gives no new motion within a frame; it still shows the buttons.
            if (acquired_) mouse.buttons = buttons_;
            return;
        }
        mouseFrame_ = now;
        MouseState live{};
        device_->readMouse(live);
        if (!acquired_) return;  // a script drops what a released mouse would give
        if (live.x != 0 || live.y != 0) line(now, "mouse " + std::to_string(live.x) + ' ' + std::to_string(live.y));
        // Only left and right are recorded and handed on; buttons 2 and 3 stay zero.
        for (size_t b = 0; b < buttonNames.size(); ++b) {
            const uint8_t state = live.buttons[b] ? pressed : 0;
            if (state == buttons_[b]) continue;
            buttons_[b] = state;
            line(now, std::string(state ? "down " : "up ") + buttonNames[b]);
        }
        mouse.x = live.x;
        mouse.y = live.y;
        mouse.buttons = buttons_;
    }

    bool takeFocusLost() override { return std::exchange(lostAtRead_, false); }

    void acquireMouse() override {
        acquired_ = true;
        device_->acquireMouse();
    }
    void unacquireMouse() override {
        acquired_ = false;
        device_->unacquireMouse();
    }
    void setPointerFree(bool free) override { device_->setPointerFree(free); }

private:
    // An empty name means the code cannot appear in a script.
    static std::string keyName(int code) {
        for (const char* name : {"Escape", "Return", "Backspace", "Space", "F1"})
            if (scanCodeOfKey(name) == code) return name;
        for (size_t i = 0; i < scan::letters.size(); ++i)
            if (scan::letters[i] == code) return std::string(1, static_cast<char>('A' + i));
        return {};
    }

    // Flushed per line, so the script is complete up to the last change even if the run stops.
    void line(uint64_t frame, const std::string& event) { out_ << frame << ' ' << event << '\n' << std::flush; }

    std::unique_ptr<Input> device_;
    std::ostream& out_;
    std::function<uint64_t()> presented_;
    std::array<bool, 256> nameable_{};
    KeyState keys_{};
    std::array<uint8_t, 4> buttons_{};
    uint64_t keyboardFrame_ = noFrame;
    uint64_t mouseFrame_ = noFrame;
    bool acquired_ = false;
    bool lostAtRead_ = false;  // the last keyboard read saw a focus loss
};

}  // namespace

std::unique_ptr<Input> createRecordingInput(std::unique_ptr<Input> device, std::ostream& out, uint64_t seed,
                                            std::function<uint64_t()> presentedFrames) {
    return std::make_unique<RecordingInput>(std::move(device), out, seed, std::move(presentedFrames));
}

}  // namespace kv

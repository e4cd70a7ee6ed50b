#include "platform/sdl_input.h"

#include <SDL.h>

#include <array>

namespace kv {
namespace {

// DirectInput scan codes of the SDL scancodes the game can see (0: not mapped).
std::array<uint8_t, SDL_NUM_SCANCODES> makeScanTable() {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    const std::array<SDL_Scancode, 26> letters{
        SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D, SDL_SCANCODE_E, SDL_SCANCODE_F, SDL_SCANCODE_G,
        SDL_SCANCODE_H, SDL_SCANCODE_I, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_M, SDL_SCANCODE_N,
        SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_Q, SDL_SCANCODE_R, SDL_SCANCODE_S, SDL_SCANCODE_T, SDL_SCANCODE_U,
        SDL_SCANCODE_V, SDL_SCANCODE_W, SDL_SCANCODE_X, SDL_SCANCODE_Y, SDL_SCANCODE_Z};
    for (size_t i = 0; i < letters.size(); ++i) t[letters[i]] = static_cast<uint8_t>(scan::letters[i]);
    t[SDL_SCANCODE_ESCAPE] = scan::Escape;
    t[SDL_SCANCODE_BACKSPACE] = scan::Backspace;
    t[SDL_SCANCODE_RETURN] = scan::Return;
    t[SDL_SCANCODE_KP_ENTER] = 156;
    t[SDL_SCANCODE_SPACE] = scan::Space;
    t[SDL_SCANCODE_TAB] = 15;
    t[SDL_SCANCODE_LCTRL] = 29;
    t[SDL_SCANCODE_LSHIFT] = 42;
    t[SDL_SCANCODE_RSHIFT] = 54;
    t[SDL_SCANCODE_LALT] = 56;
    const std::array<SDL_Scancode, 10> digits{SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
                                              SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8,
                                              SDL_SCANCODE_9, SDL_SCANCODE_0};
    for (size_t i = 0; i < digits.size(); ++i) t[digits[i]] = static_cast<uint8_t>(2 + i);
    return t;
}

class SdlInput final : public Input {
public:
    SdlInput() {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) ok_ = false;
    }
    ~SdlInput() override {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        if (ok_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void readKeyboard(KeyState& keys) override {
        pump();
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        keys.fill(0);
        for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
            if (state[i] && table_[static_cast<size_t>(i)]) keys[table_[static_cast<size_t>(i)]] = 0x80;
        }
        if (quit_) keys[scan::Escape] = 0x80;
    }

    void readMouse(MouseState& mouse) override {
        pump();
        int dx = 0, dy = 0;
        const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
        mouse = MouseState{};
        if (!acquired_ || !focused_) return;  // motion made while released is dropped
        mouse.x = dx;
        mouse.y = dy;
        mouse.z = wheel_;
        wheel_ = 0;
        const std::array<Uint32, 4> masks{SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK, SDL_BUTTON_X1MASK};
        for (size_t i = 0; i < masks.size(); ++i) mouse.buttons[i] = (buttons & masks[i]) ? uint8_t{0x80} : uint8_t{0};
    }

    void acquireMouse() override {
        acquired_ = true;
        applyCapture();
    }
    void unacquireMouse() override {
        acquired_ = false;
        applyCapture();
    }

private:
    void applyCapture() { SDL_SetRelativeMouseMode(acquired_ && focused_ ? SDL_TRUE : SDL_FALSE); }

    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_MOUSEWHEEL: wheel_ += e.wheel.y; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        focused_ = false;
                        applyCapture();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        focused_ = true;
                        applyCapture();
                    }
                    break;
                default: break;
            }
        }
    }

    std::array<uint8_t, SDL_NUM_SCANCODES> table_ = makeScanTable();
    bool ok_ = true;
    bool quit_ = false;
    bool acquired_ = false;
    bool focused_ = true;
    int wheel_ = 0;
};

}  // namespace

std::unique_ptr<Input> createSdlInput() {
    return std::make_unique<SdlInput>();
}

}  // namespace kv

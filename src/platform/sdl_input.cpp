#include "platform/sdl_input.h"

#include <SDL.h>

#include "platform/key_press_queue.h"
#include "platform/sdl_window_fit.h"

#include <array>
#include <utility>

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
    t[SDL_SCANCODE_F1] = scan::F1;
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

WindowSwitchKeys::Key switchKeyOf(SDL_Scancode code) {
    if (code == SDL_SCANCODE_RETURN) return WindowSwitchKeys::Key::Return;
    if (code == SDL_SCANCODE_KP_ENTER) return WindowSwitchKeys::Key::KeypadEnter;
    return WindowSwitchKeys::Key::Other;
}

void switchFullDesktop(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The window comes back at the size it was made with, which may not fit this desktop.
    if (full) fitWindowToDesktop(window);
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
        presses_.read(keys, SDL_GetTicks());
        if (quit_) keys[scan::Escape] = 0x80;
        if (switchKeys_.hidden(WindowSwitchKeys::Key::Return)) keys[scan::Return] = 0;
        if (switchKeys_.hidden(WindowSwitchKeys::Key::KeypadEnter)) keys[table_[SDL_SCANCODE_KP_ENTER]] = 0;
        lostAtRead_ = lostSinceRead_;
        lostSinceRead_ = false;
    }

    bool takeFocusLost() override { return std::exchange(lostAtRead_, false); }

    void readMouse(MouseState& mouse) override {
        pump();
        int dx = 0, dy = 0;
        const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy) | std::exchange(buttonsTapped_, 0u);
        mouse = MouseState{};
        if (!acquired_ || !focused_) return;  // motion made while released is dropped
        if (!pointerFree_ || fullDesktop()) {  // a free pointer moves on the desktop, not the bat
            mouse.x = dx;
            mouse.y = dy;
        }
        mouse.z = wheel_;
        wheel_ = 0;
        const std::array<Uint32, 4> masks{SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK, SDL_BUTTON_X1MASK};
        for (size_t i = 0; i < masks.size(); ++i) mouse.buttons[i] = (buttons & masks[i]) ? uint8_t{0x80} : uint8_t{0};
    }

    void acquireMouse() override {
        acquired_ = true;
        applyCapture();
        // SDL keeps adding up motion while the mouse is released; none of it may reach
        // the first read after the mouse is taken again.
        pump();
        SDL_GetRelativeMouseState(nullptr, nullptr);
        wheel_ = 0;
    }
    void unacquireMouse() override {
        acquired_ = false;
        applyCapture();
    }

    void setPointerFree(bool free) override {
        pointerFree_ = free;
        applyCapture();
    }

private:
    static bool fullDesktop() {
        SDL_Window* window = SDL_GetMouseFocus();
        if (!window) window = SDL_GetKeyboardFocus();
        return !window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    // Held (relative motion, hidden) while acquired and focused, except that in a window
    // the screens between games leave the pointer free and visible. The full desktop
    // always holds it, as there is nowhere else for it to go.
    void applyCapture() {
        const bool held = acquired_ && focused_ && (!pointerFree_ || fullDesktop());
        SDL_SetRelativeMouseMode(held ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(held || fullDesktop() ? SDL_DISABLE : SDL_ENABLE);
    }

    void queueKey(SDL_Scancode code, bool down, Uint32 timeMs) {
        if (code < 0 || code >= SDL_NUM_SCANCODES || !table_[static_cast<size_t>(code)]) return;
        presses_.push(table_[static_cast<size_t>(code)], down, timeMs);
    }

    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_MOUSEWHEEL: wheel_ += e.wheel.y; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button >= 1 && e.button.button <= 32) buttonsTapped_ |= SDL_BUTTON(e.button.button);
                    break;
                case SDL_KEYDOWN:
                    if (switchKeys_.pressed(switchKeyOf(e.key.keysym.scancode), (e.key.keysym.mod & KMOD_ALT) != 0,
                                            e.key.repeat != 0)) {
                        switchFullDesktop(e.key.windowID);
                        applyCapture();  // the pointer's place follows the new mode
                    } else if (e.key.repeat == 0) {
                        queueKey(e.key.keysym.scancode, true, e.key.timestamp);
                    }
                    break;
                case SDL_KEYUP:
                    switchKeys_.released(switchKeyOf(e.key.keysym.scancode));
                    queueKey(e.key.keysym.scancode, false, e.key.timestamp);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        lostSinceRead_ = true;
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
    WindowSwitchKeys switchKeys_;
    bool ok_ = true;
    bool quit_ = false;
    bool acquired_ = false;
    bool focused_ = true;
    bool pointerFree_ = false;
    KeyPressQueue presses_;
    // Buttons pressed since the last read: a click released before the read still counts.
    Uint32 buttonsTapped_ = 0;
    bool lostSinceRead_ = false;  // a focus loss not yet seen by a keyboard read
    bool lostAtRead_ = false;     // seen by the last keyboard read, not yet taken
    int wheel_ = 0;
};

}  // namespace

bool WindowSwitchKeys::pressed(Key key, bool altHeld, bool repeat) {
    if (key == Key::Other || !altHeld || repeat) return false;
    (key == Key::Return ? returnHidden_ : keypadEnterHidden_) = true;
    return true;
}

void WindowSwitchKeys::released(Key key) {
    if (key == Key::Return) returnHidden_ = false;
    if (key == Key::KeypadEnter) keypadEnterHidden_ = false;
}

bool WindowSwitchKeys::hidden(Key key) const {
    if (key == Key::Return) return returnHidden_;
    if (key == Key::KeypadEnter) return keypadEnterHidden_;
    return false;
}

std::unique_ptr<Input> createSdlInput() {
    return std::make_unique<SdlInput>();
}

}  // namespace kv

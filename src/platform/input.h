#pragma once
// Input service: a 256-byte keyboard state indexed by DirectInput scan codes and a
// relative mouse with four buttons (0 left, 1 right).
#include <array>
#include <cstdint>

namespace kv {

using KeyState = std::array<uint8_t, 256>;

struct MouseState {
    int32_t x = 0;  // relative motion since the last read
    int32_t y = 0;
    int32_t z = 0;
    std::array<uint8_t, 4> buttons{};  // non-zero while down
};

// The scan codes the game reads.
namespace scan {
inline constexpr int Escape = 1, Backspace = 14, Return = 28, Space = 57, F1 = 59;
inline constexpr int A = 30, B = 48, C = 46, D = 32, E = 18, F = 33, G = 34, H = 35, I = 23, J = 36, K = 37, L = 38,
                     M = 50, N = 49, O = 24, P = 25, Q = 16, R = 19, S = 31, T = 20, U = 22, V = 47, W = 17, X = 45,
                     Y = 21, Z = 44;
// Scan codes of the letters A..Z in alphabetical order.
inline constexpr std::array<int, 26> letters{A, B, C, D, E, F, G, H, I, J, K, L, M,
                                             N, O, P, Q, R, S, T, U, V, W, X, Y, Z};
}  // namespace scan

class Input {
public:
    virtual ~Input() = default;
    virtual void readKeyboard(KeyState& keys) = 0;
    // Motion gathered since the last read; none while the mouse is not acquired.
    virtual void readMouse(MouseState& mouse) = 0;
    virtual void acquireMouse() = 0;
    virtual void unacquireMouse() = 0;
    // True once when the last keyboard read found that the window had lost the focus
    // since the read before it; taking it clears it. A loss is tied to a keyboard read
    // so that the screens which ignore it (title, end of game) let it go by.
    virtual bool takeFocusLost() { return false; }
    // In a window, the screens between games leave the system pointer to the player
    // (shown, free to leave the window; clicks inside it still count); play holds it.
    // Devices without a pointer of their own ignore it.
    virtual void setPointerFree(bool) {}
};

}  // namespace kv

#include "platform/window_fit.h"

#include <algorithm>

#include "platform/display.h"

namespace kv {

ScreenArea fitGameWindow(const ScreenArea& usable, const WindowFrame& frame) {
    const int roomW = usable.w - frame.left - frame.right;
    const int roomH = usable.h - frame.top - frame.bottom;
    // 4:3 in whole steps of 4 x 3 pixels, so the picture is scaled without distortion.
    int steps = std::min({screenWidth / 4, roomW / 4, roomH / 3});
    steps = std::max(steps, screenWidth / 16);
    ScreenArea a;
    a.w = steps * 4;
    a.h = steps * 3;
    a.x = usable.x + frame.left + (roomW - a.w) / 2;
    a.y = usable.y + frame.top + (roomH - a.h) / 2;
    // A desktop smaller than the smallest window: keep its top left corner visible.
    a.x = std::max(a.x, usable.x + frame.left);
    a.y = std::max(a.y, usable.y + frame.top);
    return a;
}

ScreenArea fitRememberedWindow(const ScreenArea& usable, const WindowFrame& frame, const WindowPlace& wanted) {
    const int roomW = usable.w - frame.left - frame.right;
    const int roomH = usable.h - frame.top - frame.bottom;
    ScreenArea a = fitGameWindow(usable, frame);
    if (wanted.width > roomW || wanted.height > roomH) return a;
    a.w = wanted.width;
    a.h = wanted.height;
    const int left = usable.x + frame.left, top = usable.y + frame.top;
    a.x = wanted.x ? std::clamp(*wanted.x, left, left + roomW - a.w) : left + (roomW - a.w) / 2;
    a.y = wanted.y ? std::clamp(*wanted.y, top, top + roomH - a.h) : top + (roomH - a.h) / 2;
    return a;
}

}  // namespace kv

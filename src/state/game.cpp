/*
 * Wrappers that every presentation goes through so afterPresent runs once for each shown frame,
 * plus the device reads into Game's key and mouse states.
 */
#include "state/game.h"

#include <string>

namespace kv {

void flipDisplay(Game& g) {
    g.display->flip();
    if (g.afterPresent) g.afterPresent();
}

void refreshDisplay(Game& g) {
    g.display->refresh();
    if (g.afterPresent) g.afterPresent();
}

void presentPicture(Game& g, const Surface& picture) {
    g.display->presentPicture(picture);
    if (g.afterPresent) g.afterPresent();
}

void traceScreen(Game& g, std::string_view screen) {
    if (g.trace) g.trace->line("screen " + std::string(screen));
}

void readKeyboard(Game& g) {
    g.input->readKeyboard(g.keyState);
    const bool m = keyDown(g, scan::M);
    // Edge detection: mute toggles only on the read where M goes from up to down, and not while a
    // name is being typed.
    if (m && !g.muteKeyDown && !g.s.flow.nameEntry && g.sounds) g.sounds->toggleMute();
    g.muteKeyDown = m;
}
void readMouse(Game& g) {
    g.input->readMouse(g.mouseState);
}

}  // namespace kv

/*
 * Two functions that each start from a copy of the remembered settings. settingsForRun lays the
 * command line over that copy for this run only. settingsAfterRun lays over it only what changed
 * during play, so command-line choices never reach what is remembered.
 */
#include "shell/player_comforts.h"

namespace kv {

PlayerSettings settingsForRun(const PlayerSettings& remembered, const Options& options) {
    PlayerSettings s = remembered;
    // The command line can only ask for a window; without --window the remembered choice of window
    // or full desktop stands.
    if (options.window) s.window = true;
    if (options.mouseSpeed) s.mouseSpeed = *options.mouseSpeed;
    if (options.volume) s.volume = *options.volume;
    return s;
}

PlayerSettings settingsAfterRun(const PlayerSettings& remembered, const std::optional<WindowHistory>& window,
                                bool muted) {
    PlayerSettings s = remembered;
    s.mute = muted;
    // Without a window history only the mute state is carried over, and the remembered size and
    // place stay as they were.
    if (!window) return s;
    // Only an Alt+Enter switch during the run overwrites the remembered choice, so a run that
    // never switched keeps it even if the command line forced a window.
    if (window->switched) s.window = !window->fullDesktop;
    if (window->lastWindow) {
        s.windowWidth = window->lastWindow->width;
        s.windowHeight = window->lastWindow->height;
        s.windowX = window->lastWindow->x;
        s.windowY = window->lastWindow->y;
    }
    return s;
}

WindowPlace windowPlaceOf(const PlayerSettings& settings) {
    return WindowPlace{settings.windowWidth, settings.windowHeight, settings.windowX, settings.windowY};
}

}  // namespace kv

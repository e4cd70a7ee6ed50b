#pragma once
// The remembered settings meeting the command line: what this run uses, and what is
// remembered after it.
#include "persist/player_settings.h"
#include "platform/display.h"
#include "shell/options.h"

namespace kv {

// The remembered settings with the command line's choices put over them.
PlayerSettings settingsForRun(const PlayerSettings& remembered, const Options& options);

// What to remember after the run: the remembered settings changed only by what the player
// did during it (mute with M; full desktop or window with Alt+Enter; the window's size and
// place). Command-line values hold for their run only and are not kept.
PlayerSettings settingsAfterRun(const PlayerSettings& remembered, const std::optional<WindowHistory>& window,
                                bool muted);

// The window place the settings describe.
WindowPlace windowPlaceOf(const PlayerSettings& settings);

}  // namespace kv

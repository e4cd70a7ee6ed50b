#pragma once
// The help page: F1 during play pauses the game as P does and shows, over the paused
// picture, the controls and what every capsule does, with the capsules' own animated
// pictures. G goes on with the game exactly as after P.
#include "state/game.h"

namespace kv {

// Marks the help page as shown over a game that is already paused.
void openHelpPage(Game& g);
// Presents one frame of the help page (a paused pass while it is shown).
void showHelpPage(Game& g);

}  // namespace kv

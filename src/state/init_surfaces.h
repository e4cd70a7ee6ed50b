#pragma once
#include "state/game.h"

namespace kv {

inline constexpr const char* lowVideoMemoryText =
    "Your Graphic card is low in video memory. Kelvarin won't be able to go further.";

// Loads one bitmap of the store into a surface of w x h (scaled once when the sizes
// differ). Throws GameError when the bitmap is missing or cannot be decoded.
Surface loadSprite(const ResourceStore& store, std::string_view name, int w, int h, bool colourKey = true);

// Loads every in-game sprite surface at the size it is drawn, with black as the
// colour key on all but the background. Sizes that depend on the game state are
// taken from it.
void InitSurfaces(Game& g);

// Loads the 23 capsule animations (the title scene does this before every title
// screen; it is the only load of the Wall capsule's frames).
void loadCapsuleFrames(Game& g);

}  // namespace kv

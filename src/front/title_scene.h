#pragma once
#include "state/game.h"

namespace kv {

inline constexpr const char* textureMemoryErrorText = "It seems that you are low in Video Memory. Can't load textures.";

// Sets up the title scene before a title or end-of-game screen: reloads the capsule
// animations, makes the 3D display chain and lets the screen loop run.
void Init3D(Game& g);

// Makes the picture "fin" the model's texture for the end-of-game screen.
void loadEndOfGameTexture(Game& g);

}  // namespace kv

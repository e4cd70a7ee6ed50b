#pragma once
// The 3D scene of the title and end-of-game screens: the device with its view,
// projection, material, lights and render states, the two models, the first cube
// picture and the scattered title capsules.
#include <string_view>

#include "platform/soft3d_math.h"
#include "state/game.h"

namespace kv {

inline constexpr const char* textureMemoryErrorText = "It seems that you are low in Video Memory. Can't load textures.";
inline constexpr const char* deviceErrorText = "Unable to create a Direct3d device.";

// Size every picture on a model is loaded at.
inline constexpr int modelTextureSize = 256;
// Point size of the screens' font.
inline constexpr int screenFontPoints = 24;

inline constexpr float fieldOfView = 1.57f;
inline constexpr float nearPlane = 1.0f;
inline constexpr float farPlane = 100.0f;
inline constexpr float cameraDistance = 30.0f;
// The models' material: white, 60 % opaque where alpha blending is on.
inline constexpr Colour4 modelColour{1, 1, 1, 0.6f};

// The vector (x, y, z).
Vec3 MakeVector(float x, float y, float z);

// Sets up the scene before a title or end-of-game screen: reloads the capsule
// animations, makes the 3D device drawing into the back buffer, builds both models,
// puts "texture1" on the cube, scatters the title capsules and lets the screen loop
// run. A failure ends the program with the error text of the step that failed.
void Init3D(Game& g);

// Loads the bitmap `name` as the picture on the model (256 x 256, opaque texels).
void loadTitleTexture(Game& g, std::string_view name);

// Makes the picture "fin" the model's texture for the end-of-game screen.
void loadEndOfGameTexture(Game& g);

}  // namespace kv

#pragma once
// Drawing the 3D screens: the model's world transform, the background and the two
// models.
#include "platform/soft3d_math.h"
#include "state/game.h"

namespace kv {

// The screens' background: the raw 16-bit value 255, a strong blue.
inline constexpr Pixel titleBlue = 255;
// Degrees to radians as the screens turn them.
inline constexpr double degreesToRadians = 3.14 / 180.0;

// Scale, then the same turn of `degrees` about z, x and (when `aboutY`) y, then the
// offset.
Matrix4 modelWorld(const Vector3& scale, double degrees, const Vector3& offset, bool aboutY);

// Points the device at the current back buffer, sets the world transform, clears the
// depth buffer and fills the back buffer with the background blue.
void beginScreenFrame(Game& g, const Matrix4& world);

// The cube as six strips of four vertices, with the current picture.
void drawCube(Game& g);
// The words "Game Over", one triangle per three vertices, with the current picture.
void drawGameOverModel(Game& g);

}  // namespace kv

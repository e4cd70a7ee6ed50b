#pragma once
#include "state/game.h"

namespace kv {

// Frames after which the waiting ball leaves by itself and held balls are let go.
inline constexpr int glueTimeout = 600;

// The bat step, first of every frame of play: builds batRect from the bat's position
// before this frame's mouse motion, moves the bat by the mouse, lets go of balls held
// by the glue, keeps waiting balls on the bat and launches them.
void moveBat(Game& g);

}  // namespace kv

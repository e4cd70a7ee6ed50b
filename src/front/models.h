#pragma once
// The two models of the 3D screens: the textured cube of the title screen and the
// solid words "Game Over" of the end-of-game screen. Both are fixed vertex tables
// copied into the game state each time the 3D scene is set up.
#include "state/game.h"

namespace kv {

// Fills cubeVertices[0..23]: a cube 20 units on a side around the origin, six faces
// of four vertices each (drawn as one strip per face), each face showing the whole
// texture.
void makeCube(Game& g);

// Each fills one consecutive run of whole triangles of gameOverVertices:
// a0 [0..500], a1 [501..1001], a2 [1002..1502], a3 [1503..2003], a4 [2004..2504]
// (167 triangles each) and a5 [2505..2591] (29 triangles).
void a0(Game& g);
void a1(Game& g);
void a2(Game& g);
void a3(Game& g);
void a4(Game& g);
void a5(Game& g);

// The whole game-over model: a0 to a5 in order.
void makeGameOverModel(Game& g);

}  // namespace kv

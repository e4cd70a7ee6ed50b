#pragma once
// The twelve level layouts. Each procedure switches the music (levels 2 to 12), sets
// `level`, and writes the level's bricks into the ten lists: entries 0..n-1 of each
// kind in order of top, then left, with last = n-1. A kind the level does not use
// gets last = -1 and keeps its old, unread rectangles. hiddenHit is not touched.
#include "assets/sound_ids.h"
#include "state/game.h"

namespace kv {

void niveau1(Game& g);
void niveau2(Game& g);
void niveau3(Game& g);
void niveau4(Game& g);
void niveau5(Game& g);
void niveau6(Game& g);
void niveau7(Game& g);
void niveau8(Game& g);
void niveau9(Game& g);
void niveau10(Game& g);
void niveau11(Game& g);
void niveau12(Game& g);

// Calls the layout procedure of level n (1 to 12). Throws std::out_of_range otherwise.
void layLevel(Game& g, int n);

// The music track of level n (1 to 12). Level 1's track is started by the main cycle.
SoundId levelMusic(int n);

}  // namespace kv

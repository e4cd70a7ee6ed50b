#pragma once
// The score as nine digit sprites centred at the top edge and the reserve lives as a
// row of icons at the bottom right.
#include "state/game.h"

namespace kv {

// Rebuilds the nine-digit score text and holds the score within 0 to 999999999.
void scores(Game& g);

// Draws the digits of scoreText along the top edge (a step of the playfield drawing).
void drawScoreDigits(Game& g);

// Draws one life icon per reserve life, from the rightmost position leftwards.
void drawLifeIcons(Game& g);

// Left edge of digit i (1-based) of the score row: 435.5 + 17 (i - 1), ties to even.
int scoreDigitX(int i);

}  // namespace kv

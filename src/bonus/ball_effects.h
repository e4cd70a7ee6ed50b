#pragma once
// What the ball capsules do to the balls in play: splitting, speed and size.
#include "state/game.h"

namespace kv {

// Ballx2: 1 to 8 balls become twice as many, each copy flying the opposite way.
void doubleBalls(Game& g);
// X: 1 to 4 balls become four times as many.
void quadrupleBalls(Game& g);
// Boa: a single ball becomes sixteen on the same spot. Returns whether it split.
bool sixteenBalls(Game& g);
// Every ball in play leaves the bat and the glue is switched off.
void releaseAllBalls(Game& g);

// The speed capsules keep each ball's direction and set its vertical speed; a ball with
// no vertical speed is left as it is.
void allBallsToSpeed(Game& g, double speed);  // Slow, Goa
void allBallsFaster(Game& g);                 // Mphp
void allBallsSlower(Game& g);                 // Mphm

// Big and Small: one size step, every ball keeping its centre.
void ballsBigger(Game& g);
void ballsSmaller(Game& g);

}  // namespace kv

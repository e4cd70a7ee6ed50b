#pragma once
// The bat's shots: pairs fired from both ends of the bat, three volley slots used in
// turn, flying 5 pixels a frame until they leave the top or hit a brick.
#include "assets/kinds.h"
#include "state/game.h"

namespace kv {

// What the shot step noted in one frame.
struct ShotHits {
    bool shotHit = false;
    int32_t shotPoints = 0;
    bool soundBrick = false;
    bool soundUnbreakable = false;
    bool soundReveal = false;
};

// Fires the volley in turn on a click, when a gun is armed, nothing is pending and that
// volley slot is free. Runs inside the bat step.
void fireVolley(Game& g);

// Draws every shot in flight, moves it up and ends the volleys that left the top.
// Runs inside the playfield drawing, after the balls and before the bat.
void moveShots(Game& g);

// The shots against the bricks of `kind` (the hidden kind: breaking only).
void shotTestKind(Game& g, BrickKind kind, ShotHits& hits);

// The shots against the hidden bricks not yet hit: each one touched is revealed.
void shotReveal(Game& g, ShotHits& hits);

// The shot step of a frame: bricks broken, hit and revealed, volleys ended, one capsule
// attempt, the sounds and the points.
void shotBricks(Game& g);

}  // namespace kv

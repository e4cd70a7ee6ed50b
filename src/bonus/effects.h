#pragma once
// The timed effects: each step runs once per frame of play at its place in the drawing
// step (or, for the mega trails, right after it), does nothing while its effect is off,
// and switches its effect off when its own counter runs out.
#include "state/game.h"

namespace kv {

// Wind: counts its 651 frames and sways every capsule; first thing drawn.
void windStep(Game& g);
// Moves every capsule slot sideways by 10 sin(image), kept within the screen.
void windSway(Game& g);

// Unbreakable bricks dissolving, one every 85 frames from the end of the list; runs
// every frame just before the unbreakable bricks are drawn.
void wallStep(Game& g);

// Thunder flash over the whole screen, ten cycles of ten images (drawn after the Wall
// capsule).
void thunderStep(Game& g);

// Counts the 500 frames the hidden bricks stay shown (after the Rainbonus capsule).
void hiddenShownStep(Game& g);

// Rain over the whole screen for 450 frames, its sound fading in four steps.
void rainStep(Game& g);

// The animated sea strip along the bottom edge, drawn every frame.
void seaStep(Game& g);

// The exclamation sprite centred above the bat for 425 frames; last thing drawn.
void exclamationStep(Game& g);

// Mega ball: counts its 1700 frames, holds the idle counter at 0 and draws six
// flickering trail images behind every ball. Runs after the drawing step.
void drawMegaTrails(Game& g);

}  // namespace kv

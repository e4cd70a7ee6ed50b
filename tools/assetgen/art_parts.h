#pragma once
// The individual painters, grouped by file: art_bricks.cpp (bricks, bat, ball, gun,
// shot, life icon), art_capsules.cpp, art_hud.cpp (digits, pause banner,
// exclamation) and art_scenery.cpp (background, weather, sea, trails, textures,
// end picture). Frames count from 1.
#include <string_view>

#include "image.h"

namespace kv::gen {

// Shared shape helpers (art_shapes.cpp).
// Signed distance from (x, y) to a horizontal capsule between (x0, y) .. (x1, y) of
// radius r: negative inside.
double pillDistance(double x, double y, double x0, double x1, double cy, double r);
// Fraction of a pixel's 4 x 4 samples inside the pill.
double pillCoverage(int px, int py, double x0, double x1, double cy, double r);

Image paintBrick(int colourIndex);  // 1..8
Image paintUnbreakableBrick();
Image paintHiddenBrick();
Image paintBat(int frame, int frames);
Image paintBall();
Image paintGunBarrel(bool right, bool boosted);
Image paintShot();
Image paintLifeIcon();

Image paintCapsule(std::string_view kind, int frame);

Image paintDigit(int digit);
Image paintPauseBanner();
Image paintExclamation(int frame);

Image paintBackground();
Image paintRain(int frame);
Image paintThunder(int frame);
Image paintSea(int frame);
Image paintTrail(int frame);
Image paintTexture(int number);
Image paintEndPicture();

}  // namespace kv::gen

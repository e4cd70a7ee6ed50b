#pragma once
// The individual painters, grouped by file: art_bricks.cpp (bricks), art_sprites.cpp
// (bat, ball, gun, shot, life icon), art_capsules.cpp, art_hud.cpp (digits, pause
// banner, exclamation), art_scenery.cpp (background, sea), art_weather.cpp (rain,
// thunder, trails) and art_title.cpp (textures, end picture). Frames count from 1.
#include <cstdint>
#include <functional>
#include <string_view>

#include "image.h"

namespace kv::gen {

// Shared shape helpers (art_shapes.cpp).
// Signed distance from (x, y) to a horizontal capsule between (x0, y) .. (x1, y) of
// radius r: negative inside.
double pillDistance(double x, double y, double x0, double x1, double cy, double r);
// Fraction of a pixel's 4 x 4 samples inside the pill.
double pillCoverage(int px, int py, double x0, double x1, double cy, double r);
// Smooth value noise in 0..1 on a unit lattice; with period > 0 it repeats every
// `period` lattice cells in both directions, so tiles made from it have no seams.
double latticeValue(int ix, int iy, int period, uint32_t seed);
double valueNoise(double x, double y, int period, uint32_t seed);
// Sum of `octaves` layers of value noise, each twice as fine and half as strong.
double fractalNoise(double x, double y, int octaves, int period, uint32_t seed);

// A block with a one-pixel dark outline and a bevel lit from the top left; `face`
// gives the base colour of every pixel (art_bricks.cpp).
struct BevelStyle {
    int bevel;         // bevel width in pixels, outline not counted
    double highlight;  // how far the top slope goes towards white
    double shadow;     // brightness of the bottom slope
};
Image bevelledBlock(int width, int height, const std::function<Rgb(int x, int y)>& face, const BevelStyle& style);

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

#include "play/playfield.h"

#include "bonus/capsules.h"
#include "bonus/effects.h"
#include "bonus/gun_flags.h"
#include "bonus/score_display.h"
#include "play/brick_layer.h"
#include "play/shots.h"

namespace kv {
namespace {

constexpr int barrelWidth = 12;
constexpr int barrelHeight = 28;  // stands on the bat's bottom edge, 8 pixels above its top
constexpr int bigBall = 18;
constexpr int smallBall = 10;
constexpr int batImageFrames = 3;  // frames each bat image is shown
constexpr int batImageCount = 11;

void drawBalls(Game& g) {
    Surface& back = g.display->backBuffer();
    const Surface& sprite = ballSprite(g);
    const BallState& b = g.s.balls;
    for (int i = 0; i < b.ballCount; ++i) {
        const Rect& r = b.ballRect[static_cast<size_t>(i)];
        back.blit(r.left, r.top, sprite);
    }
}

void drawGunBarrels(Game& g) {
    const ShotState& sh = g.s.shots;
    const Rect& bat = g.s.bat.batRect;
    const Surface* left = nullptr;
    const Surface* right = nullptr;
    if (sh.gunPlusActive) {
        left = &g.sprites.gunPlusBarrelLeft;
        right = &g.sprites.gunPlusBarrelRight;
    } else if (sh.gunActive) {
        left = &g.sprites.gunBarrelLeft;
        right = &g.sprites.gunBarrelRight;
    }
    if (!left) return;
    Surface& back = g.display->backBuffer();
    back.blit(bat.left, bat.bottom - barrelHeight, *left);
    back.blit(bat.right - barrelWidth, bat.bottom - barrelHeight, *right);
}

// The bat runs through its eleven images, three frames each, whether it moves or not.
void drawBat(Game& g) {
    BatState& bat = g.s.bat;
    const auto frames = g.sprites.batFrames.find(bat.batWidth);
    if (frames != g.sprites.batFrames.end()) {
        const Surface& image = frames->second.at(static_cast<size_t>(bat.batImage));
        g.display->backBuffer().blit(bat.batRect.left, bat.batRect.top, image);
    }
    bat.batTick += 1;
    if (bat.batTick == batImageFrames) {
        bat.batTick = 0;
        bat.batImage += 1;
    }
    if (bat.batImage == batImageCount) bat.batImage = 0;
}

}  // namespace

const Surface& ballSprite(const Game& g) {
    switch (g.s.balls.ballWidth) {
    case bigBall: return g.sprites.ballSprite18;
    case smallBall: return g.sprites.ballSprite10;
    default: return g.sprites.ballSprite15;
    }
}

void drawPlayfield(Game& g) {
    windStep(g);  // the capsules sway while the wind blows, before anything is drawn
    // The unbreakable bricks dissolving, one every 85 frames. Nothing drawn before the
    // bricks depends on them, so the step comes first and the frame starts from the
    // bricks it will show.
    wallStep(g);
    Surface& back = g.display->backBuffer();
    copyBrickLayer(g, back);  // the background and the bricks
    drawBalls(g);
    moveShots(g);  // draws, moves and ends the volleys in flight
    drawGunBarrels(g);
    drawBat(g);
    finishBrickLayer(g, back);  // the bricks again, over the balls, shots and bat
    drawScoreDigits(g);
    drawLifeIcons(g);
    // The capsules, with the thunder step after the Wall capsule and the hidden-shown
    // timer after the Rainbonus capsule.
    drawCapsules(g);
    rainStep(g);
    settleGunFlags(g);
    seaStep(g);
    exclamationStep(g);  // last thing drawn
}

}  // namespace kv

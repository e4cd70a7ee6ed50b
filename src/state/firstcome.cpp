/*
 * Puts every part of the game state back where a new game starts. The field and bat sizes are set
 * first because the bat's place and the life icons are worked out from them. The last step stops
 * effect sounds that may still be playing from the previous game, but only when a sound bank
 * exists.
 */
#include "state/firstcome.h"

#include <string>

namespace kv {
namespace {

constexpr int startFieldWidth = 1024;
constexpr int startFieldHeight = 768;
constexpr int startBatWidth = 90;
constexpr int startBatHeight = 20;
constexpr int startBatLift = 50;
constexpr int startCapsuleWidth = 40;
constexpr int startCapsuleHeight = 20;
constexpr int startBallSize = 15;
constexpr int startLives = 2;
constexpr int lifeIconSpacing = 30;

void resetCapsules(CapsuleState& c) {
    for (int k = 0; k < capsuleKindCount; ++k) {
        if (k == Wall) continue;  // the wall capsule is reset by the effect reset only
        CapsuleSlot& slot = c.capsules[static_cast<size_t>(k)];
        slot.falling = false;
        slot.image = 0;
        slot.tick = 0;
        slot.fall = 0;
    }
    // Only these five kinds also have their position cleared; every other kind keeps its last x
    // and y.
    for (CapsuleKind k : {Bonusgun, Ballx2, GunPlus, Rainbonus, X}) {
        c.capsules[static_cast<size_t>(k)].x = 0;
        c.capsules[static_cast<size_t>(k)].y = 0;
    }
    c.dropX = 0;
    c.dropY = 0;
}

}  // namespace

void firstcome(Game& g) {
    GameState& s = g.s;
    s.flow.paused = false;
    s.flow.gameOverScreen = false;
    s.flow.nameEntry = false;
    s.flow.keysUp = false;

    FieldState& f = s.field;
    f.fieldWidth = startFieldWidth;
    f.fieldHeight = startFieldHeight;
    f.capsuleWidth = startCapsuleWidth;
    f.capsuleHeight = startCapsuleHeight;
    f.batHeight = startBatHeight;
    f.batLift = startBatLift;

    BatState& bat = s.bat;
    bat.batWidth = startBatWidth;
    // Centres the bat: 1024 / 2 - 90 / 2 = 512 - 45 = 467.
    bat.batX = f.fieldWidth / 2 - bat.batWidth / 2;
    // The bat's top sits batLift above the bottom: 768 - 50 = 718.
    bat.batRect.top = f.fieldHeight - f.batLift;
    bat.batRect.left = static_cast<int32_t>(bat.batX);
    bat.batImage = 0;
    bat.fireLatch = false;
    bat.glueActive = false;
    bat.glueTimer = 0;

    ScoreState& sc = s.score;
    sc.score = 0;
    // Eight zeros followed by the digits, so a score of 0 gives "000000000", nine characters, and
    // scoreLength becomes 9.
    sc.scoreText = "00000000" + std::to_string(sc.score);
    sc.scoreLength = static_cast<int>(sc.scoreText.size());
    sc.levelDone.fill(false);
    sc.levelPassed.fill(false);
    sc.levelCleared = 0;
    sc.skipLevel = false;
    sc.idleFrames = 0;

    BallState& b = s.balls;
    b.ballCount = 1;
    // ballCount was just set to 1, so only slot 0's motion is cleared. ballSpeed copies ballDY
    // after it is zeroed, so it is 0 as well.
    for (int i = 0; i < b.ballCount; ++i) {
        b.ballDX[static_cast<size_t>(i)] = 0;
        b.ballDY[static_cast<size_t>(i)] = 0;
        b.ballSpeed[static_cast<size_t>(i)] = b.ballDY[static_cast<size_t>(i)];
    }
    b.ballStuck.fill(false);
    b.stuckOffset.fill(0);
    b.ballWidth = startBallSize;
    b.ballHeight = startBallSize;
    b.minSpeed = 3.5;
    b.maxSpeed = 7;
    b.ballLaunched = false;
    b.bounceRoll = 0;

    ShotState& sh = s.shots;
    sh.shotAlive.fill(false);
    sh.volleyBusy.fill(false);
    sh.nextVolley = 0;
    sh.gunActive = sh.gunPlusActive = sh.gunPending = sh.gunPlusPending = false;
    sh.gunPlusReady = sh.gunPlusSpent = false;

    resetCapsules(s.capsules);
    s.effects = EffectState{};

    for (int i = 0; i < lifeIconSlots; ++i) {
        // Icons run leftward from the right edge, 30 apart and 20 above the bottom: slot 0 at
        // (994, 748), slot 1 at (964, 748), slot 16 at (514, 748).
        sc.lifeIconPos[static_cast<size_t>(i)] =
            Point{f.fieldWidth - lifeIconSpacing - lifeIconSpacing * i, f.fieldHeight - 20};
    }
    sc.lives = startLives;

    // g.sounds stays null until the shell sets it, so this check lets the reset run without any
    // sound.
    if (g.sounds) {
        g.sounds->stop(SoundId::wind);
        g.sounds->stop(SoundId::finbonuss);
        g.sounds->stop(SoundId::exclamm);
    }
}

}  // namespace kv

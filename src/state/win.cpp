/*
 * Resets a Game's per-level extras: it clears every capsule slot's fall and animation, turns off
 * each effect, the guns, the shots and the glue, leaves one unlaunched ball of size 15, widens or
 * narrows the bat to 90 about its centre, and stops the listed effect sounds if a sound device is
 * present.
 */
#include "state/win.h"

namespace kv {
namespace {
constexpr int normalBatWidth = 90;
constexpr int normalBallSize = 15;
// Every shot rectangle is set to this one, each corner at the same point.
constexpr Rect parkedShot{1023, 767, 1023, 767};
}  // namespace

void win(Game& g) {
    GameState& s = g.s;
    for (CapsuleSlot& c : s.capsules.capsules) {
        c.falling = false;
        c.fall = 0;
        c.image = 0;
        c.tick = 0;
    }

    EffectState& e = s.effects;
    e.rainActive = false, e.rainImage = 0, e.rainTimer = 0;
    e.hiddenShown = false, e.hiddenShownTimer = 0;
    e.windActive = false, e.windTimer = 0;
    e.megaActive = false, e.megaTimer = 0;
    e.excShown = false, e.excImage = 0, e.excTimer = 0;
    e.wallDissolve = false, e.wallDissolveTick = 0;
    e.thunderActive = false, e.thunderImage = 0, e.thunderCycles = 0;
    s.score.skipLevel = false;
    e.stallStage = 0;
    e.seaImage = 0, e.seaTick = 0;

    ShotState& sh = s.shots;
    sh.gunActive = sh.gunPlusActive = sh.gunPending = sh.gunPlusPending = sh.gunPlusSpent = false;
    sh.volleyBusy.fill(false);
    sh.shotRect.fill(parkedShot);  // gunPlusReady and nextVolley carry over

    s.bat.glueActive = false;
    s.bat.glueTimer = 0;
    e.slowTaken = e.fastTaken = false;
    s.bat.fireLatch = false;

    BallState& b = s.balls;
    b.ballDX.fill(0);
    b.ballDY.fill(0);
    b.ballSpeed.fill(0);
    b.ballStuck.fill(false);
    b.stuckOffset.fill(0);
    // Every entry of the ball arrays is zeroed above, but only the first ball is counted.
    b.ballCount = 1;
    b.ballLaunched = false;
    b.ballWidth = b.ballHeight = normalBallSize;

    // A 120-wide bat at x 300 moves to 315. Its centre stays at 360 once the width becomes 90.
    s.bat.batX -= (normalBatWidth - s.bat.batWidth) / 2.0;
    s.bat.batWidth = normalBatWidth;

    // A null sounds pointer is skipped, so the reset also works with no sound device.
    if (g.sounds) {
        for (SoundId id : {SoundId::wind, SoundId::finbonuss, SoundId::exclamm, SoundId::rain, SoundId::thunder})
            g.sounds->stop(id);
    }
}

}  // namespace kv

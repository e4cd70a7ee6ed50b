/*
 * Handles the bat catching a falling capsule. catchCapsules runs catchCapsule for each kind in
 * catchOrder, and a catch needs the slot to be falling and its last drawn rectangle to meet the
 * bat's rectangle. A catch plays its sounds, clears the slot and drops the bat's fireLatch. It
 * then applies the kind's effect through applyEffect and adds catchPoints to the score. Kills is
 * the exception: its points come first, and loseLife ends the catch.
 */
#include "bonus/catches.h"

#include "bonus/ball_effects.h"
#include "bonus/bat_effects.h"
#include "state/win.h"

namespace kv {
namespace {

constexpr int32_t plainPoints = 12;
constexpr int32_t killsPoints = 100;
constexpr int32_t ptspPoints = 1000;
constexpr int32_t ptsmPoints = -1000;
constexpr int rainStartVolume = 0;  // full volume, in hundredths of a decibel
// Play stops only when lives reach -1, so a player with 0 lives left still plays on.
constexpr int gameOverLives = -1;

void play(Game& g, SoundId id, bool looped = false) {
    if (g.sounds) g.sounds->play(id, looped);
}

// The sounds of the catch itself, before the effect.
void catchSounds(Game& g, CapsuleKind kind) {
    switch (kind) {
        case Ballx2: play(g, SoundId::loseballe); return;
        case Rainbonus:
            play(g, SoundId::thunder);
            // The volume goes back to full before the loop starts, because rainStep lowers it in
            // steps while the rain lasts.
            if (g.sounds) g.sounds->setVolume(SoundId::rain, rainStartVolume);
            play(g, SoundId::rain, true);
            break;
        case Wind:
            // A second wind leaves the looping sound running where it is.
            if (!g.sounds || !g.sounds->isPlaying(SoundId::wind)) play(g, SoundId::wind, true);
            break;
        default: break;
    }
    // Ballx2 returns before this line, so its catch plays loseballe alone; every other kind ends
    // with the pickup sound.
    play(g, SoundId::ramassebonus);
}

void splitSixteen(Game& g) {
    // The exclamation sprite is restarted at image 0 with its timer at 0, and its sound played,
    // only when sixteenBalls returns true.
    if (!sixteenBalls(g)) return;
    EffectState& e = g.s.effects;
    e.excShown = true;
    e.excImage = 0;
    e.excTimer = 0;
    play(g, SoundId::exclamm);
}

void loseLife(Game& g) {
    g.s.score.lives -= 1;
    win(g);
    if (g.s.score.lives == gameOverLives) g.s.flow.running = false;
}

void applyEffect(Game& g, CapsuleKind kind) {
    GameState& s = g.s;
    EffectState& e = s.effects;
    switch (kind) {
        case Bonusgun: s.shots.gunPending = true; break;
        case GunPlus: s.shots.gunPlusPending = true; break;
        case Ballx2:
            doubleBalls(g);
            releaseAllBalls(g);
            break;
        case X:
            quadrupleBalls(g);
            releaseAllBalls(g);
            break;
        case Boa:
            splitSixteen(g);
            releaseAllBalls(g);
            break;
        case Rainbonus:
            // rainTimer is not reset here because it is also the Rainbonus capsule's animation
            // tick.
            e.hiddenShown = true;
            e.hiddenShownTimer = 0;
            e.rainActive = true;
            break;
        case Slow:
            // Slow and Goa each clear the other's flag, so after one is taken the other's drop
            // condition can hold again.
            e.slowTaken = true;
            e.fastTaken = false;
            allBallsToSpeed(g, s.balls.minSpeed);
            break;
        case Goa:
            e.fastTaken = true;
            e.slowTaken = false;
            allBallsToSpeed(g, s.balls.maxSpeed);
            break;
        case Big: ballsBigger(g); break;
        case Small: ballsSmaller(g); break;
        case Short: batShorter(g); break;
        case Long: batLonger(g); break;
        case Glue: toggleGlue(g); break;
        case Kills: break;  // after its points: see catchCapsule
        case Life: s.score.lives += 1; break;
        case Mega: e.megaActive = true; break;
        case Ptsp:
        case Ptsm: break;
        case Mphp: allBallsFaster(g); break;
        case Mphm: allBallsSlower(g); break;
        case Wind:
            e.windActive = true;
            e.windTimer = 0;
            break;
        case Next: s.score.skipLevel = true; break;
        case Wall: e.wallDissolve = true; break;
    }
}

}  // namespace

int32_t catchPoints(CapsuleKind kind) {
    switch (kind) {
        case Kills: return killsPoints;
        case Ptsp: return ptspPoints;
        case Ptsm: return ptsmPoints;
        default: return plainPoints;
    }
}

void catchCapsule(Game& g, CapsuleKind kind) {
    CapsuleSlot& slot = g.s.capsules.capsules[static_cast<size_t>(kind)];
    if (!slot.falling) return;
    if (!intersects(slot.rect, g.s.bat.batRect)) return;
    catchSounds(g, kind);
    // The rectangle's top and bottom are zeroed so it no longer meets the bat until the slot is
    // released again.
    slot.rect.top = 0;
    slot.rect.bottom = 0;
    slot.falling = false;
    slot.fall = 0;
    g.s.bat.fireLatch = false;
    if (kind == Kills) {
        // The life goes after the points; the reset that follows empties every slot.
        g.s.score.score += catchPoints(kind);
        loseLife(g);
        return;
    }
    applyEffect(g, kind);
    // Points come after the effect. Ptsm's -1000 can push the score below zero, and scores() then
    // holds it at 0.
    g.s.score.score += catchPoints(kind);
}

void catchCapsules(Game& g) {
    for (CapsuleKind kind : catchOrder) catchCapsule(g, kind);
}

}  // namespace kv

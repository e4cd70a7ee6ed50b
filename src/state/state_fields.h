#pragma once
// One list of every game-state variable with its name, used to write the state as
// JSON (and to read it back). `v(name, field)` is called for each variable.
#include "state/game_state.h"

namespace kv {

template <typename S, typename V>
void visitState(S& s, V&& v) {
    // Flow and screens
    v("running", s.flow.running);
    v("paused", s.flow.paused);
    v("gameOverScreen", s.flow.gameOverScreen);
    v("nameEntry", s.flow.nameEntry);
    v("keysUp", s.flow.keysUp);
    v("entryText", s.flow.entryText);
    v("previousEntryText", s.flow.previousEntryText);
    v("tablePosition", s.flow.tablePosition);
    v("errorText", s.flow.errorText);
    // Score, lives and levels
    v("score", s.score.score);
    v("scoreText", s.score.scoreText);
    v("scoreLength", s.score.scoreLength);
    v("lives", s.score.lives);
    v("lifeIconPos", s.score.lifeIconPos);
    v("level", s.score.level);
    v("levelDone", s.score.levelDone);
    v("levelPassed", s.score.levelPassed);
    v("levelCleared", s.score.levelCleared);
    v("skipLevel", s.score.skipLevel);
    v("idleFrames", s.score.idleFrames);
    // Playfield measures
    v("fieldWidth", s.field.fieldWidth);
    v("fieldHeight", s.field.fieldHeight);
    v("capsuleWidth", s.field.capsuleWidth);
    v("capsuleHeight", s.field.capsuleHeight);
    v("batHeight", s.field.batHeight);
    v("batLift", s.field.batLift);
    // Bat
    v("batX", s.bat.batX);
    v("batWidth", s.bat.batWidth);
    v("batRect", s.bat.batRect);
    v("batImage", s.bat.batImage);
    v("batTick", s.bat.batTick);
    v("fireLatch", s.bat.fireLatch);
    v("glueActive", s.bat.glueActive);
    v("glueTimer", s.bat.glueTimer);
    // Balls
    v("ballCount", s.balls.ballCount);
    v("ballX", s.balls.ballX);
    v("ballY", s.balls.ballY);
    v("ballDX", s.balls.ballDX);
    v("ballDY", s.balls.ballDY);
    v("ballSpeed", s.balls.ballSpeed);
    v("ballStuck", s.balls.ballStuck);
    v("stuckOffset", s.balls.stuckOffset);
    v("ballWidth", s.balls.ballWidth);
    v("ballHeight", s.balls.ballHeight);
    v("minSpeed", s.balls.minSpeed);
    v("maxSpeed", s.balls.maxSpeed);
    v("ballLaunched", s.balls.ballLaunched);
    v("bounceRoll", s.balls.bounceRoll);
    v("ballRect", s.balls.ballRect);
    // Shots and guns
    v("shotAlive", s.shots.shotAlive);
    v("volleyBusy", s.shots.volleyBusy);
    v("nextVolley", s.shots.nextVolley);
    v("volleyLeftX", s.shots.volleyLeftX);
    v("volleyRightX", s.shots.volleyRightX);
    v("volleyY", s.shots.volleyY);
    v("shotRise", s.shots.shotRise);
    v("shotSpeed", s.shots.shotSpeed);
    v("shotRect", s.shots.shotRect);
    v("gunActive", s.shots.gunActive);
    v("gunPlusActive", s.shots.gunPlusActive);
    v("gunPending", s.shots.gunPending);
    v("gunPlusPending", s.shots.gunPlusPending);
    v("gunPlusReady", s.shots.gunPlusReady);
    v("gunPlusSpent", s.shots.gunPlusSpent);
    // Bricks
    v("bricks", s.bricks.bricks);
    v("hiddenHit", s.bricks.hiddenHit);
    // Capsules
    v("capsules", s.capsules.capsules);
    v("dropX", s.capsules.dropX);
    v("dropY", s.capsules.dropY);
    v("bonusRoll", s.capsules.bonusRoll);
    // Effects
    v("megaActive", s.effects.megaActive);
    v("megaTimer", s.effects.megaTimer);
    v("trailImage", s.effects.trailImage);
    v("rainActive", s.effects.rainActive);
    v("rainImage", s.effects.rainImage);
    v("rainTimer", s.effects.rainTimer);
    v("hiddenShown", s.effects.hiddenShown);
    v("hiddenShownTimer", s.effects.hiddenShownTimer);
    v("windActive", s.effects.windActive);
    v("windTimer", s.effects.windTimer);
    v("excShown", s.effects.excShown);
    v("excImage", s.effects.excImage);
    v("excTimer", s.effects.excTimer);
    v("thunderActive", s.effects.thunderActive);
    v("thunderImage", s.effects.thunderImage);
    v("thunderCycles", s.effects.thunderCycles);
    v("wallDissolve", s.effects.wallDissolve);
    v("wallDissolveTick", s.effects.wallDissolveTick);
    v("stallStage", s.effects.stallStage);
    v("seaImage", s.effects.seaImage);
    v("seaTick", s.effects.seaTick);
    v("slowTaken", s.effects.slowTaken);
    v("fastTaken", s.effects.fastTaken);
    // Title and end-of-game screens
    v("bestName", s.title.bestName);
    v("bestScore", s.title.bestScore);
    v("played", s.title.played);
    v("tableAngle", s.title.tableAngle);
    v("modelAngle", s.title.modelAngle);
    v("titleFrame", s.title.titleFrame);
    v("textureIndex", s.title.textureIndex);
    v("modelScale", s.title.modelScale);
    v("modelOffset", s.title.modelOffset);
    v("titleCapsuleX", s.title.titleCapsuleX);
    v("titleCapsuleY", s.title.titleCapsuleY);
    v("titleCapsuleDX", s.title.titleCapsuleDX);
    v("titleCapsuleDY", s.title.titleCapsuleDY);
    v("titleImage", s.title.titleImage);
    v("titleTick", s.title.titleTick);
    v("cubeVertices", s.title.cubeVertices);
    v("gameOverVertices", s.title.gameOverVertices);
    // Devices
    v("surfaceSet", s.devices.surfaceSet);
}

}  // namespace kv

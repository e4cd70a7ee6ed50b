#pragma once
// One list of every game-state variable with its name and, for numbers, the values a
// state file may give it, used to write the state as JSON and to read it back.
// `v(name, field)` is called for each variable without numbers, `v(name, field,
// bounds)` for each with numbers (the bounds hold for every number inside it).
#include <limits>

#include "state/game_state.h"

namespace kv {

// The values a number may take when a state file sets it: every value play produces,
// and none that could overflow a frame step's arithmetic. Empty unless given, so a
// number declared without bounds takes no value from a file.
struct Bounds {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    int step = 0;  // when set, the value must be a multiple of it
};

namespace bounds {
// A place on or near the screen, in pixels: far beyond the 1024 x 768 screen, far
// below where doubling, adding or converting it to 32 bits could overflow.
inline constexpr Bounds place{-1000000, 1000000};
// A speed, in pixels per frame.
inline constexpr Bounds speed{-4096, 4096};
// A frame counter of the timed effects.
inline constexpr Bounds timer{std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
// A measure of the playfield, in pixels.
inline constexpr Bounds measure{0, 4096};
// A model's coordinates, normals and texture coordinates.
inline constexpr Bounds model{-1024, 1024};
// A random pick kept only for the record.
inline constexpr Bounds roll{-1000000, 1000000};
inline constexpr Bounds animationImage{0, 9};
inline constexpr Bounds animationTick{0, 2};
inline constexpr Bounds brickLast{-1, brickSlots - 1};
}  // namespace bounds

// The members of one capsule slot. `tick` is the counter the capsule's animation runs
// on: the slot's own, except for Rainbonus, whose counter is the rain's `rainTimer`.
template <typename C, typename T, typename V>
void visitCapsuleSlot(C& c, T& tick, const Bounds& tickBounds, V&& v) {
    v("falling", c.falling);
    v("x", c.x, bounds::place);
    v("y", c.y, bounds::place);
    v("fall", c.fall, bounds::place);
    v("image", c.image, bounds::animationImage);
    v("tick", tick, tickBounds);
    v("rect", c.rect, bounds::place);
}

// The counter of capsule `kind`'s animation (see visitCapsuleSlot) and its bounds.
template <typename S>
auto& capsuleTick(S& s, size_t kind) {
    return kind == static_cast<size_t>(Rainbonus) ? s.effects.rainTimer : s.capsules.capsules[kind].tick;
}
inline Bounds capsuleTickBounds(size_t kind) {
    return kind == static_cast<size_t>(Rainbonus) ? bounds::timer : bounds::animationTick;
}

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
    v("tablePosition", s.flow.tablePosition, Bounds{0, 5});
    v("errorText", s.flow.errorText);
    // Score, lives and levels
    v("score", s.score.score, Bounds{-1000000000, 1000000000});
    v("scoreText", s.score.scoreText);
    v("scoreLength", s.score.scoreLength, Bounds{0, 10});
    v("lives", s.score.lives, Bounds{-1, 16});
    v("lifeIconPos", s.score.lifeIconPos, bounds::place);
    v("level", s.score.level, Bounds{1, 12});
    v("levelDone", s.score.levelDone);
    v("levelPassed", s.score.levelPassed);
    v("levelCleared", s.score.levelCleared, Bounds{-1, 0});
    v("skipLevel", s.score.skipLevel);
    v("idleFrames", s.score.idleFrames, Bounds{0, 1000000000});
    // Playfield measures
    v("fieldWidth", s.field.fieldWidth, bounds::measure);
    v("fieldHeight", s.field.fieldHeight, bounds::measure);
    v("capsuleWidth", s.field.capsuleWidth, bounds::measure);
    v("capsuleHeight", s.field.capsuleHeight, bounds::measure);
    v("batHeight", s.field.batHeight, bounds::measure);
    v("batLift", s.field.batLift, bounds::measure);
    // Bat
    v("batX", s.bat.batX, bounds::place);
    v("batWidth", s.bat.batWidth, Bounds{60, 120, 10});
    v("batRect", s.bat.batRect, bounds::place);
    v("batImage", s.bat.batImage, Bounds{0, 10});
    v("batTick", s.bat.batTick, Bounds{0, 2});
    v("fireLatch", s.bat.fireLatch);
    v("glueActive", s.bat.glueActive);
    v("glueTimer", s.bat.glueTimer, bounds::timer);
    // Balls
    v("ballCount", s.balls.ballCount, Bounds{1, 16});
    v("ballX", s.balls.ballX, bounds::place);
    v("ballY", s.balls.ballY, bounds::place);
    v("ballDX", s.balls.ballDX, bounds::speed);
    v("ballDY", s.balls.ballDY, bounds::speed);
    v("ballSpeed", s.balls.ballSpeed, bounds::speed);
    v("ballStuck", s.balls.ballStuck);
    v("stuckOffset", s.balls.stuckOffset, bounds::place);
    v("ballWidth", s.balls.ballWidth, Bounds{10, 18});
    v("ballHeight", s.balls.ballHeight, Bounds{10, 18});
    v("minSpeed", s.balls.minSpeed, bounds::speed);
    v("maxSpeed", s.balls.maxSpeed, bounds::speed);
    v("ballLaunched", s.balls.ballLaunched);
    v("bounceRoll", s.balls.bounceRoll, bounds::roll);
    v("ballRect", s.balls.ballRect, bounds::place);
    // Shots and guns
    v("shotAlive", s.shots.shotAlive);
    v("volleyBusy", s.shots.volleyBusy);
    v("nextVolley", s.shots.nextVolley, Bounds{0, 2});
    v("volleyLeftX", s.shots.volleyLeftX, bounds::place);
    v("volleyRightX", s.shots.volleyRightX, bounds::place);
    v("volleyY", s.shots.volleyY, bounds::place);
    v("shotRise", s.shots.shotRise, bounds::speed);
    v("shotSpeed", s.shots.shotSpeed, bounds::speed);
    v("shotRect", s.shots.shotRect, bounds::place);
    v("gunActive", s.shots.gunActive);
    v("gunPlusActive", s.shots.gunPlusActive);
    v("gunPending", s.shots.gunPending);
    v("gunPlusPending", s.shots.gunPlusPending);
    v("gunPlusReady", s.shots.gunPlusReady);
    v("gunPlusSpent", s.shots.gunPlusSpent);
    // Bricks
    v("bricks", s.bricks.bricks, bounds::place);
    v("hiddenHit", s.bricks.hiddenHit);
    // Capsules
    v("capsules", s.capsules.capsules);
    v("dropX", s.capsules.dropX, bounds::place);
    v("dropY", s.capsules.dropY, bounds::place);
    v("bonusRoll", s.capsules.bonusRoll, bounds::roll);
    // Effects
    v("megaActive", s.effects.megaActive);
    v("megaTimer", s.effects.megaTimer, bounds::timer);
    v("trailImage", s.effects.trailImage, Bounds{0, 9});
    v("rainActive", s.effects.rainActive);
    v("rainImage", s.effects.rainImage, bounds::animationImage);
    v("rainTimer", s.effects.rainTimer, bounds::timer);
    v("hiddenShown", s.effects.hiddenShown);
    v("hiddenShownTimer", s.effects.hiddenShownTimer, bounds::timer);
    v("windActive", s.effects.windActive);
    v("windTimer", s.effects.windTimer, bounds::timer);
    v("excShown", s.effects.excShown);
    v("excImage", s.effects.excImage, bounds::animationImage);
    v("excTimer", s.effects.excTimer, bounds::timer);
    v("thunderActive", s.effects.thunderActive);
    v("thunderImage", s.effects.thunderImage, bounds::animationImage);
    v("thunderCycles", s.effects.thunderCycles, Bounds{0, 9});
    v("wallDissolve", s.effects.wallDissolve);
    v("wallDissolveTick", s.effects.wallDissolveTick, Bounds{0, 255});
    v("stallStage", s.effects.stallStage, Bounds{0, 3});
    v("seaImage", s.effects.seaImage, Bounds{0, 7});
    v("seaTick", s.effects.seaTick, Bounds{0, 4});
    v("slowTaken", s.effects.slowTaken);
    v("fastTaken", s.effects.fastTaken);
    // Title and end-of-game screens
    v("bestName", s.title.bestName);
    v("bestScore", s.title.bestScore);
    v("played", s.title.played);
    v("tableAngle", s.title.tableAngle, Bounds{-1000000, 1000000});
    v("modelAngle", s.title.modelAngle, Bounds{-1000000, 1000000});
    v("titleFrame", s.title.titleFrame, Bounds{0, 600});
    v("textureIndex", s.title.textureIndex, Bounds{-1, 9});
    v("modelScale", s.title.modelScale, bounds::model);
    v("modelOffset", s.title.modelOffset, bounds::model);
    v("titleCapsuleX", s.title.titleCapsuleX, bounds::place);
    v("titleCapsuleY", s.title.titleCapsuleY, bounds::place);
    v("titleCapsuleDX", s.title.titleCapsuleDX, bounds::speed);
    v("titleCapsuleDY", s.title.titleCapsuleDY, Bounds{-32768, 32767});  // 16 bits, added to a float
    v("titleImage", s.title.titleImage, bounds::animationImage);
    v("titleTick", s.title.titleTick, bounds::animationTick);
    v("cubeVertices", s.title.cubeVertices, bounds::model);
    v("gameOverVertices", s.title.gameOverVertices, bounds::model);
    // Devices
    v("surfaceSet", s.devices.surfaceSet, Bounds{0, 36000});
}

}  // namespace kv

#pragma once
// A player for making recorded runs: it watches the game state and steers the bat under
// the lowest falling ball (or a capsule when no ball is near), aiming a little to each
// side in turn, and clicks the left button at a steady beat (launches, shots, the title
// screen). Keys, and any other events, come from an optional input script.
#include <memory>

#include "platform/scripted_input.h"
#include "state/game.h"

namespace kv::autoplay {

struct BotStyle {
    int clickEvery = 20;      // frames between left clicks; 0: never
    double aimSwing = 30;     // how far from the bat's centre it aims, in pixels
    bool chaseCapsules = true;
};

std::unique_ptr<Input> createBotInput(const Game& game, InputScript script, BotStyle style,
                                      std::function<uint64_t()> presentedFrames);

}  // namespace kv::autoplay

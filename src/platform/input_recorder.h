#pragma once
// Recording of the input a run receives, written as an input script (see
// scripted_input.h) that plays the run again exactly: `seed N` first, then one line per
// change the game saw, stamped with the number of frames presented before it.
//
// The recorder sits between a device and the game. It reads the device once per frame
// for the keyboard and once for the mouse; further reads within the same frame get what
// a script gives there (the same keys, no new motion). That way every read the game
// makes can be reproduced by a script, whose events act at the first read of a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/input.h"

namespace kv {

// `out` receives the script as the run goes (each line is flushed, so a crash keeps
// what came before it); `presentedFrames` tells how many frames have been presented.
// Keys that a script cannot name are not passed on to the game.
std::unique_ptr<Input> createRecordingInput(std::unique_ptr<Input> device, std::ostream& out, uint64_t seed,
                                            std::function<uint64_t()> presentedFrames);

}  // namespace kv

#pragma once
#include "shell/runtime.h"

namespace kv {

inline constexpr const char* registryErrorText = "There is a problem with the registry";
inline constexpr const char* displayErrorText = "Unable to initialize your DirectX";
inline constexpr const char* soundErrorText = "Unable to initialize your DirectSound";
// Printed under the sound message when no sound device could be opened.
inline constexpr const char* noSoundHint = "(no sound device could be opened: kelvarin --no-sound plays without one)";

// The window's load handler: the whole program from start-up to the end. Loads the
// best-players table, then hands over to InitDirectX. Does not return.
[[noreturn]] void loadHandler(Runtime& rt);
// Takes the display, the input devices and the sound device, loads the sounds,
// starts the title music and runs the main cycle.
void InitDirectX(Runtime& rt);
void InitInput(Runtime& rt);

}  // namespace kv

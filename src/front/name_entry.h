#pragma once
// Typing the three-letter name of a new best player on the end-of-game screen.
#include "state/game.h"

namespace kv {

// The prompt and three characters.
inline constexpr size_t fullEntryLength = 21;

// One pass of the name entry. While keysUp is set the keyboard is read and every
// letter key down (A to Z in that order), then the space bar, adds its character to
// entryText, unless three are typed already; Backspace then removes the last typed
// character (never the prompt); the text is cut to three typed characters. After a
// change nothing more is taken until a keyboard read finds every letter, the space
// bar and Backspace up, so holding a key gives one character.
void nameEntryStep(Game& g);

}  // namespace kv

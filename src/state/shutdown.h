#pragma once
#include <string_view>

#include "state/game.h"

namespace kv {

inline constexpr const char* applicationTitle = "Kelvarin";

// The one way the program ends: gives the screen and the mouse back, shows the current
// error text (with "Sorry") when there is one, and ends the program with status 0, or
// 1 when `failure` is set. `cause`, the fault behind a failure, goes to standard error,
// so that no failure ends the program without a word.
[[noreturn]] void FINDUPROGRAMME(Game& g, bool failure = false, std::string_view cause = {});

}  // namespace kv

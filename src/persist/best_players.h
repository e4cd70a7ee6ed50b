#pragma once
// The six best players and their scores, kept in the settings store under
// HKEY_CURRENT_USER\Software\KVR\reg as the text values "name0".."name5" and
// "High0".."High5", with the first-run marker "played". Place 0 is the best. The game
// state holds the values exactly as read (g.s.title.bestName, bestScore, played).
#include <array>
#include <cstdint>
#include <string_view>

#include "persist/registry_store.h"
#include "state/game.h"

namespace kv {

inline constexpr RegistryRoot bestPlayersRoot = RegistryRoot::currentUser;
inline constexpr std::string_view bestPlayersKey = "Software\\KVR\\reg";
inline constexpr std::array<std::string_view, 6> defaultBestNames{"WUX", "VOB", "TUZ", "XAM", "DIX", "KEX"};
inline constexpr std::array<std::string_view, 6> defaultBestScores{"10000", "9000", "8000", "7000", "6000", "5000"};
// What the name entry shows before the three typed letters (18 characters).
inline constexpr std::string_view namePrompt = "Enter Your Name : ";

// Start-up: writes the defaults on the first run (no "played" = "true"), reads the
// table into memory and repairs the stored copy of entries that are too long or whose
// score is not a decimal number; memory keeps what was read until the next reload.
// A store that cannot be parsed is moved aside (registry.reg.bad) and started afresh.
// Throws SettingsError when the store cannot be read, created or written.
void loadBestPlayers(Game& g);

// After a game: finds the place g.s.score.score has won, if any; then prepares the
// name entry, moves the stored entries below the place down one and plays "enter".
// Reloads the table unless place 5 was won. A store failure here goes unnoticed: the
// table in memory stays as it was.
void bestPlayerCheck(Game& g);

// When the name entry ends: stores the three typed letters of entryText ("???" for
// three spaces) and the score at tablePosition, then reloads the table. Store
// failures go unnoticed here too.
void storeWinner(Game& g);

// Copies the twelve stored values into memory.
void reloadBestPlayers(Game& g);

// A stored score as the check compares it: its value when it is a decimal number
// that fits 32 bits, otherwise 0.
std::int32_t scoreValue(std::string_view text);

}  // namespace kv

#pragma once
// The player's comforts, remembered from one run to the next in settings.conf beside the
// best-players table: full desktop or window, the window's size and place, mute, volume
// and mouse speed. The file is plain text, one `key = value` a line; lines starting with
// `#` or `;` are comments. Rewriting it keeps every line it does not own (comments, keys
// of other versions) exactly where it was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_file.h"

namespace kv {

// Mouse speed is kept in thousandths, so that fractions such as 0.3 add up exactly.
inline constexpr int mouseSpeedUnit = 1000;
inline constexpr int slowestMouseSpeed = 250;   // 0.25
inline constexpr int fastestMouseSpeed = 4000;  // 4

struct PlayerSettings {
    bool window = false;  // a window instead of the full desktop, as last left with Alt+Enter
    int windowWidth = 1024;
    int windowHeight = 768;
    std::optional<int> windowX, windowY;  // none: centred on the screen
    bool mute = false;
    int volume = 100;                   // percent of the game's own levels
    int mouseSpeed = mouseSpeedUnit;    // thousandths of a count per count the mouse reports

    bool operator==(const PlayerSettings&) const = default;
};

// A settings file that is not in the form above, or holds a value out of bounds.
class SettingsFormatError : public SettingsError {
public:
    using SettingsError::SettingsError;
};

// Values as the command line and the file write them. Nothing when out of bounds.
std::optional<int> parseMouseSpeed(std::string_view text);  // 0.25 to 4, to the nearest thousandth
std::optional<int> parseVolume(std::string_view text);      // whole number 0 to 100
std::string mouseSpeedText(int thousandths);                // "0.5", "1", "0.333"

// Reads a file's text over the defaults. Throws SettingsFormatError("line N: ...").
PlayerSettings parseSettings(std::string_view text);
// `old` (a readable settings text, possibly empty) with the values of `settings`: lines
// of known keys get the new value, every other line stays; missing keys are added.
std::string updateSettingsText(std::string_view old, const PlayerSettings& settings);

// settingsFolder() / "settings.conf".
std::filesystem::path settingsFilePath();

struct LoadedSettings {
    PlayerSettings settings;
    std::string note;  // one line on what went wrong with the file; empty when all is well
};
// The remembered settings, or the defaults when there is no file. A damaged file is
// moved aside (settings.conf.bad ...) and the defaults are used; nothing here throws.
LoadedSettings loadPlayerSettings();
// Writes `settings` into the file, keeping its other lines. Returns "" or one line on
// why it could not be written; never throws.
std::string savePlayerSettings(const PlayerSettings& settings);

}  // namespace kv

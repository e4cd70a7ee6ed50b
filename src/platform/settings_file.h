#pragma once
// The per-user settings file: where it lives, reading it, and replacing it atomically
// (temporary file in the same folder, flushed to the disk, then renamed over the old
// one), so a crash or a full disk leaves either the old or the new file, never a
// damaged one. The system-specific parts are in settings_file_posix.cpp and
// settings_file_windows.cpp.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kv {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Linux: ${XDG_CONFIG_HOME:-$HOME/.config}/kelvarin (an XDG_CONFIG_HOME that is not an
// absolute path is ignored, as the XDG rules ask).
// Windows: %APPDATA%\kelvarin; an absolute XDG_CONFIG_HOME, when set, is used as on
// Linux, so that tests and scripts can point the program at a folder of their own.
std::filesystem::path settingsFolder();

// Creates the folder (and its parents) when missing. Throws SettingsError when it
// cannot be created or is not a folder.
void ensureFolder(const std::filesystem::path& folder);

// The file's bytes, or nothing when it does not exist. Throws SettingsError when it
// exists but cannot be read.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& path);

// Replaces `path` with `contents` atomically. Throws SettingsError on any failure, in
// which case the old file is untouched.
void replaceFileAtomically(const std::filesystem::path& path, const std::string& contents);

// A path as UTF-8 text, for messages.
std::string displayPath(const std::filesystem::path& path);

}  // namespace kv

#pragma once
// The per-user settings file: where it lives, reading it, and replacing it atomically
// (temporary file in the same folder, flushed to the disk, then renamed over the old
// one), so a crash or a full disk leaves either the old or the new file, never a
// damaged one. The system-specific parts are in settings_file_posix.cpp and
// settings_file_windows.cpp.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kv {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Something stands at the file's place that cannot be a settings file: not a regular
// file (a pipe, a device, a folder), or far larger than any settings file.
class DamagedFileError : public SettingsError {
public:
    using SettingsError::SettingsError;
};

// Linux: ${XDG_CONFIG_HOME:-$HOME/.config}/kelvarin (an XDG_CONFIG_HOME that is not an
// absolute path is ignored, as the XDG rules ask).
// Windows: %APPDATA%\kelvarin; an absolute XDG_CONFIG_HOME, when set, is used as on
// Linux, so that tests and scripts can point the program at a folder of their own.
std::filesystem::path settingsFolder();

// Creates the folder (and its parents) when missing. Throws SettingsError when it
// cannot be created or is not a folder.
void ensureFolder(const std::filesystem::path& folder);

// The file's bytes, or nothing when it does not exist. Throws DamagedFileError when
// what is there is not a regular file of at most `largest` bytes (nothing is read from
// it), SettingsError when it cannot be read.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& path, size_t largest);

// Removes what replaceFileAtomically leaves behind when the program is killed while it
// writes: the temporary files beside `path` named after it.
void removeUnfinishedReplacements(const std::filesystem::path& path);

// Replaces `path` with `contents` atomically. Throws SettingsError on any failure, in
// which case the old file is untouched.
void replaceFileAtomically(const std::filesystem::path& path, const std::string& contents);

// Moves a damaged file aside to `path`.bad (or .bad.2, .bad.3 ... when that name is
// taken), so a fresh one can be started without losing it. Returns the new path.
// Throws SettingsError when the file cannot be moved.
std::filesystem::path setAsideDamagedFile(const std::filesystem::path& path);

// A path as UTF-8 text, for messages.
std::string displayPath(const std::filesystem::path& path);

}  // namespace kv

/*
 * Converts UTF-8 text to and from std::filesystem::path by copying its bytes as char8_t, opens
 * files by UTF-8 name (through the wide API on Windows), and finds the program's folder through
 * SDL.
 */
#include "platform/paths.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace kv {

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
#ifdef _WIN32
    // The mode is plain ASCII, so widening it one char at a time keeps every letter.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(pathFromUtf8(utf8Path).c_str(), wideMode.c_str());
#else
    return std::fopen(utf8Path.c_str(), mode);
#endif
}

std::filesystem::path programFolder() {
    // SDL asks the system (/proc/self/exe on Linux, GetModuleFileNameW on Windows).
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    if (!base) return ".";
    // SDL's base path ends in a separator, so parent_path only drops that: "/opt/game/" becomes
    // "/opt/game".
    return pathFromUtf8(base.get()).parent_path();
}

}  // namespace kv

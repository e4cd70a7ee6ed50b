#include "platform/settings_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/paths.h"

namespace kv {

std::string displayPath(const std::filesystem::path& path) {
    return utf8FromPath(path);
}

void ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw SettingsError("cannot create folder " + displayPath(folder) + (ec ? ": " + ec.message() : ""));
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return std::nullopt;
        throw SettingsError("cannot read " + displayPath(path) + ": " + std::strerror(errno));
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw SettingsError("cannot read " + displayPath(path));
    return bytes.str();
}

}  // namespace kv

/*
 * Holds the settings-file parts that are the same on every system: paths as text for messages,
 * folder creation, and moving a damaged file aside under the first free .bad name.
 */
#include "platform/settings_file.h"

#include <system_error>

#include "platform/paths.h"

namespace kv {

std::string displayPath(const std::filesystem::path& path) {
    return utf8FromPath(path);
}

void ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder is checked after creation as well, so a call that reports no error still fails
    // when no folder stands there.
    if (ec || !std::filesystem::is_directory(folder))
        throw SettingsError("cannot create folder " + displayPath(folder) + (ec ? ": " + ec.message() : ""));
}

std::filesystem::path setAsideDamagedFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Names run x.bad, x.bad.2, x.bad.3 and so on; with x.bad and x.bad.2 taken, the file goes to
    // x.bad.3.
    for (int n = 1; n <= 1000; ++n) {
        // Built by appending: GCC 12 at -O3 misreads the chained temporaries as overlapping.
        fs::path target = path;
        target += ".bad";
        if (n > 1) {
            target += ".";
            target += std::to_string(n);
        }
        // symlink_status counts a dangling link at the name as taken, so rename never replaces it.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(path, target, ec);
        if (ec) throw SettingsError("cannot move " + displayPath(path) + " aside: " + ec.message());
        return target;
    }
    throw SettingsError("cannot move " + displayPath(path) + " aside: too many damaged copies kept");
}

}  // namespace kv

#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kv {
namespace {

std::string why() {
    return std::strerror(errno);
}

void writeAll(int fd, const std::string& data, const std::string& path) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SettingsError("cannot write " + path + ": " + why());
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

std::string settingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) throw SettingsError("neither XDG_CONFIG_HOME nor HOME is set");
        base = std::string(home) + "/.config";
    }
    return base + "/kelvarin";
}

void ensureFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw SettingsError("cannot create folder " + folder + (ec ? ": " + ec.message() : ""));
}

std::optional<std::string> readFileIfPresent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return std::nullopt;
        throw SettingsError("cannot read " + path + ": " + why());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw SettingsError("cannot read " + path);
    return bytes.str();
}

void replaceFileAtomically(const std::string& path, const std::string& contents) {
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw SettingsError("cannot write in " + folder + ": " + why());
    bool closed = false;
    try {
        writeAll(fd, contents, temp);
        if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) throw SettingsError("cannot write " + temp + ": " + why());
        closed = true;
        if (::close(fd) != 0) throw SettingsError("cannot write " + temp + ": " + why());
    } catch (...) {
        if (!closed) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = why();
        ::unlink(temp.c_str());
        throw SettingsError("cannot replace " + path + ": " + reason);
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string setAsideDamagedFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n <= 1000; ++n) {
        // Built by appending: GCC 12 at -O3 misreads the chained temporaries as overlapping.
        std::string target = path;
        target += ".bad";
        if (n > 1) {
            target += '.';
            target += std::to_string(n);
        }
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(path, target, ec);
        if (ec) throw SettingsError("cannot move " + path + " aside: " + ec.message());
        return target;
    }
    throw SettingsError("cannot move " + path + " aside: too many damaged copies kept");
}

}  // namespace kv

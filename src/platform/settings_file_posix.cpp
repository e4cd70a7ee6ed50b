// The settings folder and atomic replacement on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/settings_file.h"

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

std::filesystem::path settingsFolder() {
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

void replaceFileAtomically(const std::filesystem::path& target, const std::string& contents) {
    const std::string path = target.string();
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

}  // namespace kv

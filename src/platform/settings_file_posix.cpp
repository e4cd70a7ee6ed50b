// The settings folder and atomic replacement on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/settings_file.h"

namespace kv {
namespace {

// Text for the current errno. Each call site calls this right after the failing call, before
// anything else can change errno.
std::string why() {
    return std::strerror(errno);
}

// Writes every byte of data, since write may take fewer bytes than asked for. path only names the
// file in the error message.
void writeAll(int fd, const std::string& data, const std::string& path) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A write cut short by a signal before anything was written is simply tried again.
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
    // Only an absolute XDG_CONFIG_HOME counts. An empty or relative one falls through to HOME:
    // XDG_CONFIG_HOME=cfg with HOME=/home/a gives /home/a/.config/kelvarin.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) throw SettingsError("neither XDG_CONFIG_HOME nor HOME is set");
        base = std::string(home) + "/.config";
    }
    return base + "/kelvarin";
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path& file, size_t largest) {
    const std::string path = file.string();
    // Opened without waiting, so that a pipe standing in the file's place is found out
    // instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw SettingsError("cannot read " + path + ": " + why());
    }
    // Closes the descriptor on every way out below, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw SettingsError("cannot read " + path + ": " + why());
    if (!S_ISREG(info.st_mode)) throw DamagedFileError(path + " is not a regular file");
    auto tooLarge = [&] {
        return DamagedFileError(path + " is larger than " + std::to_string(largest) + " bytes");
    };
    // The size check comes before any read, so a huge file costs nothing: with largest 65536, a
    // file of 65537 bytes throws at once.
    if (static_cast<uintmax_t>(info.st_size) > largest) throw tooLarge();
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SettingsError("cannot read " + path + ": " + why());
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > largest) throw tooLarge();  // it grew while being read
    }
    return bytes;
}

void removeUnfinishedReplacements(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    // Only names of exactly the prefix plus six characters match, such as s.ini.tmp-a1B2c3 for
    // s.ini, the shape mkstemp gives below.
    const std::string prefix = target.filename().string() + ".tmp-";
    constexpr size_t suffixLength = 6;  // the XXXXXX of mkstemp
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + suffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        // symlink_status keeps a link with such a name from being followed, and only regular files
        // are removed.
        if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
        fs::remove(entry.path(), ec);  // one that cannot go is left: it is harmless
    }
}

void replaceFileAtomically(const std::filesystem::path& target, const std::string& contents) {
    const std::string path = target.string();
    const std::string folder = target.parent_path().string();
    std::string temp = path + ".tmp-XXXXXX";
    // mkstemp creates and opens a new file, replacing the six X's in temp in place. The file sits
    // in the target's folder, so the rename stays within one filesystem.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw SettingsError("cannot write in " + folder + ": " + why());
    bool closed = false;
    try {
        writeAll(fd, contents, temp);
        if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) throw SettingsError("cannot write " + temp + ": " + why());
        // Marked before close is called, because close is not retried after it fails; the catch
        // must not close the descriptor a second time.
        closed = true;
        if (::close(fd) != 0) throw SettingsError("cannot write " + temp + ": " + why());
    } catch (...) {
        if (!closed) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // rename puts the new file in the old one's place in one step. errno is saved before unlink
    // can change it.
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

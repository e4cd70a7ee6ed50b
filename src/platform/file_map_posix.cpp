#include "platform/file_map.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace kv {
namespace {

std::string failure(const std::filesystem::path& path, const char* what) {
    return "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::shared_ptr<const FileMap> FileMap::open(const std::filesystem::path& path, uint64_t size) {
    if (size == 0) return std::shared_ptr<const FileMap>(new FileMap(nullptr, 0));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileMapError(failure(path, "open"));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string why = failure(path, "read");
        ::close(fd);
        throw FileMapError(why);
    }
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) < size) {
        ::close(fd);
        throw FileMapError("cannot map " + path.string() + ": it is not a file of at least " + std::to_string(size) +
                           " bytes");
    }
    void* at = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    const std::string why = at == MAP_FAILED ? failure(path, "map") : std::string();
    ::close(fd);  // the mapping keeps the file
    if (at == MAP_FAILED) throw FileMapError(why);
    // Small pages only: the system could otherwise map a whole 2 MB piece of the file for
    // one touched byte (the stream reads a little at a time).
#ifdef MADV_NOHUGEPAGE
    ::madvise(at, static_cast<size_t>(size), MADV_NOHUGEPAGE);
#endif
    return std::shared_ptr<const FileMap>(new FileMap(static_cast<const uint8_t*>(at), static_cast<size_t>(size)));
}

void FileMap::releaseResidentPages() const {
    // Unwritten pages of a private file mapping come back from the file when touched.
    if (data_) ::madvise(const_cast<uint8_t*>(data_), size_, MADV_DONTNEED);
}

void FileMap::releasePages(std::span<const uint8_t> part) const {
    if (!data_ || part.empty()) return;
    const size_t first = static_cast<size_t>(part.data() - data_) / kSystemBlock * kSystemBlock;
    const size_t end = std::min(size_, (static_cast<size_t>(part.data() - data_) + part.size() + kSystemBlock - 1) /
                                           kSystemBlock * kSystemBlock);
    ::madvise(const_cast<uint8_t*>(data_) + first, end - first, MADV_DONTNEED);
}

FileMap::~FileMap() {
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace kv

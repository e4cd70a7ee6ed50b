/*
 * Maps a file's first bytes on Windows. The file is opened and its length checked, a read-only
 * mapping object is made over it, and a view of the first `size` bytes is mapped. Each handle is
 * closed as soon as the next object holds it, so the FileMap owns only the view, which the
 * destructor unmaps. Releasing pages does nothing here.
 */
#include "platform/file_map.h"

#include <windows.h>

#include <string>

#include "platform/paths.h"

namespace kv {
namespace {

std::string failure(const std::filesystem::path& path, const char* what) {
    const DWORD code = GetLastError();  // before anything else can change it
    return "cannot " + std::string(what) + " " + utf8FromPath(path) + " (Windows error " + std::to_string(code) + ")";
}

}  // namespace

std::shared_ptr<const FileMap> FileMap::open(const std::filesystem::path& path, uint64_t size) {
    // With size zero no file is opened, so a missing file goes unreported and bytes() is an empty
    // span over null.
    if (size == 0) return std::shared_ptr<const FileMap>(new FileMap(nullptr, 0));
    // While this handle is open, other openers may only read the file.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw FileMapError(failure(path, "open"));
    LARGE_INTEGER length{};
    // A file shorter than `size` is refused before anything is mapped.
    if (!GetFileSizeEx(file, &length) || static_cast<uint64_t>(length.QuadPart) < size) {
        CloseHandle(file);
        throw FileMapError("cannot map " + utf8FromPath(path) + ": it is not a file of at least " + std::to_string(size) +
                           " bytes");
    }
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    // The message is built before CloseHandle, which could replace the error code failure() reads.
    const std::string mappingWhy = mapping ? std::string() : failure(path, "map");
    CloseHandle(file);  // the mapping keeps the file
    if (!mapping) throw FileMapError(mappingWhy);
    // Only the first `size` bytes are viewed, even though the mapping object spans the whole file.
    void* at = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(size));
    const std::string viewWhy = at ? std::string() : failure(path, "map");
    CloseHandle(mapping);  // the view keeps the mapping
    if (!at) throw FileMapError(viewWhy);
    return std::shared_ptr<const FileMap>(new FileMap(static_cast<const uint8_t*>(at), static_cast<size_t>(size)));
}

void FileMap::releaseResidentPages() const {
    // Windows trims a process's working set on its own when memory is short.
}

// Does nothing on Windows, like releaseResidentPages.
void FileMap::releasePages(std::span<const uint8_t>) const {}

FileMap::~FileMap() {
    if (data_) UnmapViewOfFile(data_);
}

}  // namespace kv

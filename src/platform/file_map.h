#pragma once
// The first bytes of a file, read-only, for as long as anyone holds them. Mapped into
// memory where the system allows it: pages are read from the file when first touched
// (music that is never played is never read) and belong to the system's file cache,
// which can drop and re-read them, rather than to the program's own memory.
//
// The file must not shrink while mapped (an installed pack never does).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

namespace kv {

class FileMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileMap {
public:
    // Maps the first `size` bytes of `path`; throws FileMapError when the file cannot be
    // opened or is shorter than `size`.
    static std::shared_ptr<const FileMap> open(const std::filesystem::path& path, uint64_t size);
    ~FileMap();
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    std::span<const uint8_t> bytes() const { return {data_, size_}; }
    // Tells the system that the pages read so far are not needed for now: they leave the
    // program's memory and are read again (from the file cache) if touched. Only a hint;
    // the bytes stay the same.
    void releaseResidentPages() const;
    // The same for what was read along with `part`, which lies within bytes(). Touching
    // one page can bring a whole block of the file into the program's memory (Linux maps
    // the file cache's large folios whole, up to 2 MB, aligned in the file), so every
    // such block that `part` reaches is released; reading on re-maps what it needs.
    void releasePages(std::span<const uint8_t> part) const;
    static constexpr size_t kSystemBlock = size_t{2} << 20;

private:
    FileMap(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    const uint8_t* data_;
    size_t size_;
};

}  // namespace kv

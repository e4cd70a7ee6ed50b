#pragma once
// Read-only access to the resource pack: the file is mapped into memory (its pages are
// read as they are first used) and entries are found by kind and name, without regard
// to ASCII case.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/pack_format.h"
#include "platform/kept_bytes.h"

namespace kv {

class FileMap;

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ResourceEntry {
    pack::Kind kind;
    std::string name;  // as spelt in the pack
    uint32_t offset;
    uint32_t size;
};

class ResourceStore {
public:
    // Reads and checks the pack at `path`. Throws ResourceError when the file cannot be
    // read or is not a well-formed pack (bad magic, truncated table, an entry reaching
    // past the end of the file, an unknown kind, an empty or duplicate name).
    static ResourceStore open(const std::string& path);
    // The same checks on bytes already in memory; `origin` names them in error messages.
    static ResourceStore fromBytes(std::vector<uint8_t> bytes, const std::string& origin);

    std::optional<std::span<const uint8_t>> find(pack::Kind kind, std::string_view name) const;
    // Like find, but throws ResourceError naming the missing entry.
    std::span<const uint8_t> require(pack::Kind kind, std::string_view name) const;

    size_t size() const { return entries_.size(); }
    // Entries in pack order.
    const std::vector<ResourceEntry>& entries() const { return entries_; }
    std::span<const uint8_t> bytes(const ResourceEntry& entry) const;
    // Holding this keeps every span this store gave out valid, even past the store itself;
    // when the pack is mapped, what a reader has done with leaves the program's memory.
    KeptBytes sharedBytes() const;
    // Once what is needed at start-up has been decoded: the pack's pages leave the
    // program's memory until something reads them again (the music as it streams).
    void releaseResidentPages() const;

private:
    ResourceStore() = default;
    static std::string key(pack::Kind kind, std::string_view name);
    // The checks of fromBytes on `bytes`, which `holder` keeps alive.
    static ResourceStore fromShared(std::shared_ptr<const void> holder, std::span<const uint8_t> bytes,
                                    const std::string& origin);

    std::shared_ptr<const void> holder_;
    std::shared_ptr<const FileMap> map_;  // the same as holder_ when the pack is mapped
    std::span<const uint8_t> data_;
    std::vector<ResourceEntry> entries_;
    std::unordered_map<std::string, size_t> index_;  // key() -> position in entries_
    std::string origin_;
};

}  // namespace kv

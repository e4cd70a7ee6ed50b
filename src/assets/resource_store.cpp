/*
 * Opens and checks a resource pack, then finds its entries by kind and name without regard to
 * ASCII case. open reads the start of the file and asks reachOfEntries how far the entries reach,
 * reading more until the whole table fits. A pack whose entries fit in what was read is kept in
 * memory through fromBytes; a longer one is mapped with FileMap. Both paths end in fromShared,
 * which parses the table with TableReader, checks each entry and fills entries_ and index_.
 * holder_ keeps the bytes behind every span handed out alive, and sharedBytes and
 * releaseResidentPages act only when a map is held.
 */
#include "assets/resource_store.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/file_map.h"
#include "platform/paths.h"

namespace kv {
namespace {

// Reads little-endian numbers from the pack table, failing cleanly at the file's end.
class TableReader {
public:
    TableReader(std::span<const uint8_t> data, const std::string& origin) : data_(data), origin_(origin) {}

    uint8_t u8(const char* what) {
        need(1, what);
        return data_[pos_++];
    }
    uint32_t u32(const char* what) {
        need(4, what);
        uint32_t v = 0;
        // Little-endian: the bytes 01 02 03 04 give 0x04030201.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + static_cast<size_t>(i)]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::string text(size_t n, const char* what) {
        need(n, what);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    size_t position() const { return pos_; }

private:
    void need(size_t n, const char* what) const {
        // Written as a subtraction so that a large n cannot make pos_ + n wrap; pos_ never passes
        // the end because every advance is preceded by this check.
        if (data_.size() - pos_ < n)
            throw ResourceError("resource pack " + origin_ + " is truncated: no room for " + what + " at byte " +
                                std::to_string(pos_));
    }

    std::span<const uint8_t> data_;
    // Held by reference, so a reader must not outlive the string it was given.
    const std::string& origin_;
    size_t pos_ = 0;
};

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool knownKind(uint8_t k) {
    return k == static_cast<uint8_t>(pack::Kind::Bitmap) || k == static_cast<uint8_t>(pack::Kind::Wave) ||
           k == static_cast<uint8_t>(pack::Kind::Font);
}

}  // namespace

// The kind byte leads and the name is lowercased, so bitmaps named "Ball" and "BALL" share a key
// while a wave named "ball" gets a different one.
std::string ResourceStore::key(pack::Kind kind, std::string_view name) {
    std::string k;
    k.reserve(name.size() + 1);
    k.push_back(static_cast<char>(kind));
    for (char c : name) k.push_back(lowerAscii(c));
    return k;
}

namespace {

// How far into the file the pack's entries reach, read from the start of the file
// `head`: nothing when the table itself runs past `head`. Damage in the table is left
// to fromBytes to name.
std::optional<uint64_t> reachOfEntries(const std::vector<uint8_t>& head, const std::string& origin) {
    try {
        TableReader reader(head, origin);
        // A bad magic reports a reach of 0, so open treats the head as complete and fromBytes
        // names the bad magic.
        if (reader.text(pack::magic.size(), "the magic") != pack::magic) return 0;
        const uint32_t count = reader.u32("the entry count");
        uint64_t reach = 0;
        for (uint32_t i = 0; i < count; ++i) {
            reader.u8("an entry kind");
            const uint8_t nameLength = reader.u8("an entry name length");
            reader.text(nameLength, "an entry name");
            const uint32_t offset = reader.u32("an entry offset");
            const uint32_t size = reader.u32("an entry size");
            // Summed in 64 bits so that offset + size cannot wrap past 32 bits.
            reach = std::max<uint64_t>(reach, uint64_t{offset} + size);
        }
        // Never less than the end of the table, so a pack whose entries are all empty still counts
        // its table as reached.
        return std::max<uint64_t>(reach, reader.position());
    } catch (const ResourceError&) {
        // Any truncation, whatever its place, means only that more of the file must be read.
        return std::nullopt;
    }
}

std::vector<uint8_t> readStart(std::ifstream& in, uint64_t bytes, const std::string& path) {
    std::vector<uint8_t> out(static_cast<size_t>(bytes));
    // Clears the flags left by an earlier pass, then rereads from the start, because each pass
    // returns the whole head again.
    in.clear();
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes));
    if (!in) throw ResourceError("cannot read resource pack " + path);
    return out;
}

}  // namespace

ResourceStore ResourceStore::open(const std::string& path) {
    // Opened at the end, so tellg gives the file size.
    std::ifstream in(pathFromUtf8(path), std::ios::binary | std::ios::ate);
    if (!in) throw ResourceError("cannot open resource pack " + path);
    const std::streamoff end = in.tellg();
    if (end < 0) throw ResourceError("cannot read resource pack " + path);
    const auto fileSize = static_cast<uint64_t>(end);
    // The table first, then only the bytes its entries reach: whatever follows them (a
    // damaged or appended tail) is never read into memory.
    uint64_t want = std::min<uint64_t>(fileSize, 64 * 1024);
    for (;;) {
        std::vector<uint8_t> head = readStart(in, want, path);
        const std::optional<uint64_t> reach = reachOfEntries(head, path);
        // The table ran past the bytes read: quadruple the amount, for example 64 KiB, then 256
        // KiB, then 1 MiB, never beyond the file size.
        if (!reach && want < fileSize) {
            want = std::min<uint64_t>(fileSize, want * 4);
            continue;
        }
        // Reached with no reach only when the whole file was read and the table is still cut
        // short; fromBytes then names that damage.
        if (!reach || *reach <= want) return fromBytes(std::move(head), path);
        if (*reach > fileSize)
            throw ResourceError("resource pack " + path + ": an entry reaches past the end of the file (" +
                                std::to_string(*reach) + " > " + std::to_string(fileSize) + ")");
        // Mapped rather than read: the music is streamed from it as it plays, and what
        // has been decoded at start-up need not stay in the program's own memory.
        try {
            // Only the first *reach bytes are mapped.
            std::shared_ptr<const FileMap> map = FileMap::open(pathFromUtf8(path), *reach);
            ResourceStore store = fromShared(map, map->bytes(), path);
            // Set after fromShared, which has already made holder_ the same map.
            store.map_ = std::move(map);
            return store;
        } catch (const FileMapError& e) {
            // Callers see only ResourceError, whichever path failed.
            throw ResourceError(std::string("resource pack: ") + e.what());
        }
    }
}

ResourceStore ResourceStore::fromBytes(std::vector<uint8_t> bytes, const std::string& origin) {
    // The vector sits behind a shared_ptr to const and is never resized, so the span taken on the
    // next line stays valid as long as the holder lives.
    auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    const std::span<const uint8_t> view(*owned);
    return fromShared(std::move(owned), view, origin);
}

ResourceStore ResourceStore::fromShared(std::shared_ptr<const void> holder, std::span<const uint8_t> bytes,
                                        const std::string& origin) {
    ResourceStore store;
    store.holder_ = std::move(holder);
    store.data_ = bytes;
    store.origin_ = origin;
    TableReader reader(store.data_, origin);

    if (reader.text(pack::magic.size(), "the magic") != pack::magic)
        throw ResourceError("resource pack " + origin + " has a bad magic (not a pack file)");
    const uint32_t count = reader.u32("the entry count");
    // Each entry takes at least 11 table bytes: reject absurd counts before reserving.
    if (count > (store.data_.size() - reader.position()) / 11)
        throw ResourceError("resource pack " + origin + " is truncated: " + std::to_string(count) +
                            " entries cannot fit in " + std::to_string(store.data_.size()) + " bytes");
    // With 100 bytes after the count, at most 9 entries can pass the check above.
    store.entries_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t kind = reader.u8("an entry kind");
        const uint8_t nameLength = reader.u8("an entry name length");
        std::string name = reader.text(nameLength, "an entry name");
        const uint32_t offset = reader.u32("an entry offset");
        const uint32_t size = reader.u32("an entry size");
        // Built before the checks so that every error names both the entry's position and its
        // name.
        const std::string which = "entry " + std::to_string(i) + " ('" + name + "')";
        if (!knownKind(kind))
            throw ResourceError("resource pack " + origin + ": " + which + " has unknown kind " + std::to_string(kind));
        if (name.empty()) throw ResourceError("resource pack " + origin + ": " + which + " has an empty name");
        // Summed in 64 bits; checked against the bytes held, which in the mapped case are only the
        // reached bytes.
        if (static_cast<uint64_t>(offset) + size > store.data_.size())
            throw ResourceError("resource pack " + origin + ": " + which + " reaches past the end of the file (" +
                                std::to_string(offset) + " + " + std::to_string(size) + " > " +
                                std::to_string(store.data_.size()) + ")");
        store.entries_.push_back({static_cast<pack::Kind>(kind), std::move(name), offset, size});
    }
    // Data blocks must lie after the table, never inside it.
    const size_t tableEnd = reader.position();
    for (size_t i = 0; i < store.entries_.size(); ++i) {
        const ResourceEntry& e = store.entries_[i];
        // An empty entry is never read, so its offset may lie anywhere up to the end.
        if (e.size > 0 && e.offset < tableEnd)
            throw ResourceError("resource pack " + origin + ": entry '" + e.name + "' points into the table");
        // The key ignores case, so a second entry spelt "BALL" beside "Ball" of the same kind is
        // rejected here.
        if (!store.index_.emplace(key(e.kind, e.name), i).second)
            throw ResourceError("resource pack " + origin + " holds two entries named '" + e.name + "'");
    }
    return store;
}

std::optional<std::span<const uint8_t>> ResourceStore::find(pack::Kind kind, std::string_view name) const {
    // key lowercases the query as well, so any spelling finds the entry.
    auto it = index_.find(key(kind, name));
    if (it == index_.end()) return std::nullopt;
    return bytes(entries_[it->second]);
}

std::span<const uint8_t> ResourceStore::require(pack::Kind kind, std::string_view name) const {
    if (auto found = find(kind, name)) return *found;
    throw ResourceError("resource pack " + origin_ + " has no entry '" + std::string(name) + "'");
}

KeptBytes ResourceStore::sharedBytes() const {
    KeptBytes kept{holder_, {}};
    // The lambda captures map_ by value, so whoever holds the KeptBytes also keeps the mapping
    // alive.
    if (map_) kept.doneWith = [map = map_](std::span<const uint8_t> part) { map->releasePages(part); };
    return kept;
}

void ResourceStore::releaseResidentPages() const {
    // Does nothing for a pack held in memory.
    if (map_) map_->releaseResidentPages();
}

std::span<const uint8_t> ResourceStore::bytes(const ResourceEntry& entry) const {
    // Bounds are checked only while loading, so entry must be one of this store's entries.
    return data_.subspan(entry.offset, entry.size);
}

}  // namespace kv

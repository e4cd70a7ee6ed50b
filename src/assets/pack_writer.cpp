#include "assets/pack_writer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace kv {
namespace {

// Fills a buffer sized in advance (this also keeps GCC's overflow checker calm,
// which misreads range inserts into a growing vector).
class Filler {
public:
    explicit Filler(size_t size) : out_(size) {}
    void u8(uint64_t v) { out_[at_++] = static_cast<uint8_t>(v & 0xFF); }
    void u32(uint64_t v) {
        for (int i = 0; i < 4; ++i) u8(v >> (8 * i));
    }
    void bytes(const void* data, size_t n) {
        if (n == 0) return;
        std::memcpy(out_.data() + at_, data, n);
        at_ += n;
    }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
    size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> buildPack(const std::vector<PackItem>& items) {
    // The table comes first, so its size gives the offset of the first data block.
    uint64_t tableEnd = pack::magic.size() + 4;
    uint64_t dataSize = 0;
    for (const PackItem& item : items) {
        if (item.name.empty() || item.name.size() > 255)
            throw std::invalid_argument("pack entry name must be 1 to 255 bytes: '" + item.name + "'");
        tableEnd += 1 + 1 + item.name.size() + 4 + 4;
        dataSize += item.bytes.size();
    }
    if (tableEnd + dataSize > std::numeric_limits<uint32_t>::max())
        throw std::invalid_argument("pack is larger than 4 GiB");

    Filler out(static_cast<size_t>(tableEnd + dataSize));
    out.bytes(pack::magic.data(), pack::magic.size());
    out.u32(items.size());
    uint64_t offset = tableEnd;
    for (const PackItem& item : items) {
        out.u8(static_cast<uint8_t>(item.kind));
        out.u8(item.name.size());
        out.bytes(item.name.data(), item.name.size());
        out.u32(offset);
        out.u32(item.bytes.size());
        offset += item.bytes.size();
    }
    for (const PackItem& item : items) out.bytes(item.bytes.data(), item.bytes.size());
    return out.take();
}

}  // namespace kv

/*
 * Appends values to a growing vector lowest byte first; u16, u32 and i32 all build on u8, which
 * keeps only the low 8 bits.
 */
#pragma once
// Little-endian byte buffer used to lay out BMP and RIFF files.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kv::gen {

class ByteWriter {
public:
    void u8(uint32_t v) { data_.push_back(static_cast<uint8_t>(v & 0xFF)); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint64_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<uint32_t>(v >> (8 * i)));
    }
    // Negative values go out as two's complement, e.g. -1 as FF FF FF FF.
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void text(std::string_view s) { data_.insert(data_.end(), s.begin(), s.end()); }
    void bytes(std::span<const uint8_t> b) { data_.insert(data_.end(), b.begin(), b.end()); }
    size_t size() const { return data_.size(); }
    // Moves the buffer out, leaving the writer in a moved-from state.
    std::vector<uint8_t> take() { return std::move(data_); }

private:
    std::vector<uint8_t> data_;
};

}  // namespace kv::gen

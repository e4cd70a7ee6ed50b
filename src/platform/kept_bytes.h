#pragma once
// Bytes that stay valid and unchanged while `owner` is held, read in place by whoever
// gets them (music streamed from the resource pack). When the bytes are a mapped file,
// `doneWith` hands the pages of a part that has been read back to the system: they
// leave the program's memory and come back from the file cache, unchanged, if read
// again. Without it, a long game would in the end hold every page of music it played.
#include <functional>
#include <memory>
#include <span>

namespace kv {

struct KeptBytes {
    std::shared_ptr<const void> owner;
    // A part of the bytes that the reader has finished with for now; may be empty.
    std::function<void(std::span<const uint8_t>)> doneWith;

    void finished(std::span<const uint8_t> part) const {
        if (doneWith && !part.empty()) doneWith(part);
    }
};

}  // namespace kv

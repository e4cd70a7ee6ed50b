#pragma once
// The trace: one line per sound operation and per screen change, each with the
// number of frames presented so far. Off unless a file is given.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

class Trace {
public:
    Trace() = default;
    // Opens `path` for writing; throws std::runtime_error naming the path on failure.
    void open(const std::string& path);
    void setFrameClock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }
    bool enabled() const { return static_cast<bool>(out_); }
    // Writes "FRAME WHAT" as one line.
    void line(std::string_view what);
    void flush();

private:
    struct FileCloser {
        void operator()(std::FILE* f) const;
    };
    std::unique_ptr<std::FILE, FileCloser> out_;
    std::function<uint64_t()> clock_;
};

}  // namespace kv

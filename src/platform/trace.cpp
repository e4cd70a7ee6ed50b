#include "platform/trace.h"

#include <stdexcept>

#include "platform/paths.h"

namespace kv {

void Trace::FileCloser::operator()(std::FILE* f) const {
    std::fclose(f);
}

void Trace::open(const std::string& path) {
    // Binary: the same bytes on every system (no CR before each line break on Windows).
    out_.reset(openFile(path, "wb"));
    if (!out_) throw std::runtime_error("cannot write trace file " + path);
}

void Trace::line(std::string_view what) {
    if (!out_) return;
    const unsigned long long frame = clock_ ? clock_() : 0;
    std::fprintf(out_.get(), "%llu %.*s\n", frame, static_cast<int>(what.size()), what.data());
}

void Trace::flush() {
    if (out_) std::fflush(out_.get());
}

}  // namespace kv

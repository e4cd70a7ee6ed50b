#pragma once
// The one MP3 decoder set-up that whole decoding and streaming share (platform-internal),
// so that both give the same samples.
#include <mpg123.h>

#include <memory>
#include <string>

namespace kv {

struct Mpg123Deleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Mpg123Handle = std::unique_ptr<mpg123_handle, Mpg123Deleter>;

// A decoder for 16-bit output at the stream's own rate and channels, trimming the encoder
// delay and padding an Info tag announces. Throws SoundError.
Mpg123Handle openMp3Decoder();

[[noreturn]] void failMp3(const std::string& what);
void checkMpg123(mpg123_handle* handle, int result, const char* what);

}  // namespace kv

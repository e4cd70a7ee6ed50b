#include "platform/mp3_stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/mpg123_decoder.h"
#include "platform/sound.h"

namespace kv {
namespace {

// Compressed bytes handed to the decoder at a time: a few frames' worth.
constexpr size_t kFeedBytes = 16 * 1024;

}  // namespace

struct Mp3Stream::Decoder {
    Mpg123Handle handle;
};

Mp3Stream::Mp3Stream(std::span<const uint8_t> stream, KeptBytes kept) : kept_(std::move(kept)), stream_(stream) {
    open();
}

Mp3Stream::Mp3Stream(std::span<const uint8_t> stream) {
    auto copy = std::make_shared<const std::vector<uint8_t>>(stream.begin(), stream.end());
    stream_ = std::span<const uint8_t>(*copy);
    kept_.owner = std::move(copy);
    open();
}

Mp3Stream::~Mp3Stream() = default;
Mp3Stream::Mp3Stream(Mp3Stream&&) noexcept = default;
Mp3Stream& Mp3Stream::operator=(Mp3Stream&&) noexcept = default;

// A fresh decoder from the first byte: rewinding this way gives exactly the samples of
// the first pass, delay trimming included.
void Mp3Stream::open() {
    decoder_ = std::make_unique<Decoder>(Decoder{openMp3Decoder()});
    mpg123_handle* h = decoder_->handle.get();
    checkMpg123(h, mpg123_open_feed(h), "opening the stream");
    fed_ = 0;
    ended_ = false;
    long rate = 0;
    int channels = 0, encoding = 0;
    for (;;) {
        const int result = mpg123_getformat(h, &rate, &channels, &encoding);
        if (result == MPG123_OK) break;
        if (result != MPG123_NEED_MORE || fed_ == stream_.size())
            failMp3("no MPEG audio frame found in " + std::to_string(stream_.size()) + " bytes");
        feed();
    }
    if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0)
        failMp3("the decoder chose an unusable output format");
    if (sampleRate_ != 0 && (rate != sampleRate_ || channels != channels_))
        failMp3("the stream changes its sample rate or channel count");
    sampleRate_ = static_cast<int>(rate);
    channels_ = channels;
    const off_t length = mpg123_length(h);
    announcedFrames_ = length > 0 ? static_cast<int64_t>(length) : -1;
}

// Hands the decoder the next piece of the stream. It copies what it is fed, so the piece
// is then done with.
void Mp3Stream::feed() {
    const std::span<const uint8_t> piece = stream_.subspan(fed_, std::min(kFeedBytes, stream_.size() - fed_));
    checkMpg123(decoder_->handle.get(), mpg123_feed(decoder_->handle.get(), piece.data(), piece.size()),
                "reading the stream");
    fed_ += piece.size();
    kept_.finished(piece);
}

void Mp3Stream::rewind() {
    open();
}

size_t Mp3Stream::read(int16_t* out, size_t frames) {
    mpg123_handle* h = decoder_->handle.get();
    const size_t frameBytes = static_cast<size_t>(channels_) * sizeof(int16_t);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const size_t wanted = frames * frameBytes;
    size_t filled = 0;
    while (filled < wanted && !ended_) {
        size_t done = 0;
        const int result = mpg123_read(h, bytes + filled, wanted - filled, &done);
        filled += done;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            checkMpg123(h, mpg123_getformat(h, &rate, &channels, &encoding), "reading the output format");
            if (rate != sampleRate_ || channels != channels_ || encoding != MPG123_ENC_SIGNED_16)
                failMp3("the stream changes its sample rate or channel count");
            continue;
        }
        if (result == MPG123_NEED_MORE) {
            if (fed_ == stream_.size()) {
                ended_ = true;  // everything fed and decoded: the end of the stream
                break;
            }
            feed();
            continue;
        }
        if (result == MPG123_DONE) {
            ended_ = true;
            break;
        }
        if (result != MPG123_OK) failMp3(std::string("decoding failed: ") + mpg123_strerror(h));
    }
    // A partial frame can only be left at the very end of a damaged stream.
    return filled / frameBytes;
}

}  // namespace kv

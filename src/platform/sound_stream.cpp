#include "platform/sound_stream.h"

#include <chrono>
#include <climits>
#include <utility>

#include "platform/sound.h"

namespace kv {
namespace {

// How often the pump's thread looks at its sources: a buffer lasts at least 4096 frames
// (85 ms at 48 kHz), so four of them never run dry at this pace.
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

void checkAlStream(const char* what) {
    if (alGetError() != AL_NO_ERROR) throw SoundError(std::string("OpenAL: ") + what);
}

}  // namespace

StreamedSource::StreamedSource(ALuint source, Mp3Stream stream, bool widen)
    : source_(source),
      stream_(std::move(stream)),
      widen_(widen && stream_.channels() == 1),
      sampleRate_(stream_.sampleRate()),
      format_(stream_.channels() == 2 || widen_ ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16) {
    alGenBuffers(kBuffers, buffers_);
    checkAlStream("creating stream buffers");
    free_.assign(buffers_, buffers_ + kBuffers);
    // The queue is the stream: OpenAL's own looping would replay the queued buffers.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    checkAlStream("setting up a stream");
    decoded_.resize(kBufferFrames * static_cast<size_t>(stream_.channels()));
}

StreamedSource::~StreamedSource() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteBuffers(kBuffers, buffers_);
    alGetError();  // nothing to be done about a failure here
}

ALint StreamedSource::stateLocked() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

void StreamedSource::play(bool looped) {
    std::lock_guard lock(mutex_);
    if (!failure_.empty()) throw SoundError(failure_);
    looped_ = looped;
    if (paused_) {
        paused_ = false;
        wanted_ = true;
        refillLocked();
        alSourcePlay(source_);
        checkAlStream("resuming a stream");
        return;
    }
    restartLocked();
    if (!failure_.empty()) throw SoundError(failure_);
}

void StreamedSource::restartLocked() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // takes every buffer off the queue
    checkAlStream("rewinding a stream");
    free_.assign(buffers_, buffers_ + kBuffers);
    if (started_) stream_.rewind();
    started_ = true;
    exhausted_ = false;
    wanted_ = true;
    refillLocked();
    alSourcePlay(source_);
    checkAlStream("playing a stream");
}

void StreamedSource::stop() {
    std::lock_guard lock(mutex_);
    refillLocked();  // notices a sound that has just finished
    if (!wanted_) return;
    alSourcePause(source_);
    checkAlStream("stopping a stream");
    wanted_ = false;
    paused_ = true;
}

bool StreamedSource::playing() {
    std::lock_guard lock(mutex_);
    refillLocked();
    return wanted_;
}

void StreamedSource::refill() {
    std::lock_guard lock(mutex_);
    refillLocked();
}

void StreamedSource::refillLocked() {
    if (!started_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_.push_back(buffer);
    }
    while (!free_.empty() && !exhausted_) {
        if (!queueNext(free_.back())) break;
        free_.pop_back();
    }
    const ALint state = stateLocked();
    if (wanted_ && state == AL_STOPPED) {
        if (free_.size() == kBuffers) {
            wanted_ = false;  // played to its end
        } else {
            alSourcePlay(source_);  // ran dry before its end (the pump was held up): go on
        }
    }
    alGetError();
}

// Decodes the next buffer's worth (wrapping to the start when looped) and queues it.
// False when nothing is left to queue.
bool StreamedSource::queueNext(ALuint buffer) {
    const size_t channels = static_cast<size_t>(stream_.channels());
    size_t frames = 0;
    try {
        frames = stream_.read(decoded_.data(), kBufferFrames);
        while (frames < kBufferFrames && looped_) {
            stream_.rewind();
            const size_t more = stream_.read(decoded_.data() + frames * channels, kBufferFrames - frames);
            if (more == 0) break;  // an empty stream
            frames += more;
        }
    } catch (const SoundError& e) {
        failure_ = e.what();  // the sound ends here; the next play reports why
        exhausted_ = true;
    }
    if (frames < kBufferFrames) exhausted_ = true;
    if (frames == 0) return false;
    const int16_t* data = decoded_.data();
    size_t bytes = frames * channels * sizeof(int16_t);
    if (widen_) {
        widened_.resize(frames * 2);
        for (size_t i = 0; i < frames; ++i) widened_[2 * i] = widened_[2 * i + 1] = decoded_[i];
        data = widened_.data();
        bytes *= 2;
    }
    alBufferData(buffer, format_, data, static_cast<ALsizei>(bytes), sampleRate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    return alGetError() == AL_NO_ERROR;
}

StreamPump::StreamPump(bool ownThread, std::function<bool()> makeCurrent)
    : ownThread_(ownThread), makeCurrent_(std::move(makeCurrent)) {}

StreamPump::~StreamPump() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StreamPump::add(StreamedSource* source) {
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
    if (ownThread_ && !thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void StreamPump::remove(StreamedSource* source) {
    std::lock_guard lock(mutex_);
    std::erase(sources_, source);
}

bool StreamPump::empty() {
    std::lock_guard lock(mutex_);
    return sources_.empty();
}

void StreamPump::refillAll() {
    std::lock_guard lock(mutex_);
    for (StreamedSource* source : sources_) source->refill();
}

void StreamPump::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kPumpInterval, [this] { return stopping_; });
        if (stopping_ || !makeCurrent_()) continue;
        for (StreamedSource* source : sources_) source->refill();
    }
}

}  // namespace kv

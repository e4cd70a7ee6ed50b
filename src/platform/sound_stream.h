#pragma once
// Music played while it is decoded (platform-internal): a few OpenAL buffers queued on
// the sound's source and refilled from its Mp3Stream as they are played. Looping wraps
// the stream inside a buffer, so the loop has no gap; stop pauses the source, so the
// queued samples and the position are kept for the next play.
//
// Refilling is the pump's job: on a real device a thread of its own does it every few
// milliseconds (frames may stall while a window is dragged); on the loopback device the
// mixer refills before each piece it renders, so headless runs stay exact.
#include <AL/al.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/mp3_stream.h"

namespace kv {

class StreamedSource {
public:
    static constexpr int kBuffers = 4;
    static constexpr size_t kBufferFrames = 4096;

    // The context of `source` must be current for every call, the destructor included.
    // With `widen`, mono is doubled into both channels (see sound_openal.cpp).
    StreamedSource(ALuint source, Mp3Stream stream, bool widen);
    ~StreamedSource();
    StreamedSource(const StreamedSource&) = delete;
    StreamedSource& operator=(const StreamedSource&) = delete;

    int sampleRate() const { return sampleRate_; }
    // A stopped stream goes on where it was; a playing or finished one starts again from
    // its beginning. Throws SoundError when the stream could not be decoded.
    void play(bool looped);
    void stop();
    bool playing();
    // Takes back the buffers played so far and queues them again with what follows.
    void refill();

private:
    void refillLocked();
    void restartLocked();
    bool queueNext(ALuint buffer);
    ALint stateLocked() const;

    std::mutex mutex_;
    ALuint source_;
    Mp3Stream stream_;
    bool widen_;
    int sampleRate_;
    ALenum format_;
    ALuint buffers_[kBuffers] = {};
    std::vector<ALuint> free_;      // buffers not queued
    bool looped_ = false;
    bool wanted_ = false;   // play was asked for and the sound has not finished or been stopped
    bool paused_ = false;   // stopped by the game: the next play goes on from here
    bool exhausted_ = false;  // the stream's end is queued (a sound played once)
    bool started_ = false;
    std::string failure_;
    std::vector<int16_t> decoded_, widened_;
};

// Keeps every streamed source of one device supplied.
class StreamPump {
public:
    // With `ownThread`, a thread refills every few milliseconds; `makeCurrent` makes the
    // device's context current on that thread.
    StreamPump(bool ownThread, std::function<bool()> makeCurrent);
    ~StreamPump();
    StreamPump(const StreamPump&) = delete;
    StreamPump& operator=(const StreamPump&) = delete;

    void add(StreamedSource* source);
    // After this returns the pump no longer touches `source`.
    void remove(StreamedSource* source);
    bool empty();
    // Refills every source now, on the calling thread (whose context must be current).
    void refillAll();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<StreamedSource*> sources_;
    bool ownThread_;
    bool stopping_ = false;
    std::function<bool()> makeCurrent_;
    std::thread thread_;
};

}  // namespace kv

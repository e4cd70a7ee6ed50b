#pragma once
// Background decoding of compressed waves, so that loading the sounds stays quick. One
// worker thread takes the jobs in the order they were queued. Whoever needs a result
// before the worker reached its job runs that job at once on its own thread instead of
// waiting behind the others. Jobs only decode: nothing here touches OpenAL.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/wave.h"

namespace kv {

class DecodeJob {
public:
    explicit DecodeJob(std::function<PcmSound()> work);

    // The decoded sound. Runs the job here if nobody has started it yet, otherwise waits
    // for it. Rethrows whatever the job threw. Call it once.
    PcmSound take();

    // Runs the job if nobody has started it yet; returns whether this call ran it.
    bool runIfUnclaimed();

private:
    std::packaged_task<PcmSound()> task_;
    std::future<PcmSound> result_;
    std::atomic<bool> claimed_{false};
};

class DecodeQueue {
public:
    DecodeQueue() = default;
    // Stops the worker after its current job and joins it. Jobs it had not started stay
    // with their owners, whose take() then runs them.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Becomes true when the queue is being destroyed: a long decode still running on the
    // worker can stop early instead of holding up the end of the program.
    const std::atomic<bool>& cancelled() const { return cancelled_; }

    // Queues a job; the worker thread starts with the first one. The caller owns the job.
    std::shared_ptr<DecodeJob> submit(std::function<PcmSound()> work);

private:
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    // Weak, so that a job whose owner is gone before the worker reached it is skipped.
    std::deque<std::weak_ptr<DecodeJob>> jobs_;
    bool stopping_ = false;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

}  // namespace kv

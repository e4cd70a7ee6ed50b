#include "platform/sound_decode_queue.h"

#include <system_error>
#include <utility>

namespace kv {

DecodeJob::DecodeJob(std::function<PcmSound()> work) : task_(std::move(work)), result_(task_.get_future()) {}

bool DecodeJob::runIfUnclaimed() {
    if (claimed_.exchange(true)) return false;
    task_();  // an exception is kept in the result, not thrown here
    return true;
}

PcmSound DecodeJob::take() {
    runIfUnclaimed();
    return result_.get();
}

DecodeQueue::~DecodeQueue() {
    cancelled_ = true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<DecodeJob> DecodeQueue::submit(std::function<PcmSound()> work) {
    auto job = std::make_shared<DecodeJob>(std::move(work));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
        // The thread starts with the first compressed wave, so a device that only ever
        // holds PCM sounds never has one.
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread([this] { workerLoop(); });
            } catch (const std::system_error&) {
                // No thread to be had: every job then runs in its owner's take().
            }
        }
    }
    wake_.notify_one();
    return job;
}

void DecodeQueue::workerLoop() {
    for (;;) {
        std::weak_ptr<DecodeJob> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            next = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (std::shared_ptr<DecodeJob> job = next.lock()) job->runIfUnclaimed();
    }
}

}  // namespace kv

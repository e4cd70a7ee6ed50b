#include "platform/worker_pair.h"

namespace kv {

WorkerPair::~WorkerPair() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WorkerPair::start(Job job, void* context) {
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        busy_ = true;
    }
    wake_.notify_one();
}

void WorkerPair::finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
}

void WorkerPair::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return busy_ || quit_; });
        if (quit_) return;
        const Job job = job_;
        void* context = context_;
        lock.unlock();
        job(context);
        lock.lock();
        busy_ = false;
        done_.notify_one();
    }
}

}  // namespace kv

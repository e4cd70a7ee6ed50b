#pragma once
// Runs two pieces of work at the same time: one on a helper thread kept for the
// purpose, one on the calling thread. Used to split a frame's pixel work over two
// cores. The helper thread is started by the first call and ended with the object.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kv {

class WorkerPair {
public:
    WorkerPair() = default;
    ~WorkerPair();
    WorkerPair(const WorkerPair&) = delete;
    WorkerPair& operator=(const WorkerPair&) = delete;

    // Runs first(), on the helper thread, and second(), on this one; returns when both
    // are done. Neither may throw.
    template <typename First, typename Second>
    void runBoth(First& first, Second& second) {
        start(&call<First>, &first);
        second();
        finish();
    }

private:
    using Job = void (*)(void*);
    template <typename F>
    static void call(void* f) {
        (*static_cast<F*>(f))();
    }
    void start(Job job, void* context);
    void finish();
    void loop();

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Job job_ = nullptr;
    void* context_ = nullptr;
    bool busy_ = false;
    bool quit_ = false;
};

}  // namespace kv

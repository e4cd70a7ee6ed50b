#pragma once
// Runs two pieces of work at the same time: one on a helper thread kept for the
// purpose, one on the calling thread. Used to split a frame's pixel work over two
// cores. The helper thread is started by the first call and ended with the object.
// A frame hands over several pieces in quick succession, so both sides spin for a
// short while before they sleep: waking a sleeping thread costs more than a piece.
#include <atomic>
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
    enum State { Idle, Working, Quitting };
    void start(Job job, void* context);
    void finish();
    void loop();
    // Waits until ready() holds: polls for a while, then sleeps on cv.
    template <typename Ready>
    void await(std::condition_variable& cv, Ready ready);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::atomic<int> state_{Idle};
    Job job_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace kv

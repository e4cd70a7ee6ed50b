#include "platform/worker_pair.h"

namespace kv {
namespace {

// A few microseconds of polling before a thread goes to sleep: enough to catch the next
// piece of a frame handed over at once, short enough that the waiting between frames
// (and the helper's idle time while the caller works alone) is spent asleep, not
// spinning. Thousands of rounds cost a tenth of a core on the title screen.
constexpr int spinRounds = 256;

inline void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

template <typename Ready>
void WorkerPair::await(std::condition_variable& cv, Ready ready) {
    for (int i = 0; i < spinRounds; ++i) {
        if (ready()) return;
        spinPause();
    }
    std::unique_lock lock(mutex_);
    cv.wait(lock, ready);
}

WorkerPair::~WorkerPair() {
    if (!thread_.joinable()) return;
    state_.store(Quitting, std::memory_order_release);
    { std::lock_guard lock(mutex_); }  // a helper about to sleep sees Quitting first
    wake_.notify_one();
    thread_.join();
}

void WorkerPair::start(Job job, void* context) {
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    job_ = job;
    context_ = context;
    state_.store(Working, std::memory_order_release);
    { std::lock_guard lock(mutex_); }
    wake_.notify_one();
}

void WorkerPair::finish() {
    await(done_, [this] { return state_.load(std::memory_order_acquire) == Idle; });
}

void WorkerPair::loop() {
    for (;;) {
        await(wake_, [this] { return state_.load(std::memory_order_acquire) != Idle; });
        if (state_.load(std::memory_order_acquire) == Quitting) return;
        job_(context_);
        state_.store(Idle, std::memory_order_release);
        { std::lock_guard lock(mutex_); }
        done_.notify_one();
    }
}

}  // namespace kv

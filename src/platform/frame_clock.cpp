#include "platform/frame_clock.h"

#include <thread>

#if defined(__linux__)
#include <cerrno>
#include <ctime>
#endif

namespace kv {

void sleepUntil(FrameClock::Clock::time_point deadline) {
#if defined(__linux__)
    // The steady clock is CLOCK_MONOTONIC here: sleep to the deadline itself, so that a
    // wake-up by a signal simply sleeps again to the same instant.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch());
    timespec at{};
    at.tv_sec = static_cast<time_t>(sinceEpoch.count() / 1'000'000'000);
    at.tv_nsec = static_cast<long>(sinceEpoch.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(deadline);
#endif
}

void FrameClock::wait() {
    const auto now = Clock::now();
    if (!started_ || now - next_ > 4 * period) {
        next_ = now + period;
        started_ = true;
        return;
    }
    if (now < next_) sleepUntil(next_);
    next_ += period;
}

}  // namespace kv

// Sleeping to an absolute deadline on Linux and other POSIX systems.
#include <thread>

#if defined(__linux__)
#include <cerrno>
#include <ctime>
#endif

#include "platform/frame_clock.h"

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

}  // namespace kv

// Sleeping to an absolute deadline on Windows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>

#include "platform/frame_clock.h"

// Windows 10 1803 and later; older headers do not name it.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace kv {
namespace {

// One timer per thread that sleeps, made on first use; null where the system has no
// high-resolution timer.
struct HighResolutionTimer {
    HANDLE h = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    ~HighResolutionTimer() {
        if (h) CloseHandle(h);
    }
};

}  // namespace

void sleepUntil(FrameClock::Clock::time_point deadline) {
    using namespace std::chrono;
    thread_local HighResolutionTimer timer;
    // The steady clock counts the performance counter, the timer takes a relative time:
    // each wait is for what is left, so one that ends early simply waits again.
    for (;;) {
        const auto left = duration_cast<nanoseconds>(deadline - FrameClock::Clock::now());
        if (left <= nanoseconds::zero()) return;
        if (timer.h) {
            LARGE_INTEGER due;
            due.QuadPart = -std::max<LONGLONG>(1, left.count() / 100);  // negative: relative, in 100 ns
            if (SetWaitableTimerEx(timer.h, &due, 0, nullptr, nullptr, nullptr, 0) &&
                WaitForSingleObject(timer.h, INFINITE) == WAIT_OBJECT_0)
                continue;
        }
        // Without the timer: Sleep's millisecond steps (SDL asks for a 1 ms timer
        // period), the last under a millisecond given up with Sleep(0).
        const auto whole = duration_cast<milliseconds>(left).count();
        Sleep(whole > 0 ? static_cast<DWORD>(whole) : 0);
    }
}

}  // namespace kv

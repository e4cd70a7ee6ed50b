#pragma once
// The frame clock of a real window: one frame per 1/60 s. The thread sleeps until each
// frame's deadline (an absolute time, so that the time spent drawing and the sleep's own
// lateness never add up from frame to frame) and never spins.
#include <chrono>

namespace kv {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto period = std::chrono::nanoseconds(1'000'000'000LL / 60);

    // Returns at the next frame's deadline. The first frame, and one that comes more than
    // four frames late, starts the clock anew instead of hurrying to catch up.
    void wait();
    // The next frame starts the clock anew: after a pause in presenting (a switch of the
    // window) frames must not hurry to catch up.
    void restart() { started_ = false; }

private:
    Clock::time_point next_{};
    bool started_ = false;
};

// Sleeps until `deadline` on the steady clock (high resolution where the system has it).
void sleepUntil(FrameClock::Clock::time_point deadline);

}  // namespace kv

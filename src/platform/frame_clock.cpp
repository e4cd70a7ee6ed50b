/*
 * Keeps frames on absolute deadlines one period apart, restarting from the present time on first
 * use or when far behind.
 */
#include "platform/frame_clock.h"

namespace kv {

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

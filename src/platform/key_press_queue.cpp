#include "platform/key_press_queue.h"

namespace kv {

void KeyPressQueue::push(uint8_t code, bool down, uint32_t timeMs) { changes_.push_back({code, down, timeMs}); }

void KeyPressQueue::read(KeyState& keys, uint32_t nowMs) {
    bool changed = false;
    while (!changes_.empty()) {
        const Change c = changes_.front();
        const bool isDown = down_[c.code] != 0;
        if (c.down == isDown) {  // nothing changes for the game (a repeat, a release of a key never seen down)
            changes_.pop_front();
            continue;
        }
        const bool stale = nowMs - c.timeMs > staleMs;
        // A press waits for a read of its own, so the read before it shows what came first.
        if (c.down && changed && !stale) break;
        down_[c.code] = c.down ? 0x80 : 0;
        changes_.pop_front();
        changed = true;
        // The press is seen by this read even if its release is already queued.
        if (c.down && !stale) break;
    }
    keys = down_;
}

}  // namespace kv

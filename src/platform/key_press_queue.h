#pragma once
// Key changes from the window system, handed to the game one press per keyboard read.
//
// The game reads the keyboard once a frame and sees which keys are down. A key tapped
// between two reads, or two letters typed so fast that one goes down before the other
// is seen, would be lost: each press here gets a read of its own, and a release that
// came before the next press is seen on a read before it. Changes the game left unread
// for a while (it was busy elsewhere) are not kept waiting: they apply at once.
#include <cstdint>
#include <deque>

#include "platform/input.h"

namespace kv {

class KeyPressQueue {
public:
    // `code`: the game's scan code of the key; `timeMs`: when it happened.
    void push(uint8_t code, bool down, uint32_t timeMs);
    // Applies the changes that belong to this read (all those older than `staleMs`,
    // then at most one press) and writes the keys now down.
    void read(KeyState& keys, uint32_t nowMs);

    static constexpr uint32_t staleMs = 250;

private:
    struct Change {
        uint8_t code;
        bool down;
        uint32_t timeMs;
    };
    std::deque<Change> changes_;
    KeyState down_{};
};

}  // namespace kv

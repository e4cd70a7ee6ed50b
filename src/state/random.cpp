/*
 * Seeding folds a 64-bit value into the 24-bit state, and each next() advances it by one
 * multiply-add step modulo 2^24, scaled into [0, 1).
 */
#include "state/random.h"

#include <chrono>

namespace kv {

Random::Random(std::optional<uint64_t> fixedSeed) {
    if (fixedSeed) {
        fixed_ = true;
        seed(*fixedSeed);
    } else {
        reseedFromClock();
    }
}

void Random::seed(uint64_t value) {
    // Fold the whole value into the generator's 24 bits.
    state_ = static_cast<uint32_t>((value ^ (value >> 24) ^ (value >> 48)) & 0xFFFFFFu);
}

void Random::reseedFromClock() {
    if (fixed_) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

float Random::next() {
    // The 32-bit product wraps, but 2^24 divides 2^32, so the wrap leaves the masked low 24 bits
    // unchanged.
    state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace kv

#pragma once
// The game's one uniform random source in [0, 1): a 24-bit linear congruential
// generator. It is seeded from the clock at start-up and again before each draw of the
// bat's centre zone, unless a fixed seed was given (then it is seeded once, for runs
// that must repeat exactly).
#include <cstdint>
#include <optional>

namespace kv {

class Random {
public:
    // Seeds from `fixedSeed` if given, else from the clock.
    explicit Random(std::optional<uint64_t> fixedSeed = std::nullopt);

    float next();
    // Re-seeds from the clock; does nothing when a fixed seed is in force.
    void reseedFromClock();
    uint32_t state() const { return state_; }

private:
    void seed(uint64_t value);
    uint32_t state_ = 0;
    bool fixed_ = false;
};

}  // namespace kv

#pragma once
#include <cstdint>

namespace kv::gen {

// Deterministic pseudo-random numbers (splitmix64), identical on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [0, n).
    int below(int n);

private:
    uint64_t state_;
};

}  // namespace kv::gen

#pragma once
// The player's mouse speed: a device's counts scaled by a factor in thousandths before
// the game sees them. What is left of a count after scaling is carried into the next
// read, so slow motion is never lost to rounding and the bat ends where the exact
// product puts it.
#include <cstdint>
#include <memory>

#include "platform/input.h"

namespace kv {

// Scales counts by thousandths / 1000, carrying the remainder. Exact: over any run of
// reads the counts given out total the counts taken in times the factor, cut toward
// zero.
class CountScaler {
public:
    explicit CountScaler(int thousandths) : thousandths_(thousandths) {}
    int32_t scale(int32_t counts);

private:
    int thousandths_;
    int64_t carried_ = 0;  // thousandths of a count not yet given out
};

// `device` with its mouse motion scaled (x and y each with its own carry); keys,
// buttons and everything else pass through unchanged.
std::unique_ptr<Input> createScaledMouse(std::unique_ptr<Input> device, int thousandths);

}  // namespace kv

#pragma once
// The small velocity rules that the wall, brick and bat bounces share.
namespace kv {

// `v` moved `step` further from zero; zero stays zero.
constexpr double awayFromZero(double v, double step) {
    if (v > 0) return v + step;
    if (v < 0) return v - step;
    return v;
}

// `v` held within -limit .. +limit.
constexpr double cutTo(double v, double limit) {
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}

}  // namespace kv

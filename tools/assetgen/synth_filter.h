#pragma once
// State-variable filter in its trapezoidal form: low-, band- and high-pass outputs
// from one state, stable even when the cutoff moves every few samples.
#include <algorithm>
#include <cmath>

namespace kv::gen {

class StateVariableFilter {
public:
    struct Outputs {
        double low, band, high;
    };

    // q near 0.7 is flat; higher values ring at the cutoff.
    void tune(double cutoff, double q, int rate) {
        const double fc = std::clamp(cutoff, 10.0, rate * 0.45);
        g_ = std::tan(3.14159265358979323846 * fc / rate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }

    Outputs process(double x) {
        const double v3 = x - s2_;
        const double v1 = a1_ * s1_ + a2_ * v3;
        const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
        s1_ = 2 * v1 - s1_;
        s2_ = 2 * v2 - s2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    double s1_ = 0, s2_ = 0;
};

}  // namespace kv::gen

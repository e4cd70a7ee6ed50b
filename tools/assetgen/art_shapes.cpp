/*
 * Shape and noise helpers shared by the painters: a signed distance to a horizontal pill with a
 * sampled coverage, and hashed lattice values smoothed into value noise and summed into fractal
 * noise.
 */
#include <algorithm>
#include <cmath>

#include "art_parts.h"

namespace kv::gen {

double pillDistance(double x, double y, double x0, double x1, double cy, double r) {
    // Clamping projects the point onto the pill's centre segment. For example, x=5 with x0=10 uses
    // cx=10, which measures the distance to the rounded left end.
    const double cx = std::clamp(x, x0, x1);
    return std::hypot(x - cx, y - cy) - r;
}

double pillCoverage(int px, int py, double x0, double x1, double cy, double r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (pillDistance(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4, x0, x1, cy, r) < 0) ++inside;
    return inside / 16.0;
}

}  // namespace kv::gen

namespace kv::gen {

double latticeValue(int ix, int iy, int period, uint32_t seed) {
    if (period > 0) {
        // Wrapping also maps negative cells into range, for example -1 with period 4 gives 3, so
        // tiles repeat with no seam.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
    }
    // A small integer hash (lowbias32 style): the same on every platform.
    uint32_t h = static_cast<uint32_t>(ix) * 0x8DA6B343u ^ static_cast<uint32_t>(iy) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The low 24 bits are scaled to 0..1 inclusive.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double valueNoise(double x, double y, int period, uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // The fractions are eased so the noise has no creases at lattice lines.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double a = latticeValue(ix, iy, period, seed), b = latticeValue(ix + 1, iy, period, seed);
    const double c = latticeValue(ix, iy + 1, period, seed), d = latticeValue(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fractalNoise(double x, double y, int octaves, int period, uint32_t seed) {
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave uses a different seed so its layer does not repeat the pattern of the
        // coarser one.
        sum += amplitude * valueNoise(x, y, period, seed + static_cast<uint32_t>(o) * 101u);
        norm += amplitude;
        x *= 2;
        y *= 2;
        // The coordinates double each octave, so the period must double too for the finer layers
        // to keep tiling.
        if (period > 0) period *= 2;
        amplitude *= 0.5;
    }
    // Dividing by the sum of the amplitudes keeps the result in 0..1. For example, two octaves
    // give a norm of 0.75.
    return sum / norm;
}

}  // namespace kv::gen

// Median-cut colour reduction. Deterministic: colours are handled in sorted order
// and every tie is broken by position.
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace kv::gen {
namespace {

// One distinct colour, with its pixel count and its channels split out so boxes can be sorted
// along any axis.
struct Shade {
    uint32_t key;  // 0xRRGGBB
    uint32_t count;
    std::array<int, 3> c;
};

// Same packing as Shade::key, so counts and the nearest-entry map share keys.
uint32_t packRgb(Rgb c) {
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// A 16-bit 565 screen turns channels below these into zero; keep entries visible.
Rgb keepVisible(Rgb c) {
    // A colour that a 565 screen would show as zero in every channel is replaced by Image::dark,
    // so it cannot be mistaken for the colour key.
    if (c.r < 8 && c.g < 4 && c.b < 8) return Image::dark;
    return c;
}

// Half-open range [begin, end) into the shades vector; medianCut sorts only within a box, so every
// box stays contiguous.
struct Box {
    size_t begin, end;
};

// Returns the channel with the widest spread and writes that spread to `range`. Ties keep the
// lower axis, because only a strictly larger spread replaces the current one.
int longestAxis(const std::vector<Shade>& shades, Box box, int& range) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], shades[i].c[static_cast<size_t>(a)]);
            hi[a] = std::max(hi[a], shades[i].c[static_cast<size_t>(a)]);
        }
    int axis = 0;
    // Starting at -1 means axis 0 is taken even when every spread is zero.
    range = -1;
    for (int a = 0; a < 3; ++a)
        if (hi[a] - lo[a] > range) {
            range = hi[a] - lo[a];
            axis = a;
        }
    return axis;
}

std::vector<Rgb> medianCut(std::vector<Shade>& shades, size_t wanted) {
    std::vector<Box> boxes{{0, shades.size()}};
    while (boxes.size() < wanted) {
        // Split the box whose spread, weighted by its pixel count, is largest.
        double bestScore = -1;
        size_t best = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            // A box holding one colour cannot be split.
            if (boxes[b].end - boxes[b].begin < 2) continue;
            int range = 0;
            longestAxis(shades, boxes[b], range);
            uint64_t pixels = 0;
            for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) pixels += shades[i].count;
            // The square root damps the weight of pixel count: a spread of 100 over 400 pixels
            // scores 100 * 20 = 2000.
            const double score = range * std::sqrt(static_cast<double>(pixels));
            if (score > bestScore) {
                bestScore = score;
                best = b;
            }
        }
        if (bestScore < 0) break;  // every box holds a single colour
        Box box = boxes[best];
        int range = 0;
        const size_t axis = static_cast<size_t>(longestAxis(shades, box, range));
        // Breaking ties by key keeps the order, and so the palette, the same on every run.
        std::sort(shades.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  shades.begin() + static_cast<std::ptrdiff_t>(box.end), [axis](const Shade& a, const Shade& b) {
                      return a.c[axis] != b.c[axis] ? a.c[axis] < b.c[axis] : a.key < b.key;
                  });
        uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i) total += shades[i].count;
        uint64_t running = 0;
        size_t split = box.begin + 1;
        // The split falls just after the point where the running count reaches half. With counts
        // 5, 1, 1, 1 the split is after the first colour. Stopping before the last element keeps
        // both halves non-empty.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            running += shades[i].count;
            split = i + 1;
            if (running * 2 >= total) break;
        }
        boxes[best] = Box{box.begin, split};
        boxes.push_back(Box{split, box.end});
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        double sum[3] = {0, 0, 0};
        double n = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (size_t a = 0; a < 3; ++a) sum[a] += shades[i].c[a] * static_cast<double>(shades[i].count);
            n += shades[i].count;
        }
        // Each entry is the pixel-weighted mean of its box; n is above zero because no box is
        // empty.
        palette.push_back(Rgb{static_cast<uint8_t>(std::lround(sum[0] / n)),
                              static_cast<uint8_t>(std::lround(sum[1] / n)),
                              static_cast<uint8_t>(std::lround(sum[2] / n))});
    }
    return palette;
}

}  // namespace

IndexedImage quantize(const Image& image, int bitsPerPixel) {
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("palette images are 1, 4 or 8 bits per pixel");
    const size_t paletteSize = size_t{1} << bitsPerPixel;

    std::unordered_map<uint32_t, uint32_t> counts;
    for (Rgb p : image.pixels())
        if (p != transparent) ++counts[packRgb(p)];
    std::vector<Shade> shades;
    shades.reserve(counts.size());
    for (const auto& [key, count] : counts)
        shades.push_back({key, count, {int((key >> 16) & 0xFF), int((key >> 8) & 0xFF), int(key & 0xFF)}});
    std::sort(shades.begin(), shades.end(), [](const Shade& a, const Shade& b) { return a.key < b.key; });

    std::vector<Rgb> colours;
    // Entries 1 upward hold the colours. If there are fewer distinct colours than paletteSize,
    // they fit as they are; otherwise median cut makes paletteSize - 1 of them.
    if (shades.size() < paletteSize) {
        for (const Shade& s : shades) colours.push_back(Rgb{uint8_t(s.c[0]), uint8_t(s.c[1]), uint8_t(s.c[2])});
    } else if (!shades.empty()) {
        colours = medianCut(shades, paletteSize - 1);
    }

    IndexedImage out;
    out.width = image.width();
    out.height = image.height();
    // Any entries left unfilled stay transparent.
    out.palette.assign(paletteSize, transparent);
    for (size_t i = 0; i < colours.size(); ++i) out.palette[i + 1] = keepVisible(colours[i]);

    // Nearest entry (never index 0) for each distinct colour, weighted towards green
    // as the eye is.
    std::unordered_map<uint32_t, uint8_t> nearest;
    for (const Shade& s : shades) {
        long bestDistance = -1;
        size_t best = 1;
        for (size_t i = 1; i <= colours.size(); ++i) {
            const Rgb& p = out.palette[i];
            const long dr = s.c[0] - p.r, dg = s.c[1] - p.g, db = s.c[2] - p.b;
            // The distance is a weighted squared difference with weights 3, 4 and 2, so a green
            // error counts most.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest[s.key] = static_cast<uint8_t>(best);
    }
    out.indices.reserve(image.pixels().size());
    // at() cannot fail here, because every non-transparent pixel's colour was counted above and so
    // has an entry.
    for (Rgb p : image.pixels()) out.indices.push_back(p == transparent ? 0 : nearest.at(packRgb(p)));
    return out;
}

}  // namespace kv::gen

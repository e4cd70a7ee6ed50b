#pragma once
// A game for the effect and score display tests: the play fixture with the pack's
// sprites and a headless display cleared to black, plus a log of the sound operations
// each frame made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "play/play_fixture.h"
#include "state/init_surfaces.h"

namespace kv::test {

struct EffectsFixture : PlayFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    size_t seen = 0;  // sound operations already handed out by newOps()

    EffectsFixture() {
        g.store = &pack();
        g.sprites = packSprites();
        g.display = display.get();
        clear();
    }
    Surface& back() { return display->backBuffer(); }
    void clear() { back().fillAll(0); }

    // The sound operations since the last call, by name: "rain volume -200", "bip play once".
    std::vector<std::string> newOps() {
        std::vector<std::string> out;
        for (; seen < device.log.ops.size(); ++seen) {
            const std::string& op = device.log.ops[seen];
            const size_t space = op.find(' ');
            out.push_back(std::string(soundName(static_cast<SoundId>(std::stoi(op.substr(0, space))))) +
                          op.substr(space));
        }
        return out;
    }

    // Runs `step` once per frame for `frames` frames and lists (frame, operation) for
    // every sound operation, frames counted from 1.
    template <typename Step>
    std::vector<std::pair<int, std::string>> runFrames(int frames, Step step) {
        newOps();
        std::vector<std::pair<int, std::string>> out;
        for (int frame = 1; frame <= frames; ++frame) {
            step(g);
            for (std::string& op : newOps()) out.emplace_back(frame, std::move(op));
        }
        return out;
    }
};

// Whether every non-black pixel of `sprite` appears at (x, y) on `back`.
inline bool drawnAt(const Surface& back, const Surface& sprite, int x, int y) {
    int compared = 0;
    for (int sy = 0; sy < sprite.height(); ++sy) {
        for (int sx = 0; sx < sprite.width(); ++sx) {
            const Pixel p = sprite.at(sx, sy);
            const int px = x + sx, py = y + sy;
            if (p == 0 || px < 0 || py < 0 || px >= back.width() || py >= back.height()) continue;
            ++compared;
            if (back.at(px, py) != p) return false;
        }
    }
    return compared > 0;
}

// How many pixels of `back` inside `r` are not black.
inline int litPixels(const Surface& back, const Rect& r) {
    int lit = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) lit += back.at(x, y) != 0 ? 1 : 0;
    return lit;
}

}  // namespace kv::test

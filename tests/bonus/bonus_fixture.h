#pragma once
// A game for the bonus tests: the gameplay fixture with one ball climbing in the
// middle of the screen and the bat at its starting place.
#include "play/play_fixture.h"

namespace kv::test {

struct BonusFixture : PlayFixture {
    static constexpr Rect bat{467, 718, 557, 738};

    BonusFixture() {
        setBall(0, 300, 400, 2, -5);
        g.s.bat.batRect = bat;
        g.s.flow.running = true;
    }

    CapsuleSlot& slot(CapsuleKind kind) { return g.s.capsules.capsules[static_cast<size_t>(kind)]; }

    // A capsule of `kind` drawn last frame overlapping the bat's top by 5 pixels.
    void onBat(CapsuleKind kind) {
        CapsuleSlot& c = slot(kind);
        c.falling = true;
        c.x = 480;
        c.y = 700;
        c.fall = 3;
        c.rect = Rect{480, 703, 520, 723};
    }

    // Every sound started, by name, in order; looping ones marked "(looped)".
    std::vector<std::string> started() const {
        std::vector<std::string> out;
        for (const std::string& op : device.log.ops) {
            const size_t space = op.find(' ');
            const std::string what = op.substr(space + 1);
            if (what != "play once" && what != "play looped") continue;
            std::string name(soundName(static_cast<SoundId>(std::stoi(op.substr(0, space)))));
            out.push_back(what == "play once" ? name : name + " (looped)");
        }
        return out;
    }

    int fallingCount() const {
        int n = 0;
        for (const CapsuleSlot& c : g.s.capsules.capsules) n += c.falling ? 1 : 0;
        return n;
    }
};

}  // namespace kv::test

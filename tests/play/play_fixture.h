#pragma once
// A game for the gameplay tests: its state reset for a new game with no bricks, a
// mouse the test moves and clicks, and sounds that are only logged.
#include <algorithm>
#include <memory>
#include <string>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "platform/trace.h"
#include "play/balls.h"
#include "state/firstcome.h"
#include "state/game.h"
#include "state/init_surfaces.h"
#include "support/fake_sound.h"

namespace kv::test {

inline const ResourceStore& pack() {
    static const ResourceStore store = ResourceStore::open(KV_PACK_FILE);
    return store;
}

// Every sprite of the pack, loaded once for all tests.
inline const Sprites& packSprites() {
    static const Sprites sprites = [] {
        auto g = std::make_unique<Game>();
        g->store = &pack();
        firstcome(*g);
        InitSurfaces(*g);
        return g->sprites;
    }();
    return sprites;
}

// The mouse as the test sets it; its motion is used up by one read, like a relative mouse.
class TestMouse final : public Input {
public:
    MouseState next;
    void readKeyboard(KeyState& keys) override { keys = KeyState{}; }
    void readMouse(MouseState& mouse) override {
        mouse = next;
        next.x = next.y = 0;
    }
    void acquireMouse() override {}
    void unacquireMouse() override {}
    void move(int dx) { next.x += dx; }
    void press() { next.buttons[0] = 0x80; }
    void release() { next.buttons[0] = 0; }
};

struct PlayFixture {
    Trace trace;
    FakeSoundDevice device;
    SoundBank bank{device, trace};
    TestMouse mouse;
    std::unique_ptr<Game> game = std::make_unique<Game>();
    Game& g = *game;

    PlayFixture() {
        bank.loadAll(pack());
        g.sounds = &bank;
        g.input = &mouse;
        g.random = Random(uint64_t{1});
        firstcome(g);
        for (BrickList& list : g.s.bricks.bricks) list.last = -1;
        device.log.ops.clear();
    }

    // How many times `id` was started in this test (buffer numbers follow SoundId).
    int plays(SoundId id) const {
        const std::string op = std::to_string(static_cast<int>(id)) + " play once";
        return static_cast<int>(std::count(device.log.ops.begin(), device.log.ops.end(), op));
    }
    // The sounds started, by name, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const std::string& op : device.log.ops) {
            const size_t space = op.find(' ');
            if (op.substr(space + 1) != "play once") continue;
            out.emplace_back(soundName(static_cast<SoundId>(std::stoi(op.substr(0, space)))));
        }
        return out;
    }

    // Ball i flying at (x, y) with velocity (dx, dy); its rectangle as the ball step builds it.
    void setBall(int i, double x, double y, double dx, double dy) {
        BallState& b = g.s.balls;
        const auto n = static_cast<size_t>(i);
        b.ballX[n] = x;
        b.ballY[n] = y;
        b.ballDX[n] = dx;
        b.ballDY[n] = dy;
        b.ballSpeed[n] = dy < 0 ? -dy : dy;
        b.ballStuck[n] = false;
        b.ballCount = std::max(b.ballCount, i + 1);
        b.ballRect[n] = ballRectAt(g, i);
        b.ballLaunched = true;
    }

    void addBrick(BrickKind kind, const Rect& r) {
        BrickList& list = g.s.bricks.bricks[static_cast<size_t>(kind)];
        list.rect[static_cast<size_t>(++list.last)] = r;
    }
    int bricksLeft(BrickKind kind) const { return g.s.bricks.bricks[static_cast<size_t>(kind)].last + 1; }
};

inline Rect brickAt(int32_t left, int32_t top) { return Rect{left, top, left + 40, top + 20}; }

}  // namespace kv::test

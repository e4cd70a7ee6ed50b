#pragma once
// A game set up for the 3D screens: the headless display, the resource pack, sounds
// that are only logged and a keyboard and mouse the test holds down and lets go.
#include <memory>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "platform/display.h"
#include "platform/trace.h"
#include "state/firstcome.h"
#include "state/game.h"
#include "support/fake_sound.h"

namespace kv::test {

inline const ResourceStore& screenPack() {
    static const ResourceStore store = ResourceStore::open(KV_PACK_FILE);
    return store;
}

// Keys and buttons stay as the test sets them; every read sees them.
class HeldInput final : public Input {
public:
    KeyState keys{};
    MouseState mouse{};
    int keyboardReads = 0;
    void readKeyboard(KeyState& out) override {
        ++keyboardReads;
        out = keys;
    }
    void readMouse(MouseState& out) override { out = mouse; }
    void acquireMouse() override {}
    void unacquireMouse() override {}
    void hold(int scanCode) { keys[static_cast<size_t>(scanCode)] = 0x80; }
    void release(int scanCode) { keys[static_cast<size_t>(scanCode)] = 0; }
    void releaseAll() { keys = KeyState{}; }
};

struct ScreenFixture {
    Trace trace;
    FakeSoundDevice soundDevice;
    SoundBank bank{soundDevice, trace};
    HeldInput input;
    std::unique_ptr<Display> display = createHeadlessDisplay();
    std::unique_ptr<Game> game = std::make_unique<Game>();
    Game& g = *game;

    ScreenFixture() {
        bank.loadAll(screenPack());
        g.sounds = &bank;
        g.input = &input;
        g.display = display.get();
        g.store = &screenPack();
        g.random = Random(uint64_t{3});
        firstcome(g);
    }
};

}  // namespace kv::test

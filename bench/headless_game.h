#pragma once
// A game on headless devices with the real resource pack and the loopback mixer, as
// the benchmarks run it: firstcome has run, nobody is at the controls.
#include <memory>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "platform/display.h"
#include "platform/scripted_input.h"
#include "state/firstcome.h"

namespace bench {

struct HeadlessGame {
    std::unique_ptr<kv::Display> display = kv::createHeadlessDisplay();
    std::unique_ptr<kv::SoundDevice> sound = kv::openSoundDevice(true);
    kv::ResourceStore store = kv::ResourceStore::open(KV_PACK_FILE);
    kv::Trace trace;
    kv::SoundBank bank{*sound, trace};
    std::unique_ptr<kv::Input> input = kv::createScriptedInput(kv::InputScript{}, [] { return uint64_t{0}; });
    std::unique_ptr<kv::Game> game = std::make_unique<kv::Game>();

    HeadlessGame() {
        kv::Game& g = *game;
        g.display = display.get();
        g.input = input.get();
        g.input->acquireMouse();
        g.store = &store;
        g.sounds = &bank;
        g.random = kv::Random(uint64_t{5});
        bank.loadAll(store);
        kv::firstcome(g);
    }
};

}  // namespace bench

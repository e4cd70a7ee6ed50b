/*
 * Runs start-up in a fixed order. loadHandler sets the error text, loads the best-players table
 * and calls InitDirectX, which then creates the display, the input and the sound and wires each
 * into Game before Init takes over. Each stage sets errorText before it starts, so a failure is
 * reported under the stage it happened in. Any other exception goes to FINDUPROGRAMME with its
 * message.
 */
#include "shell/startup.h"

#include "persist/best_players.h"
#include "shell/main_cycle.h"
#include "state/shutdown.h"

namespace kv {

void loadHandler(Runtime& rt) {
    Game& g = rt.game;
    try {
        g.s.flow.errorText = registryErrorText;
        loadBestPlayers(g);
        // The system's mouse settings are never changed: relative mouse mode already
        // gives raw, unaccelerated motion, so nothing needs restoring after a crash.
        InitDirectX(rt);
    } catch (const ProgramExit&) {
        // Rethrown untouched so runProgram gets the exit status itself instead of having it
        // reported as a start-up error.
        throw;
    } catch (const std::exception& e) {
        FINDUPROGRAMME(g, true, e.what());
    }
    FINDUPROGRAMME(g);
}

void InitInput(Runtime& rt) {
    rt.createInput();
    rt.game.input = rt.input.get();
    rt.game.input->acquireMouse();
}

void InitDirectX(Runtime& rt) {
    Game& g = rt.game;
    g.s.flow.errorText = displayErrorText;
    rt.createDisplay();
    g.display = rt.display.get();
    // Input is made after the display because createInput captures the display pointer for its
    // presented-frame counter. If it were made earlier, that counter would stay at 0.
    InitInput(rt);
    g.random.reseedFromClock();

    g.s.flow.errorText = soundErrorText;
    rt.createSound();
    rt.store = std::make_unique<ResourceStore>(ResourceStore::open(rt.resourcePath()));
    g.store = rt.store.get();
    // The sound bank needs the sound device made just above, and loadAll needs the opened store,
    // so these steps cannot be reordered.
    rt.sounds = std::make_unique<SoundBank>(*rt.soundDevice, rt.trace);
    g.sounds = rt.sounds.get();
    g.sounds->setPlayerLevel(rt.settings.volume, rt.settings.mute);
    g.sounds->loadAll(*g.store);
    g.sounds->play(SoundId::intro, true);
    Init(g);
}

}  // namespace kv

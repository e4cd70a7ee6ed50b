#include "shell/main_cycle.h"

#include "front/main_loop.h"
#include "front/title_scene.h"
#include "levels/box_wipe.h"
#include "levels/brick_lists.h"
#include "levels/layouts.h"
#include "persist/best_players.h"
#include "shell/frame_step.h"
#include "state/firstcome.h"
#include "state/init_surfaces.h"
#include "state/shutdown.h"
#include "state/win.h"

namespace kv {
namespace {

// Replaces the 3D display chain by the plain 2D one of play: the 3D device stops
// lighting, depth-testing and blending and is released.
void enterPlayChain(Game& g) {
    ++g.s.devices.surfaceSet;
    if (g.device3d) {
        g.device3d->setLighting(false);
        g.device3d->setDepthTest(false);
        g.device3d->setAlphaBlend(false);
    }
    g.device3d.reset();
    traceScreen(g, "play");
}

void playOneGame(Game& g) {
    g.s.flow.errorText.clear();
    if (g.startLevel == 1)
        niveau1(g);
    else
        layLevel(g, g.startLevel);  // practice: that layout, which starts its own music
    enterPlayChain(g);
    g.input->setPointerFree(false);
    g.sounds->stop(SoundId::intro);
    if (g.startLevel == 1) g.sounds->play(SoundId::zorim, true);
    clearHiddenMarks(g);
    g.s.flow.running = true;
    // A state loaded from the command line is set once, over the first game's layout.
    if (g.afterFirstLayout) {
        const auto load = std::move(g.afterFirstLayout);
        g.afterFirstLayout = nullptr;
        load(g);
    }
    while (g.s.flow.running) blt(g);
    g.s.flow.running = true;
    changerlevel(g);
}

void showEndOfGame(Game& g) {
    bestPlayerCheck(g);
    g.s.flow.gameOverScreen = true;
    g.device3d.reset();
    ++g.s.devices.surfaceSet;
    Init3D(g);
    g.s.title.modelScale = Vector3{0.5f, 0.5f, 0.5f};
    g.s.title.modelOffset = Vector3{0, 0, 0};
    for (SoundId id : {SoundId::zorim, SoundId::valtu, SoundId::brenx, SoundId::rain, SoundId::thunder, SoundId::wind})
        g.sounds->stop(id);
    g.sounds->play(SoundId::outro, true);
    g.textColour = Rgb8{255, 255, 255};
    loadEndOfGameTexture(g);
    g.s.title.tableAngle = 0;
    // The Game Over model is drawn lit, depth-tested and opaque.
    g.device3d->setLighting(true);
    g.device3d->setDepthTest(true);
    g.device3d->setAlphaBlend(false);
    Main_Loop(g);
}

}  // namespace

void Init(Game& g) {
    try {
        g.s.title.tableAngle = 0;
        firstcome(g);
        Init3D(g);
        g.store->releaseResidentPages();  // what was read to load has been decoded
        g.s.flow.errorText.clear();
        if (!g.playAtOnce) Main_Loop(g);  // else the first game starts without its title screen
        InitSurfaces(g);
        g.store->releaseResidentPages();
        for (;;) {
            playOneGame(g);
            showEndOfGame(g);
            firstcome(g);
            win(g);
            g.s.score.score = 0;
        }
    } catch (const ProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        FINDUPROGRAMME(g, true, e.what());
    }
}

}  // namespace kv

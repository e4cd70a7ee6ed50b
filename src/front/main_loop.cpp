#include "front/main_loop.h"

#include "levels/box_wipe.h"
#include "state/shutdown.h"

namespace kv {
namespace {

constexpr int leftButton = 0;
constexpr int rightButton = 1;

void leaveEndOfGame(Game& g) {
    g.s.flow.nameEntry = false;
    g.s.flow.gameOverScreen = false;
    g.s.title.modelScale = Vector3{0.5f, 0.5f, 0.5f};
    g.s.title.modelOffset = Vector3{0, 0, 0};
    g.s.title.modelAngle = 0;
    g.s.title.titleFrame = 0;
    g.sounds->stop(SoundId::outro);
    g.sounds->play(SoundId::intro, true);
    changerlevel(g);
    traceScreen(g, "title");
}

// One pass of the end-of-game screen. Returns false when Escape ended the loop.
void endOfGamePass(Game& g) {
    readMouse(g);
    if (!g.s.flow.nameEntry && g.mouseState.buttons[rightButton]) {
        leaveEndOfGame(g);
        return;
    }
    readKeyboard(g);
    if (keyDown(g, scan::Escape)) g.s.flow.running = false;  // the frame is still drawn
    g.display->backBuffer().fillAll(titleBlue);
    flipDisplay(g);
}

void titlePass(Game& g) {
    readKeyboard(g);
    if (keyDown(g, scan::Escape)) FINDUPROGRAMME(g);
    g.display->backBuffer().fillAll(titleBlue);
    flipDisplay(g);
    readMouse(g);
    if (g.mouseState.buttons[leftButton]) {
        g.sounds->stop(SoundId::intro);
        g.s.flow.running = false;
        changerlevel(g);
    }
}

}  // namespace

void Main_Loop(Game& g) {
    traceScreen(g, g.s.flow.gameOverScreen ? "gameover" : "title");
    while (g.s.flow.running) {
        if (g.s.flow.gameOverScreen)
            endOfGamePass(g);
        else
            titlePass(g);
    }
    // The loop ends either by the left button on the title (back to the game) or by
    // Escape on the end-of-game screen (program end).
    if (g.s.flow.gameOverScreen) FINDUPROGRAMME(g);
}

}  // namespace kv

#include "shell/frame_step.h"

#include "bonus/catches.h"
#include "bonus/effects.h"
#include "bonus/score_display.h"
#include "bonus/stall_rescue.h"
#include "front/help_page.h"
#include "levels/progression.h"
#include "play/ball_bricks.h"
#include "play/balls.h"
#include "play/bat.h"
#include "play/bat_bounce.h"
#include "play/playfield.h"
#include "play/shots.h"
#include "state/shutdown.h"

namespace kv {
namespace {

// Steps 1 to 15 of a pass that is not paused. Returns false when the game has just
// been won: the pass then ends at once, without flip or keyboard.
bool playOneFrame(Game& g) {
    moveBat(g);        // 1
    catchCapsules(g);  // 2: catchCapsule once per kind, in catch order
    moveBalls(g);      // 3, with the loss of balls and lives
    drawPlayfield(g);  // 4
    shotBricks(g);      // 5
    drawMegaTrails(g);  // 6
    if (levelCompletionTest(g)) return false;  // 7 to 9; the game is won
    stallRescue(g);  // 10
    scores(g);       // 11
    ballBricks(g);  // 12
    batBounce(g);   // 13
    nextlevel(g);   // 14
    flipDisplay(g);  // 15
    return true;
}

void pause(Game& g) {
    g.s.flow.paused = true;
    g.display->backBuffer().blit(pauseBannerAt.x, pauseBannerAt.y, g.sprites.pauseSprite);
    flipDisplay(g);
    g.input->unacquireMouse();
    traceScreen(g, "pause");
}

void handleKeys(Game& g) {
    readKeyboard(g);
    // A player who switches to another window leaves the game paused, as with P.
    const bool focusLost = g.input->takeFocusLost();
    FlowState& flow = g.s.flow;
    if (flow.paused && keyDown(g, scan::K) && keyDown(g, scan::W)) g.s.score.skipLevel = true;
    if (keyDown(g, scan::Escape)) FINDUPROGRAMME(g);
    if (!flow.paused && focusLost) {
        pause(g);
        return;
    }
    if (keyDown(g, scan::P) && keyDown(g, scan::G)) return;
    if (!flow.paused && keyDown(g, scan::P)) {
        pause(g);
    } else if (!flow.paused && keyDown(g, scan::F1)) {
        // Help pauses exactly as P does; the page is shown from the next pass on.
        pause(g);
        openHelpPage(g);
    } else if (flow.paused && keyDown(g, scan::G)) {
        flow.paused = false;
        g.helpShown = false;
        g.input->acquireMouse();
        traceScreen(g, "play");
    } else if (flow.paused && !g.helpShown && keyDown(g, scan::F1)) {
        openHelpPage(g);
    }
}

}  // namespace

void blt(Game& g) {
    try {
        if (!g.s.flow.paused) {
            if (!playOneFrame(g)) return;
        } else if (g.helpShown) {
            showHelpPage(g);
        } else {
            // A paused pass draws nothing; the picture stays for one more frame of time.
            refreshDisplay(g);
        }
        handleKeys(g);
    } catch (const GameError& e) {
        // A run-time error of the game abandons the rest of this frame; play goes on with
        // the next. The frame still passes (the screen is shown again), so a run never
        // stalls on a step that fails every time. Any other fault leaves the frame step.
        if (g.trace) g.trace->line("dropped frame: " + std::string(e.what()));
        refreshDisplay(g);
    }
}

}  // namespace kv

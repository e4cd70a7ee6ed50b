#include "front/main_loop.h"

#include "front/best_table_text.h"
#include "front/model_motion.h"
#include "front/name_entry.h"
#include "front/scene_draw.h"
#include "front/title_capsules.h"
#include "front/title_scene.h"
#include "levels/box_wipe.h"
#include "persist/best_players.h"
#include "state/shutdown.h"

namespace kv {
namespace {

constexpr int leftButton = 0;
constexpr int rightButton = 1;
constexpr float tableTurn = 0.02f;
constexpr double endOfGameTurn = 1.0, fullTurn = 360.0;
constexpr int ticksPerCapsuleImage = 3;
constexpr int capsuleImages = 10;
constexpr const char* entryCursor = "<";
constexpr int entryTextX = 10, entryTextY = 10;

// Back to the title screen, storing the typed name first when there is one.
void leaveEndOfGame(Game& g, bool storeName) {
    g.s.flow.nameEntry = false;
    g.s.flow.gameOverScreen = false;
    loadTitleTexture(g, "texture1");
    g.device3d->setAlphaBlend(true);
    g.s.title.modelScale = Vector3{0.5f, 0.5f, 0.5f};
    g.s.title.modelOffset = Vector3{0, 0, 0};
    g.s.title.modelAngle = 0;
    g.s.title.titleFrame = 0;
    if (storeName) storeWinner(g);
    g.sounds->stop(SoundId::outro);
    g.sounds->play(SoundId::intro, true);
    changerlevel(g);
    traceScreen(g, "title");
}

void drawEndOfGameFrame(Game& g) {
    readKeyboard(g);
    if (keyDown(g, scan::Escape)) g.s.flow.running = false;  // the frame is still drawn
    TitleState& t = g.s.title;
    beginScreenFrame(g, modelWorld(t.modelScale, t.modelAngle, t.modelOffset, true));
    t.modelAngle += endOfGameTurn;
    if (t.modelAngle >= fullTurn) t.modelAngle = 0;
    if (g.s.flow.nameEntry)
        g.font->draw(g.display->backBuffer(), entryTextX, entryTextY, g.s.flow.entryText + entryCursor, g.textColour);
    drawGameOverModel(g);
    flipDisplay(g);
}

void nextCapsuleImage(TitleState& t) {
    if (++t.titleTick < ticksPerCapsuleImage) return;
    t.titleTick = 0;
    if (++t.titleImage >= capsuleImages) t.titleImage = 0;
}

}  // namespace

void endOfGamePass(Game& g) {
    const FlowState& f = g.s.flow;
    if (f.nameEntry) nameEntryStep(g);
    readMouse(g);
    if (!f.nameEntry && g.mouseState.buttons[rightButton]) {
        leaveEndOfGame(g, false);
        return;
    }
    if (f.nameEntry && f.entryText.size() == fullEntryLength && keyDown(g, scan::Return)) {
        leaveEndOfGame(g, true);
        return;
    }
    drawEndOfGameFrame(g);
}

void titlePass(Game& g) {
    readKeyboard(g);
    if (keyDown(g, scan::Escape)) FINDUPROGRAMME(g);
    TitleState& t = g.s.title;
    if (t.titleFrame == textureChangeFrame) changeTitleTexture(g);
    moveTitleModel(t);
    beginScreenFrame(g, modelWorld(t.modelScale, t.modelAngle, t.modelOffset, false));
    drawTitleCapsules(g);
    moveTitleCapsules(t);
    t.tableAngle += tableTurn;
    g.textColour = titleTextColour(t.modelAngle);
    drawBestTable(g);
    drawCube(g);
    nextCapsuleImage(t);
    flipDisplay(g);
    readMouse(g);
    if (g.mouseState.buttons[leftButton]) {
        g.sounds->stop(SoundId::intro);
        g.s.flow.running = false;
        changerlevel(g);
    }
}

void Main_Loop(Game& g) {
    traceScreen(g, g.s.flow.gameOverScreen ? "gameover" : "title");
    // These screens always read the mouse, whatever the game before them left: a pause
    // taken in a game's last frame (P, or the focus lost) ends with that game.
    g.s.flow.paused = false;
    g.input->acquireMouse();
    g.input->setPointerFree(true);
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

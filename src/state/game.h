#pragma once
// The running game: its state plus the services the procedures use. Every game
// procedure takes this one object.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "assets/sprites.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/soft3d.h"
#include "platform/text.h"
#include "platform/trace.h"
#include "state/brick_layer.h"
#include "state/game_state.h"
#include "state/random.h"

namespace kv {

// Thrown to end the program: by the shutdown, or when a frame limit is reached.
struct ProgramExit {
    int status = 0;
};

// A run-time error inside a game procedure. The frame step drops the rest of its
// frame on one; elsewhere it ends the program with the current error text.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Game {
    GameState s;

    // Services, owned by the shell for the whole run.
    Display* display = nullptr;
    Input* input = nullptr;
    SoundBank* sounds = nullptr;
    const ResourceStore* store = nullptr;
    Trace* trace = nullptr;
    Sprites sprites;
    Random random;
    // What frames of play start from: the background with the bricks on it.
    BrickLayer brickLayer;

    // The 3D screens (title and end of game): the device drawing into the back buffer
    // (none during play), the picture on the model, the window's font and the colour
    // the screens' texts are drawn in.
    std::unique_ptr<SoftDevice> device3d;
    Texture titleTexture;
    std::unique_ptr<Font> font;
    Rgb8 textColour{1, 1, 1};

    // Last states read from the devices.
    KeyState keyState{};
    MouseState mouseState{};
    // M as seen by the last keyboard read: a press toggles mute once, however long it is held.
    bool muteKeyDown = false;

    // The help page (F1) over a paused game, shown while `helpShown` is set. It is drawn
    // into a picture of its own, never into the display's buffers, so play goes on after
    // it exactly as after a pause. Its font is made the first time it is shown.
    bool helpShown = false;
    uint64_t helpFrames = 0;  // frames shown, for the capsules' animation
    std::unique_ptr<Font> helpFont;
    Surface helpPicture;

    // Runs after every presented frame (advances loopback sound, checks frame limits).
    std::function<void()> afterPresent;
    // Set when the run must not show message boxes (headless runs, tests).
    bool headless = true;
    // A line for standard error under a failure message: what the player can do about it.
    std::string errorHint;
    // The layout every game of this run starts at (1 unless practising a level).
    int startLevel = 1;
    // The first game starts at once, without the title screen before it.
    bool playAtOnce = false;
    // Run once, right after the first game's level is laid out (a loaded state).
    std::function<void(Game&)> afterFirstLayout;
};

// Flips the display chain and lets one frame of time pass.
void flipDisplay(Game& g);
// Shows the front buffer again without exchanging buffers (a paused frame).
void refreshDisplay(Game& g);
// Presents a picture of its own for one frame, leaving the display chain as it is.
void presentPicture(Game& g, const Surface& picture);
// Writes a screen change to the trace.
void traceScreen(Game& g, std::string_view screen);

// Reads the keyboard. M pressed (outside the name entry, where it is a letter) mutes or
// unmutes the sound.
void readKeyboard(Game& g);
void readMouse(Game& g);
inline bool keyDown(const Game& g, int scanCode) {
    return g.keyState[static_cast<size_t>(scanCode)] != 0;
}

}  // namespace kv

#pragma once
// Everything one run of the program owns: the options, the devices made from them and
// the game. The start-up creates the devices in the order the game expects.
#include <fstream>
#include <functional>
#include <memory>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "persist/player_settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "shell/options.h"
#include "state/game.h"

namespace kv {

struct Runtime {
    Options options;
    // The settings remembered from earlier runs, and those this run uses (the command
    // line put over them).
    PlayerSettings remembered;
    PlayerSettings settings;
    std::optional<InputScript> script;
    Trace trace;
    // Open while the run is recorded (--record), with the seed the run uses.
    std::ofstream recording;
    uint64_t recordingSeed = 0;
    // Open while every presented frame's digest is written (--frame-digests).
    std::ofstream frameDigests;
    std::unique_ptr<Display> display;
    std::unique_ptr<Input> input;
    std::unique_ptr<SoundDevice> soundDevice;
    std::unique_ptr<ResourceStore> store;
    std::unique_ptr<SoundBank> sounds;
    Game game;
    // Makes the input device instead of the options' choice (a player program).
    std::function<std::unique_ptr<Input>()> inputFactory;
    // Makes the sound device instead of the options' choice (tests listen to the mix).
    std::function<std::unique_ptr<SoundDevice>()> soundFactory;
    // Called after every presented frame (benchmarks time the start-up with it).
    std::function<void()> onPresent;

    // Device factories following the options.
    void createDisplay();
    void createInput();
    void createSound();
    std::string resourcePath() const;
};

// Runs the program to its end and returns its exit status. Writes the state dump and
// the screenshot asked for by the options on the way out.
int runProgram(Runtime& rt);

}  // namespace kv

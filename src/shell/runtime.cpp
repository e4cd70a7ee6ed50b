#include "shell/runtime.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/frame_digest.h"
#include "platform/input_recorder.h"
#include "platform/mouse_speed.h"
#include "platform/png_writer.h"
#include "platform/paths.h"
#include "platform/sdl_input.h"
#include "shell/player_comforts.h"
#include "shell/startup.h"
#include "state/state_json.h"
#include "state/state_load.h"

namespace kv {
namespace {

// Keeps what the player changed during the run for the next one.
void rememberSettings(const Runtime& rt) {
    const std::optional<WindowHistory> window = rt.display ? rt.display->windowHistory() : std::nullopt;
    const bool muted = rt.sounds ? rt.sounds->muted() : rt.settings.mute;
    const PlayerSettings after = settingsAfterRun(rt.remembered, window, muted);
    if (after == rt.remembered) return;
    const std::string failure = savePlayerSettings(after);
    if (!failure.empty()) std::fprintf(stderr, "kelvarin: %s\n", failure.c_str());
}

// Writes the state dump and the screenshot asked for; false when one of them could not
// be written (each failure has its line on standard error).
bool writeAtExit(Runtime& rt) {
    const Options& o = rt.options;
    bool written = true;
    if (!o.dumpStateFile.empty()) {
        std::ofstream out(pathFromUtf8(o.dumpStateFile), std::ios::binary | std::ios::trunc);
        out << stateToJson(rt.game.s);
        out.close();
        if (!out) {
            std::fprintf(stderr, "kelvarin: cannot write state dump %s\n", o.dumpStateFile.c_str());
            written = false;
        }
    }
    if (!o.screenshotFile.empty()) {
        if (rt.display) {
            try {
                writePng(o.screenshotFile, rt.display->shownPicture());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "kelvarin: %s\n", e.what());
                written = false;
            }
        } else {
            std::fprintf(stderr, "kelvarin: no frame was presented, no screenshot written\n");
            written = false;
        }
    }
    rt.trace.flush();
    rememberSettings(rt);
    return written;
}

}  // namespace

void Runtime::createDisplay() {
    display = options.headless ? createHeadlessDisplay()
                               : createWindowDisplay(!settings.window, windowPlaceOf(settings));
    if (const std::string how = display->presenter(); !how.empty()) trace.line("presenter " + how);
}

void Runtime::createInput() {
    Display* d = display.get();
    auto presented = [d] { return d ? d->presentedFrames() : 0; };
    if (inputFactory) {
        input = inputFactory();
    } else if (script) {
        input = createScriptedInput(*script, presented);
    } else if (options.headless) {
        input = createScriptedInput(InputScript{}, [] { return uint64_t{0}; });  // nobody at the controls
    } else {
        // Only the real mouse is scaled: scripts and replays hold the counts the game used.
        input = createSdlInput();
        if (settings.mouseSpeed != mouseSpeedUnit) input = createScaledMouse(std::move(input), settings.mouseSpeed);
    }
    if (recording.is_open()) input = createRecordingInput(std::move(input), recording, recordingSeed, presented);
}

void Runtime::createSound() {
    const bool mixOnly = options.headless || options.noSound;
    // Only a device that cannot be opened gets the hint, not a damaged sound in the pack.
    if (!mixOnly) game.errorHint = noSoundHint;
    soundDevice = soundFactory ? soundFactory() : openSoundDevice(mixOnly);
    game.errorHint.clear();
}

std::string Runtime::resourcePath() const {
    if (!options.resourcesFile.empty()) return options.resourcesFile;
    // Beside the program in the build folder; where `cmake --install` puts it otherwise
    // (KV_PACK_DIR_FROM_PROGRAM is relative to the program's folder, or absolute).
    const std::filesystem::path here = programFolder();
    const auto installed = (here / KV_PACK_DIR_FROM_PROGRAM / "kelvarin.pak").lexically_normal();
    for (const std::filesystem::path& candidate : {here / "kelvarin.pak", installed}) {
        if (std::filesystem::exists(candidate)) return utf8FromPath(candidate);
    }
    return utf8FromPath(here / "kelvarin.pak");
}

int runProgram(Runtime& rt) {
    Game& g = rt.game;
    if (!rt.options.loadStateFile.empty()) {
        // Read and checked before anything starts, so a bad file changes nothing.
        try {
            auto doc = std::make_shared<const JsonValue>(readStateFile(rt.options.loadStateFile));
            g.afterFirstLayout = [doc](Game& game) { loadState(game.s, *doc); };
        } catch (const StateLoadError& e) {
            std::fprintf(stderr, "kelvarin: %s\n", e.what());
            return 2;
        }
    }
    // A settings file that cannot be used never stops the game: it is reported and set aside.
    LoadedSettings loaded = loadPlayerSettings();
    if (!loaded.note.empty()) std::fprintf(stderr, "kelvarin: %s\n", loaded.note.c_str());
    rt.remembered = loaded.settings;
    rt.settings = settingsForRun(rt.remembered, rt.options);
    g.playAtOnce = rt.options.play;
    g.trace = &rt.trace;
    g.headless = rt.options.headless;
    g.startLevel = rt.options.level;
    std::optional<uint64_t> seed = rt.options.seed ? rt.options.seed : rt.script ? rt.script->seed : std::nullopt;
    if (rt.recording.is_open()) {
        // A recorded run must repeat, so it always runs on a fixed seed, one of its own
        // unless the command line gave one.
        if (!seed) seed = std::random_device{}() & 0xFFFFFFu;
        rt.recordingSeed = *seed;
    }
    g.random = Random(seed);
    rt.trace.setFrameClock([&rt] { return rt.display ? rt.display->presentedFrames() : 0; });
    const std::optional<uint64_t> frameLimit = rt.options.frames;
    g.afterPresent = [&rt, frameLimit] {
        if (rt.soundDevice) rt.soundDevice->advanceFrame();
        if (rt.frameDigests.is_open())
            rt.frameDigests << rt.display->presentedFrames() << ' ' << digestText(frameDigest(rt.display->shownPicture()))
                            << '\n';
        if (rt.onPresent) rt.onPresent();
        if (frameLimit && rt.display->presentedFrames() >= *frameLimit) throw ProgramExit{0};
    };
    int status = 0;
    try {
        loadHandler(rt);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    // A run asked for a file it did not get has failed, whatever its own end.
    if (!writeAtExit(rt) && status == 0) status = 1;
    return status;
}

}  // namespace kv

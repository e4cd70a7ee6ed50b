/*
 * Turns the command-line arguments into Options and supplies the usage and version text.
 * parseOptions walks the arguments once, left to right. Flags set booleans, value options take the
 * next argument, and whole-number options also pass through wholeNumber. The first error ends
 * parsing and is returned as a message instead of Options. A repeated option overrides the earlier
 * one, since each match assigns again.
 */
#include "shell/options.h"

#include <charconv>

#include "persist/player_settings.h"

namespace kv {
namespace {

std::optional<uint64_t> wholeNumber(const std::string& s) {
    uint64_t v = 0;
    // from_chars accepts plain digits only. For example, "12" gives 12, while "12a", "-1", "+1", "
    // 1" and values above the uint64_t range give nullopt.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> std::optional<std::string> {
            // The value must be present and non-empty: a final "--trace" and "--trace ''" both
            // report a missing value.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return "option " + a + " needs a value";
            // Advancing i here consumes the value, so the loop does not read it again as an
            // option.
            out = args[++i];
            return std::nullopt;
        };
        auto numberValue = [&](std::optional<uint64_t>& out) -> std::optional<std::string> {
            std::string text;
            // A missing value is reported before the number check.
            if (auto err = value(text)) return err;
            auto n = wholeNumber(text);
            if (!n) return "option " + a + " needs a whole number, not '" + text + "'";
            out = n;
            return std::nullopt;
        };
        std::optional<std::string> err;
        if (a == "--window") o.window = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--no-sound") o.noSound = true;
        else if (a == "--frames") err = numberValue(o.frames);
        else if (a == "--seed") err = numberValue(o.seed);
        else if (a == "--input") err = value(o.inputFile);
        else if (a == "--dump-state") err = value(o.dumpStateFile);
        else if (a == "--screenshot") err = value(o.screenshotFile);
        else if (a == "--trace") err = value(o.traceFile);
        else if (a == "--record") err = value(o.recordFile);
        else if (a == "--frame-digests") err = value(o.frameDigestsFile);
        else if (a == "--resources") err = value(o.resourcesFile);
        else if (a == "--play") o.play = true;
        else if (a == "--load-state") err = value(o.loadStateFile);
        else if (a == "--level") {
            std::optional<uint64_t> n;
            err = numberValue(n);
            // *n is read only when parsing succeeded. "--level 0" and "--level 13" are rejected,
            // and 1 to 12 are stored.
            if (!err && (*n < 1 || *n > 12)) err = "option --level needs a level from 1 to 12, not " + std::to_string(*n);
            if (!err) o.level = static_cast<int>(*n);
        }
        else if (a == "--mouse-speed") {
            std::string text;
            err = value(text);
            // The result is stored first and then tested. A failed parse ends parsing with the
            // range message, so the stored value is never used.
            if (!err && !(o.mouseSpeed = parseMouseSpeed(text)))
                err = "option --mouse-speed needs a number from 0.25 to 4, not '" + text + "'";
        }
        else if (a == "--volume") {
            std::string text;
            err = value(text);
            if (!err && !(o.volume = parseVolume(text)))
                err = "option --volume needs a whole number from 0 to 100, not '" + text + "'";
        }
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else err = "unknown option '" + a + "' (see --help)";
        // The first error is returned at once, and later arguments are not read.
        if (err) return *err;
    }
    // With no arguments every option keeps its default.
    return o;
}

// parseOptions also accepts -h, although this text lists only --help.
std::string usageText() {
    return "Usage: kelvarin [OPTION]...\n"
           "A bat-and-ball brick-breaker. With no option the game takes the whole desktop.\n"
           "\n"
           "  --window             play in a resizable window instead of the full desktop\n"
           "  --headless           no window and no audible sound: frames are drawn in memory\n"
           "                       and presented at once; sound is mixed without a device\n"
           "  --no-sound           play without a sound device: sounds are mixed but not\n"
           "                       heard (otherwise the game needs a working sound device)\n"
           "  --frames N           end (exit status 0) after N presented frames\n"
           "  --seed N             seed the random numbers once with N (repeatable runs)\n"
           "  --input FILE         scripted input instead of the mouse and keyboard\n"
           "  --dump-state FILE    at exit, write the game state as JSON\n"
           "  --screenshot FILE    at exit, write the last presented frame as PNG\n"
           "  --trace FILE         write one line per sound operation and screen change\n"
           "  --record FILE        write the seed and every input event to FILE as an input\n"
           "                       script: --input FILE plays the run again exactly\n"
           "  --frame-digests FILE write a digest of every presented frame to FILE, a line\n"
           "                       each, to compare the pictures of two builds\n"
           "  --level N            practice: every game starts at level N (1 to 12)\n"
           "  --play               skip the first title screen: a game starts at once\n"
           "  --load-state FILE    once the first level is laid out, set the variables\n"
           "                       named in FILE (JSON of the --dump-state form)\n"
           "  --resources FILE     read pictures and sounds from FILE instead of the\n"
           "                       kelvarin.pak installed with the program\n"
           "  --mouse-speed F      bat speed: F times the mouse's counts (0.25 to 4,\n"
           "                       default 1; try 0.5 with a fast modern mouse)\n"
           "  --volume N           sound volume in percent (0 to 100, default 100);\n"
           "                       M mutes and unmutes during the game\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "Input script lines: seed N | FRAME mouse DX DY | FRAME down|up left|right |\n"
           "FRAME key down|up NAME (Escape, P, G, K, W, M, F1, Return, Backspace, Space, A..Z) |\n"
           "FRAME focus lost; # comments.\n"
           "\n"
           "In play F1 shows the controls and the capsules (the game waits; G goes on).\n"
           "Full desktop or window, the window's size and place, mute, volume and mouse\n"
           "speed are remembered in ~/.config/kelvarin/settings.conf.\n";
}

// This fixed string is what --version prints.
std::string versionText() { return "kelvarin 0.1.0\n"; }

}  // namespace kv

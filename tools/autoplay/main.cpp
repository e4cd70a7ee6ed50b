// kv_autoplay: plays the game headless with the bot player and records the run as an
// input script, for the golden replays under tests/golden.
//
//   kv_autoplay --out FILE [--keys SCRIPT] [--click-every N] [--aim PIXELS]
//               [--no-capsules] -- GAME OPTIONS...
//
// The game options are those of the game itself (--headless is implied); --frames ends
// the run. The recording starts with the seed, so `kelvarin --headless --input FILE`
// with the same other options plays the run again.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot_input.h"
#include "shell/runtime.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "kv_autoplay: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, keysFile;
    kv::autoplay::BotStyle style;
    size_t i = 0;
    for (; i < args.size() && args[i] != "--"; ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue) out = args[++i];
        else if (a == "--keys" && hasValue) keysFile = args[++i];
        else if (a == "--click-every" && hasValue) style.clickEvery = std::stoi(args[++i]);
        else if (a == "--aim" && hasValue) style.aimSwing = std::stod(args[++i]);
        else if (a == "--no-capsules") style.chaseCapsules = false;
        else return fail("unknown or incomplete option '" + a + "'");
    }
    if (out.empty()) return fail("--out FILE is needed");
    std::vector<std::string> gameArgs(args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, args.size())), args.end());
    auto parsed = kv::parseOptions(gameArgs);
    if (auto* error = std::get_if<std::string>(&parsed)) return fail(*error);

    kv::InputScript keys;
    if (!keysFile.empty()) {
        std::ifstream in(keysFile, std::ios::binary);
        if (!in) return fail("cannot read '" + keysFile + "'");
        std::ostringstream text;
        text << in.rdbuf();
        try {
            keys = kv::parseInputScript(text.str());
        } catch (const kv::ScriptError& e) {
            return fail(keysFile + ": " + e.what());
        }
    }

    auto rt = std::make_unique<kv::Runtime>();
    rt->options = std::get<kv::Options>(parsed);
    rt->options.headless = true;
    if (rt->options.resourcesFile.empty()) rt->options.resourcesFile = KV_PACK_FILE;  // the build's own pack
    if (!rt->options.traceFile.empty()) rt->trace.open(rt->options.traceFile);
    rt->recording.open(out, std::ios::binary | std::ios::trunc);
    if (!rt->recording) return fail("cannot write '" + out + "'");
    kv::Runtime& r = *rt;
    rt->inputFactory = [&r, keys, style] {
        return kv::autoplay::createBotInput(r.game, keys, style, [&r] { return r.display->presentedFrames(); });
    };
    return kv::runProgram(*rt);
}

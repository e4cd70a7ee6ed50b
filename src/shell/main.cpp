// kelvarin: the game's entry point. Reads the command line, then runs the program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/program_arguments.h"
#include "platform/standard_streams.h"
#include "shell/runtime.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "kelvarin: %s\n", message.c_str());
    // Every start-up failure exits with status 2, unlike the 0 of --help and --version and the
    // status runProgram returns.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // This is set before anything is written to the standard streams.
    kv::useBinaryStandardStreams();
    const std::vector<std::string> args = kv::programArguments(argc, argv);
    auto parsed = kv::parseOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) return fail(*error);

    // The runtime is owned by this pointer until main returns.
    auto rt = std::make_unique<kv::Runtime>();
    rt->options = std::get<kv::Options>(parsed);
    // --help takes precedence over --version, and both exit before any file is opened or created.
    if (rt->options.help) {
        std::fputs(kv::usageText().c_str(), stdout);
        return 0;
    }
    if (rt->options.version) {
        std::fputs(kv::versionText().c_str(), stdout);
        return 0;
    }
    if (!rt->options.inputFile.empty()) {
        const std::filesystem::path file = kv::pathFromUtf8(rt->options.inputFile);
        std::ifstream in(file, std::ios::binary);
        // The path is checked both for an open stream and for being a directory.
        if (!in || std::filesystem::is_directory(file)) return fail("cannot read input script '" + rt->options.inputFile + "'");
        std::ostringstream text;
        text << in.rdbuf();
        try {
            // The whole file is read, then parsed in one call; a script error is reported with the
            // file name in front.
            rt->script = kv::parseInputScript(text.str());
        } catch (const kv::ScriptError& e) {
            return fail("input script '" + rt->options.inputFile + "': " + e.what());
        }
    }
    if (!rt->options.traceFile.empty()) {
        try {
            rt->trace.open(rt->options.traceFile);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    if (!rt->options.recordFile.empty()) {
        // An existing recording file is truncated and overwritten.
        rt->recording.open(kv::pathFromUtf8(rt->options.recordFile), std::ios::binary | std::ios::trunc);
        if (!rt->recording) return fail("cannot write recording '" + rt->options.recordFile + "'");
    }
    if (!rt->options.frameDigestsFile.empty()) {
        rt->frameDigests.open(kv::pathFromUtf8(rt->options.frameDigestsFile), std::ios::binary | std::ios::trunc);
        if (!rt->frameDigests) return fail("cannot write frame digests '" + rt->options.frameDigestsFile + "'");
    }
    // The program's own result becomes the exit status.
    return kv::runProgram(*rt);
}

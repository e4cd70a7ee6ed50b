// A headless run mixes its sound without any device: OpenAL loads none of its backends,
// so no sound-server client starts (a PulseAudio client without a runtime folder makes
// a pulse-* folder in the temporary folder at every start).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"

namespace kv::test {
namespace {

TEST(HeadlessAudio, AHeadlessStartOpensNoSoundServer) {
    TempDir dir;
    const std::string temp = dir.file("tmp");
    std::filesystem::create_directories(temp);
    // Without a runtime folder the client would put its folder in TMPDIR: a private one
    // here, so that no other program's folders count.
    const RunResult r =
        runProgram("/usr/bin/env", {"-u", "XDG_RUNTIME_DIR", KV_GAME_EXE, "--headless", "--frames", "3"},
                   dir.file("config"), {{"TMPDIR", temp}});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string made;
    for (const auto& item : std::filesystem::directory_iterator(temp)) made += item.path().filename().string() + " ";
    EXPECT_EQ(made, "") << "a sound server's client was started";
}

}  // namespace
}  // namespace kv::test

// Timed effects and the stall rescue in whole scripted games started with --play and a
// loaded state: when their sounds come, what state they leave, and a picture of each.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

struct EffectRun {
    RunResult result;
    std::string trace;
    std::string state;
    bool screenshot = false;
};

// Runs `frames` frames of a game started at once with `stateJson` loaded; keeps the
// last frame as a PNG named `picture` when one is named, and says whether it was written.
EffectRun runWith(int frames, const std::string& stateJson, const std::string& picture = "") {
    TempDir dir;
    writeText(dir.file("load.json"), stateJson);
    std::vector<std::string> args{"--headless",  "--play",         "--seed",  "3",
                                  "--frames",    std::to_string(frames), "--trace", dir.file("trace.txt"),
                                  "--dump-state", dir.file("state.json"), "--load-state", dir.file("load.json")};
    const std::string png = picture.empty() ? "" : dir.file(picture);
    if (!png.empty()) {
        args.push_back("--screenshot");
        args.push_back(png);
    }
    EffectRun r;
    r.result = runProgram(KV_GAME_EXE, args, dir.file("config"));
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    r.screenshot = !png.empty() && std::filesystem::exists(png) && std::filesystem::file_size(png) > 0;
    return r;
}

bool traceHas(const std::string& trace, const std::string& line) {
    return trace.find("\n" + line + "\n") != std::string::npos || trace.rfind(line + "\n", 0) == 0;
}

TEST(Effects, RainCaughtAtTickTwoFadesFourTimesAndEndsAfter448Frames) {
    // The state a Rainbonus catch leaves when its capsule's tick was 2.
    const std::string rain = R"({"rainActive": true, "rainTimer": 2, "hiddenShown": true, "hiddenShownTimer": 0})";
    EffectRun r = runWith(460, rain, "rain.png");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    // Frame numbers count from 0, so the 98th frame of rain is frame 97.
    for (const char* line : {"97 volume rain -200", "197 volume rain -400", "297 volume rain -600",
                             "397 volume rain -800", "447 stop rain"})
        EXPECT_TRUE(traceHas(r.trace, line)) << line << "\n" << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "rainActive"), "false");
    EXPECT_EQ(dumpedValue(r.state, "rainTimer"), "0");
    EXPECT_EQ(dumpedValue(r.state, "hiddenShown"), "true") << "the hidden bricks stay shown until frame 500";
    EXPECT_EQ(dumpedValue(r.state, "hiddenShownTimer"), "460");
    EXPECT_TRUE(r.screenshot);
}

TEST(Effects, TheStallRescueStartsTheMegaBallAndTheThunder) {
    const std::string stalled =
        R"({"idleFrames": 2974, "ballLaunched": true, "ballX": [300], "ballY": [600], "ballDX": [1],
            "ballDY": [4], "ballSpeed": [4]})";
    EffectRun r = runWith(3, stalled);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_TRUE(traceHas(r.trace, "0 play thunder once")) << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "stallStage"), "1");
    EXPECT_EQ(dumpedValue(r.state, "megaActive"), "true");
    EXPECT_EQ(dumpedValue(r.state, "megaTimer"), "2");
    EXPECT_EQ(dumpedValue(r.state, "thunderActive"), "true");
    EXPECT_EQ(dumpedValue(r.state, "thunderImage"), "2") << "the flash starts in the frame after the rescue";
    EXPECT_EQ(dumpedValue(r.state, "idleFrames"), "1") << "the mega frames hold it at 0 before the rescue counts";
}

TEST(Effects, SixteenBigBallsUnderMegaAndTheSeaStrip) {
    std::string xs, ys, dxs, dys, speeds;
    for (int i = 0; i < 16; ++i) {
        const char* sep = i == 0 ? "" : ", ";
        xs += sep + std::to_string(80 + 55 * i);
        ys += sep + std::to_string(420 + 10 * (i % 4));
        dxs += sep + std::string(i % 2 == 0 ? "2" : "-2");
        dys += sep + std::string("-5");
        speeds += sep + std::string("5");
    }
    const std::string mega = R"({"megaActive": true, "megaTimer": 1690, "ballCount": 16, "ballWidth": 18,
        "ballHeight": 18, "ballLaunched": true, "ballX": [)" + xs + R"(], "ballY": [)" + ys + R"(], "ballDX": [)" +
                             dxs + R"(], "ballDY": [)" + dys + R"(], "ballSpeed": [)" + speeds + R"(]})";
    EffectRun r = runWith(10, mega, "mega.png");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_TRUE(traceHas(r.trace, "9 play finbonuss once")) << r.trace;
    EXPECT_EQ(dumpedValue(r.state, "megaActive"), "false");
    EXPECT_EQ(dumpedValue(r.state, "seaImage"), "2") << "ten frames: two images of five frames each";
    EXPECT_EQ(dumpedValue(r.state, "seaTick"), "0");
    EXPECT_TRUE(r.screenshot);
}

}  // namespace
}  // namespace kv::test

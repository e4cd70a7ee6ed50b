// The player's comforts in whole runs: the help page (F1), mute (M) and volume heard on
// the loopback output, the mouse speed left off scripted input, and the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/scripted_input.h"
#include "platform/sound_loopback.h"
#include "shell/runtime.h"
#include "support/run_program.h"
#include "support/state_json.h"
#include "support/test_env.h"
#include "support/trace_lines.h"

namespace kv::test {
namespace {

// ---- Runs of the program as a player's script would run it ----

struct GameRun {
    RunResult result;
    std::string trace, state, screenshot, settings;
};

// Each call runs in a fresh temporary folder, so no settings or best-players table carries over
// between calls. The seed is always 7, so two calls with the same script differ only by `extra`
// and `settings`. `extra` comes after the standard arguments.
GameRun run(const std::string& script, const std::vector<std::string>& extra = {}, const std::string& settings = "",
        const std::string& keepScreenshot = "") {
    TempDir dir;
    const std::string config = dir.file("config");
    // An empty `settings` writes no file at all, so the program starts as if it had never been
    // run.
    if (!settings.empty()) {
        std::filesystem::create_directories(config + "/kelvarin");
        writeText(config + "/kelvarin/settings.conf", settings);
    }
    writeText(dir.file("input.txt"), script);
    std::vector<std::string> args{"--headless", "--seed", "7", "--input", dir.file("input.txt"), "--trace",
                                  dir.file("trace.txt"), "--dump-state", dir.file("state.json"),
                                  "--screenshot", dir.file("shot.png")};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun r;
    r.result = runProgram(KV_GAME_EXE, args, config);
    r.trace = readText(dir.file("trace.txt"));
    r.state = readText(dir.file("state.json"));
    r.screenshot = readText(dir.file("shot.png"));
    r.settings = readText(config + "/kelvarin/settings.conf");
    // The screenshot is copied to the caller's path when one is given, replacing any earlier copy,
    // so the page can be looked at after the test.
    if (!keepScreenshot.empty()) std::filesystem::copy_file(dir.file("shot.png"), keepScreenshot,
                                                            std::filesystem::copy_options::overwrite_existing);
    return r;
}

// Removes only the first occurrence of `line`; a trace without it comes back unchanged. For
// example, dropping "101 screen help\n" from the F1 run leaves what the P run should have traced.
std::string withoutLine(std::string trace, const std::string& line) {
    const size_t at = trace.find(line);
    if (at != std::string::npos) trace.erase(at, line.size());
    return trace;
}

// A left click on the title screen, pressed at frame 10 and released at 12, starts the game.
constexpr const char* startGame = "10 down left\n12 up left\n";

// F1 must act exactly as P does, adding only its help line. Both "screen pause" and "screen help"
// appear at 101, the frame F1 is released. The second "screen play" line is the resume at G, at
// 150.
TEST(HelpPage, F1PausesAsPAndGGoesOnToTheSameGame) {
    const GameRun byP = run(std::string(startGame) + "100 key down P\n101 key up P\n150 key down G\n151 key up G\n"
                                                 "250 key down Escape\n");
    const GameRun byF1 = run(std::string(startGame) + "100 key down F1\n101 key up F1\n150 key down G\n151 key up G\n"
                                                  "250 key down Escape\n");
    ASSERT_EQ(byP.result.status, 0) << byP.result.err;
    ASSERT_EQ(byF1.result.status, 0) << byF1.result.err;
    EXPECT_EQ(frameOf(byF1.trace, "screen pause"), 101) << byF1.trace;
    EXPECT_EQ(frameOf(byF1.trace, "screen help"), 101) << byF1.trace;
    EXPECT_EQ(frameOf(byF1.trace, "screen play", 1), 150) << byF1.trace;
    EXPECT_EQ(withoutLine(byF1.trace, "101 screen help\n"), byP.trace) << "the same game, the same sounds";
    EXPECT_TRUE(byF1.state == byP.state) << "the same dumped state";
    ASSERT_FALSE(byP.screenshot.empty());
    EXPECT_TRUE(byF1.screenshot == byP.screenshot) << "play goes on with the same pictures";
}

// Runs of 140 and 143 frames with the same F1 must give different pictures, which shows the page
// is animated. After P at 101 and F1 at 110, 149 frames leaves the page 39 frames old, the same as
// 140 − 101. So its picture must equal the page run's.
TEST(HelpPage, ShowsAnAnimatedPageOverThePauseAndOnlyDuringPlay) {
    const std::string f1 = std::string(startGame) + "100 key down F1\n101 key up F1\n";
    // When this variable is set, the page run's screenshot is also copied to the path it names.
    const char* keep = std::getenv("KV_KEEP_HELP_SCREENSHOT");  // for looking at the page
    const GameRun page = run(f1, {"--frames", "140"}, "", keep ? keep : "");
    const GameRun later = run(f1, {"--frames", "143"});
    const GameRun paused = run(std::string(startGame) + "100 key down P\n101 key up P\n", {"--frames", "140"});
    ASSERT_EQ(page.result.status, 0) << page.result.err;
    EXPECT_EQ(dumpedValue(page.state, "paused"), "true");
    EXPECT_FALSE(page.screenshot == paused.screenshot) << "the page is shown over the paused picture";
    EXPECT_FALSE(page.screenshot == later.screenshot) << "the capsules move";
    // P first, then F1: the page comes up over the pause; on the title screen F1 does nothing.
    const GameRun afterP = run(std::string(startGame) + "100 key down P\n101 key up P\n110 key down F1\n111 key up F1\n",
                               {"--frames", "149"});
    EXPECT_EQ(frameOf(afterP.trace, "screen help"), 110) << afterP.trace;
    EXPECT_TRUE(afterP.screenshot == page.screenshot) << "the same page, as long after it opened";
    const GameRun title = run("5 key down F1\n6 key up F1\n", {"--frames", "40"});
    EXPECT_EQ(frameOf(title.trace, "screen help"), -1) << title.trace;
}

// ---- Listening to the loopback output of a run in this process ----

// The loopback device, with every frame's mix kept for the test to listen to.
class ListeningDevice final : public SoundDevice {
public:
    // `frames` is held by reference and filled as the game plays, so the vector must outlive the
    // device.
    explicit ListeningDevice(std::vector<std::vector<int16_t>>& frames) : frames_(frames) {}
    std::unique_ptr<SoundBuffer> createBuffer(std::span<const uint8_t> wave) override {
        return device_->createBuffer(wave);
    }
    // Each presented frame appends one mix of kSamplesPerFrame samples, so `frames` has exactly
    // one entry per frame.
    void advanceFrame() override { frames_.push_back(device_->render(LoopbackSoundDevice::kSamplesPerFrame)); }
    void setOutputGain(float factor) override { device_->setOutputGain(factor); }

private:
    std::unique_ptr<LoopbackSoundDevice> device_ = openLoopbackSoundDevice();
    std::vector<std::vector<int16_t>>& frames_;
};

// `status` stays −1 until the run returns.
struct Heard {
    int status = -1;
    std::vector<std::vector<int16_t>> frames;  // the mix of each presented frame
    std::string trace;
    bool mutedAtEnd = false;
};

// Runs the program in this process rather than as a child, so the sound device can be swapped for
// a ListeningDevice. A `volume` of nullopt leaves the level unset.
Heard listen(const std::string& script, std::optional<int> volume, uint64_t frames) {
    TempDir dir;
    // Points the settings folder at a fresh temporary folder so that no remembered volume or mute
    // affects the run. The variable stays set for the rest of the process.
    setEnv("XDG_CONFIG_HOME", dir.file("config"));
    Heard heard;
    auto rt = std::make_unique<Runtime>();
    rt->options.headless = true;
    rt->options.seed = 7;
    rt->options.frames = frames;
    rt->options.volume = volume;
    rt->options.resourcesFile = KV_PACK_FILE;
    rt->script = parseInputScript(script);
    rt->trace.open(dir.file("trace.txt"));
    rt->soundFactory = [&heard] { return std::make_unique<ListeningDevice>(heard.frames); };
    heard.status = runProgram(*rt);
    // `sounds` may be null, in which case the run counts as not muted. The flag is read before
    // `rt` is destroyed.
    heard.mutedAtEnd = rt->sounds && rt->sounds->muted();
    // The runtime is destroyed before its trace file is read.
    rt.reset();
    heard.trace = readText(dir.file("trace.txt"));
    return heard;
}

// Sums the squared samples over frames [from, to), stopping at the last frame heard. Halving every
// sample quarters the sum, which is why 50 percent volume expects 10·log10(0.25) ≈ −6.02 dB.
double energy(const Heard& h, size_t from, size_t to) {
    double sum = 0;
    for (size_t f = from; f < to && f < h.frames.size(); ++f)
        for (int16_t s : h.frames[f]) sum += static_cast<double>(s) * s;
    return sum;
}

// A run with fewer than `to` frames never matches.
bool sameFrames(const Heard& a, const Heard& b, size_t from, size_t to) {
    for (size_t f = from; f < to; ++f)
        if (f >= a.frames.size() || f >= b.frames.size() || a.frames[f] != b.frames[f]) return false;
    return true;
}

// Half volume must lower the energy by 6.02 dB. Zero volume must give exact silence on every
// frame. The traces must be identical, because volume changes only what is heard.
TEST(SoundLevel, VolumeScalesWhatIsHeardAndNothingElse) {
    const std::string script = "# the title screen's music\n";
    const Heard full = listen(script, std::nullopt, 240);
    const Heard half = listen(script, 50, 240);
    const Heard none = listen(script, 0, 240);
    ASSERT_EQ(full.status, 0);
    ASSERT_EQ(full.frames.size(), 240u);
    const double loud = energy(full, 30, 240);
    ASSERT_GT(loud, 0) << "the title music plays";
    const double decibels = 10 * std::log10(energy(half, 30, 240) / loud);
    EXPECT_NEAR(decibels, -6.02, 0.05) << "50 percent of the amplitude";
    EXPECT_EQ(energy(none, 0, 240), 0.0);
    EXPECT_EQ(half.trace, full.trace);
    EXPECT_EQ(none.trace, full.trace);
}

// M toggles: pressed at 60 and again at 150, so frames 62–149 are silent. Frames 153 onward must
// match the unmuted run sample for sample, which shows the music kept advancing while it was
// silent. Two presses leave the game unmuted; one press, in the last check, leaves it muted.
TEST(SoundLevel, MSilencesTheOutputAndTheMusicGoesOnWhereItWould) {
    const Heard plain = listen("", std::nullopt, 240);
    const Heard muted = listen("60 key down M\n62 key up M\n150 key down M\n152 key up M\n", std::nullopt, 240);
    ASSERT_EQ(muted.status, 0);
    ASSERT_EQ(muted.frames.size(), 240u);
    EXPECT_TRUE(sameFrames(muted, plain, 0, 60)) << "as loud as ever before M";
    EXPECT_EQ(energy(muted, 62, 150), 0.0) << "silent while muted";
    EXPECT_GT(energy(plain, 62, 150), 0.0);
    EXPECT_TRUE(sameFrames(muted, plain, 153, 240)) << "unmuted, the music is where it would have been";
    EXPECT_EQ(muted.trace, plain.trace);
    EXPECT_FALSE(muted.mutedAtEnd);
    EXPECT_TRUE(listen("10 key down M\n11 key up M\n", std::nullopt, 40).mutedAtEnd);
}

// ---- M as a letter, and the settings file ----

std::string tableFile(const std::vector<std::string>& names, const std::vector<std::string>& scores) {
    // `names` and `scores` must each hold at least six entries, written as name0–name5 and
    // High0–High5.
    std::string s = "[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n\"played\"=\"true\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"name" + std::to_string(k) + "\"=\"" + names[k] + "\"\n";
    for (size_t k = 0; k < 6; ++k) s += "\"High" + std::to_string(k) + "\"=\"" + scores[k] + "\"\n";
    return s;
}

// Level 12 is cleared with the pause chord: P, then K and W held through G. The score beats the
// lowest of 600…100, so the end-of-game screen asks for a name. There, M, O and E type "MOE"
// rather than muting, so no settings file appears. The second run reuses the same config folder.
TEST(PlayerSettingsRun, MInTheNameEntryIsALetterAndElsewhereMutesAndIsRemembered) {
    TempDir dir;
    const std::string config = dir.file("config");
    std::filesystem::create_directories(config + "/kelvarin");
    writeText(config + "/kelvarin/registry.reg",
              tableFile({"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"}, {"600", "500", "400", "300", "200", "100"}));
    writeText(dir.file("input.txt"),
              "5 down left\n7 up left\n"
              "100 key down P\n102 key up P\n105 key down K\n105 key down W\n"
              "110 key down G\n112 key up G\n112 key up K\n112 key up W\n"
              "400 key down M\n402 key up M\n406 key down O\n407 key up O\n408 key down E\n409 key up E\n"
              "420 key down Return\n421 key up Return\n600 key down Escape\n");
    const RunResult r = runProgram(KV_GAME_EXE, {"--headless", "--seed", "7", "--level", "12", "--input",
                                                 dir.file("input.txt")}, config);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(readText(config + "/kelvarin/registry.reg").find("=\"MOE\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(config + "/kelvarin/settings.conf")) << "nothing was muted";

    // M on the title screen after it: muted, and remembered for the next run.
    writeText(dir.file("input.txt"), "5 key down M\n6 key up M\n20 key down Escape\n");
    const RunResult mute = runProgram(KV_GAME_EXE, {"--headless", "--input", dir.file("input.txt")}, config);
    ASSERT_EQ(mute.status, 0) << mute.err;
    // The surrounding newlines make this match a whole line only.
    EXPECT_NE(readText(config + "/kelvarin/settings.conf").find("\nmute = yes\n"), std::string::npos);
}

// An unreadable value must give exactly one line on standard error, naming the set-aside
// settings.conf.bad, and the title must still show. Because nothing changed, no settings file is
// written back.
TEST(PlayerSettingsRun, ADamagedFileIsSetAsideAndTheGameStarts) {
    const GameRun r = run("", {"--frames", "30"}, "volume = very loud\n");
    EXPECT_EQ(r.result.status, 0);
    EXPECT_EQ(std::count(r.result.err.begin(), r.result.err.end(), '\n'), 1) << r.result.err;
    EXPECT_NE(r.result.err.find("settings.conf.bad"), std::string::npos) << r.result.err;
    EXPECT_NE(frameOf(r.trace, "screen title"), -1);
    EXPECT_TRUE(r.settings.empty()) << "nothing changed, nothing written";
}

// --volume 90 and --mouse-speed 2 override the file's 40 and 0.5 for this run only. The file,
// including its own comment line, must stay byte for byte as it was.
TEST(PlayerSettingsRun, CommandLineValuesHoldForTheirRunOnly) {
    const std::string remembered = "# mine\nvolume = 40\nmouse-speed = 0.5\n";
    const GameRun r = run("20 key down Escape\n", {"--volume", "90", "--mouse-speed", "2"}, remembered);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(r.settings, remembered) << "the file is left as it was";
}

// With a speed of 0.25, the 100-pixel scripted move at frame 80 must land the bat where it lands
// at full speed, and the whole dumped state must match.
TEST(PlayerSettingsRun, ScriptedMotionIsNeverScaled) {
    const std::string script = std::string(startGame) + "80 mouse 100 0\n90 key down Escape\n";
    const GameRun plain = run(script);
    const GameRun slow = run(script, {"--mouse-speed", "0.25"});
    ASSERT_EQ(slow.result.status, 0) << slow.result.err;
    EXPECT_EQ(dumpedValue(slow.state, "batX"), dumpedValue(plain.state, "batX"));
    EXPECT_TRUE(slow.state == plain.state);
}

}  // namespace
}  // namespace kv::test

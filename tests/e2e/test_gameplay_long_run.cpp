// A long game steered by a scripted bat: a player in this process follows the ball
// frame by frame and writes down its mouse motion; the game run with that script must
// then play the same game, keep the ball in play, break bricks for 10 points each and
// hold every ball's vertical speed between 3.5 and 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "assets/resource_store.h"
#include "assets/sound_bank.h"
#include "levels/brick_lists.h"
#include "levels/layouts.h"
#include "platform/display.h"
#include "platform/trace.h"
#include "shell/frame_step.h"
#include "state/firstcome.h"
#include "state/init_surfaces.h"
#include "state/json_reader.h"
#include "state/state_json.h"
#include "state/state_load.h"
#include "support/fake_sound.h"
#include "support/run_program.h"
#include "support/state_json.h"

namespace kv::test {
namespace {

constexpr int brickColumns = 20;
constexpr int brickRows = 8;
constexpr int totalBricks = brickColumns * brickRows;
constexpr uint64_t seed = 11;

// Eight rows of twenty ordinary bricks, nothing else; the ball in flight; a Bonusgun
// capsule far above the screen, falling for the whole run, so no capsule is released.
std::string startState() {
    std::ostringstream s;
    s << R"({"ballLaunched": true, "ballX": [300], "ballY": [640], "ballDX": [1.5], "ballDY": [-4], "ballSpeed": [4],)"
      << R"( "capsules": {"Bonusgun": {"falling": true, "y": -1000000}}, "bricks": {)";
    for (int row = 0; row < brickRows; ++row) {
        s << "\"Brique" << row + 1 << "\": {\"rect\": [";
        for (int c = 0; c < brickColumns; ++c) {
            const int left = 112 + 40 * c, top = 300 + 20 * row;
            s << (c ? "," : "") << "[" << left << "," << top << "," << left + 40 << "," << top + 20 << "]";
        }
        s << "]}, ";
    }
    s << R"("Incassable": {"last": -1}, "Cachee": {"last": -1}}})";
    return s.str();
}

int bricksLeft(const GameState& s) {
    int n = 0;
    for (const BrickList& list : s.bricks.bricks) n += list.last + 1;
    return n;
}

// Reads the mouse for the game: moves the bat so that the ball will meet it in a zone
// chosen to send it towards the bricks that are left, never the random centre zone.
class Player final : public Input {
public:
    Game* g = nullptr;
    std::string script;

    void readKeyboard(KeyState& keys) override { keys = KeyState{}; }
    void acquireMouse() override {}
    void unacquireMouse() override {}
    void readMouse(MouseState& mouse) override {
        mouse = MouseState{};
        const GameState& s = g->s;
        const double ballX = std::clamp(s.balls.ballX[0] + s.balls.ballDX[0], 1.0, 1008.0);
        const int k = zone(ballX + 7.5);
        // The middle of zone k on a 105-pixel contact range: 5.25 pixels per zone step.
        const int index = k < 0 ? k + 11 : k + 9;
        const double target = std::clamp(ballX + 15 - 5.25 * index, 0.0, 934.0);
        mouse.x = static_cast<int32_t>(std::lround((target - s.bat.batX) / 2));
        const uint64_t frame = g->display->presentedFrames();
        if (mouse.x != 0) script += std::to_string(frame) + " mouse " + std::to_string(mouse.x) + " 0\n";
    }

private:
    int zone(double ballCentre) const {
        const GameState& s = g->s;
        double sum = 0;
        int n = 0;
        for (int k = Brique1; k <= Brique8; ++k) {
            const BrickList& list = s.bricks.bricks[static_cast<size_t>(k)];
            for (int i = 0; i <= list.last; ++i) {
                sum += list.rect[static_cast<size_t>(i)].left + 20;
                ++n;
            }
        }
        const double aim = n ? sum / n : 512;
        const int size = 2 + static_cast<int>(g->display->presentedFrames() / 150 % 6);  // 2 .. 7
        return ballCentre < aim ? size : -size;
    }
};

struct Observed {
    double lowestDY = 100, highestDY = 0;
};

TEST(GameplayLongRun, AScriptedBatKeepsTheBallInPlayAndBricksScoreTenEach) {
    constexpr int frames = 4000;
    const std::string state = startState();

    // The game in this process, set up as the program sets up a game started at once.
    const ResourceStore store = ResourceStore::open(KV_PACK_FILE);
    Trace trace;
    FakeSoundDevice device;
    SoundBank bank{device, trace};
    bank.loadAll(store);
    auto display = createHeadlessDisplay();
    Player player;
    auto game = std::make_unique<Game>();
    Game& g = *game;
    player.g = &g;
    g.store = &store;
    g.display = display.get();
    g.input = &player;
    g.sounds = &bank;
    g.random = Random(seed);
    firstcome(g);
    InitSurfaces(g);
    niveau1(g);
    clearHiddenMarks(g);
    g.s.flow.running = true;
    loadState(g.s, parseJson(state));
    ASSERT_EQ(bricksLeft(g.s), totalBricks);

    Observed seen;
    std::vector<std::string> dumps;
    const std::vector<int> checkpoints{1000, 2500, frames};
    for (int frame = 1; frame <= frames; ++frame) {
        blt(g);
        const BallState& b = g.s.balls;
        ASSERT_EQ(g.s.score.lives, 2) << "ball lost in frame " << frame - 1;
        ASSERT_EQ(b.ballCount, 1);
        ASSERT_EQ(g.s.score.level, 1) << "the run should not clear the level";
        ASSERT_EQ(g.s.score.score, 10 * (totalBricks - bricksLeft(g.s))) << "frame " << frame - 1;
        ASSERT_LT(g.s.score.idleFrames, 2975) << "no long stall";
        seen.lowestDY = std::min(seen.lowestDY, std::abs(b.ballDY[0]));
        seen.highestDY = std::max(seen.highestDY, std::abs(b.ballDY[0]));
        if (std::find(checkpoints.begin(), checkpoints.end(), frame) != checkpoints.end())
            dumps.push_back(stateToJson(g.s));
    }
    EXPECT_GE(seen.lowestDY, 3.5);
    EXPECT_LE(seen.highestDY, 7);
    const int broken = totalBricks - bricksLeft(g.s);
    EXPECT_GT(broken, 30) << "the bat sends the ball back to the bricks";

    // The game program, fed the player's script, plays the same game.
    TempDir dir;
    writeText(dir.file("input.txt"), player.script);
    writeText(dir.file("load.json"), state);
    for (size_t c = 0; c < checkpoints.size(); ++c) {
        const std::string dumpFile = dir.file("state" + std::to_string(c) + ".json");
        const RunResult r = runProgram(KV_GAME_EXE,
                                       {"--headless", "--play", "--seed", std::to_string(seed), "--frames",
                                        std::to_string(checkpoints[c]), "--input", dir.file("input.txt"),
                                        "--load-state", dir.file("load.json"), "--dump-state", dumpFile, "--trace",
                                        dir.file("trace.txt")},
                                       dir.file("config"));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(readText(dir.file("trace.txt")).find("\n0 screen play\n"), std::string::npos)
            << "play starts at frame 0";
        const std::string dump = readText(dumpFile);
        for (const char* name : {"score", "lives", "level", "ballCount", "ballX", "ballY", "ballDX", "ballDY",
                                 "ballSpeed", "batX", "bricks", "idleFrames"})
            EXPECT_EQ(dumpedValue(dump, name), dumpedValue(dumps[c], name)) << name << " after " << checkpoints[c];

        const JsonValue doc = parseJson(dump);
        const int count = static_cast<int>(doc.member("ballCount")->number);
        const auto& dy = doc.member("ballDY")->items;
        const auto& speed = doc.member("ballSpeed")->items;
        ASSERT_EQ(count, 1);
        for (int i = 0; i < count; ++i) {
            EXPECT_GE(std::abs(dy[static_cast<size_t>(i)].number), 3.5) << checkpoints[c];
            EXPECT_LE(std::abs(dy[static_cast<size_t>(i)].number), 7) << checkpoints[c];
            EXPECT_EQ(speed[static_cast<size_t>(i)].number, std::abs(dy[static_cast<size_t>(i)].number));
        }
        int left = 0;
        for (const auto& [kind, list] : doc.member("bricks")->members)
            left += static_cast<int>(list.member("last")->number) + 1;
        EXPECT_EQ(doc.member("score")->number, 10 * (totalBricks - left)) << checkpoints[c];
        EXPECT_LT(left, totalBricks);
    }
}

}  // namespace
}  // namespace kv::test

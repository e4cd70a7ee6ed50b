// What the effect reset ends: every timed effect off with its counters zeroed, their
// sounds stopped, and nothing left for the effect steps to do afterwards.
#include <gtest/gtest.h>

#include "bonus/effects.h"
#include "effects_fixture.h"
#include "state/win.h"

namespace kv {
namespace {

using test::EffectsFixture;

// Every timed effect is switched on with nonzero counters, and score, lives, idle count and one
// unbreakable brick are set. win must then end the effects and leave the rest alone.
TEST(EffectReset, EndsEveryTimedEffectAndStopsItsSounds) {
    EffectsFixture f;
    EffectState& e = f.g.s.effects;
    e.rainActive = true, e.rainImage = 3, e.rainTimer = 120;
    e.hiddenShown = true, e.hiddenShownTimer = 200;
    e.windActive = true, e.windTimer = 40;
    e.megaActive = true, e.megaTimer = 900;
    e.excShown = true, e.excImage = 5, e.excTimer = 77;
    e.wallDissolve = true, e.wallDissolveTick = 60;
    e.thunderActive = true, e.thunderImage = 4, e.thunderCycles = 6;
    e.stallStage = 2;
    e.seaImage = 6, e.seaTick = 3;
    f.g.s.score.idleFrames = 1234;
    f.g.s.score.score = 4321;
    f.g.s.score.lives = 3;
    f.addBrick(Incassable, test::brickAt(100, 100));

    win(f.g);

    // The flags and counters are read only after win, so the tables hold the values it left.
    const struct {
        const char* name;
        bool on;
    } flags[] = {{"rainActive", e.rainActive},   {"hiddenShown", e.hiddenShown},     {"windActive", e.windActive},
                 {"megaActive", e.megaActive},   {"excShown", e.excShown},           {"wallDissolve", e.wallDissolve},
                 {"thunderActive", e.thunderActive}};
    for (const auto& flag : flags) EXPECT_FALSE(flag.on) << flag.name;
    const struct {
        const char* name;
        int value;
    } counters[] = {{"rainImage", e.rainImage},         {"rainTimer", e.rainTimer},
                    {"hiddenShownTimer", e.hiddenShownTimer}, {"windTimer", e.windTimer},
                    {"megaTimer", e.megaTimer},         {"excImage", e.excImage},
                    {"excTimer", e.excTimer},           {"wallDissolveTick", e.wallDissolveTick},
                    {"thunderImage", e.thunderImage},   {"thunderCycles", e.thunderCycles},
                    {"stallStage", e.stallStage},       {"seaImage", e.seaImage},
                    {"seaTick", e.seaTick}};
    for (const auto& counter : counters) EXPECT_EQ(counter.value, 0) << counter.name;
    // Exactly these five stops, in this order. The later call expects nothing, so each call sees
    // only the operations made since the one before.
    EXPECT_EQ(f.newOps(), (std::vector<std::string>{"wind stop", "finbonuss stop", "exclamm stop", "rain stop",
                                                    "thunder stop"}));
    // The score, lives and idle counter are not part of the effect reset and keep their values.
    EXPECT_EQ(f.g.s.score.idleFrames, 1234) << "the idle counter carries on";
    EXPECT_EQ(f.g.s.score.score, 4321);
    EXPECT_EQ(f.g.s.score.lives, 3);

    // Nothing is left running: only the sea strip is drawn, and no brick dissolves.
    for (int frame = 0; frame < 100; ++frame) {
        windStep(f.g);
        wallStep(f.g);
        thunderStep(f.g);
        hiddenShownStep(f.g);
        rainStep(f.g);
        exclamationStep(f.g);
        drawMegaTrails(f.g);
    }
    EXPECT_EQ(test::litPixels(f.back(), Rect{0, 0, 1024, 768}), 0);
    // The single unbreakable brick is still there, so the wall dissolve did not start again.
    EXPECT_EQ(f.bricksLeft(Incassable), 1);
    EXPECT_TRUE(f.newOps().empty());
    EXPECT_EQ(f.g.s.score.idleFrames, 1234) << "no mega frame holds it at 0";
}

}  // namespace
}  // namespace kv

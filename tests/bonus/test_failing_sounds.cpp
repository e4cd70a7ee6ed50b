// A sound that fails while the game runs (a buffer that cannot play, stop or change)
// is only a silence: the game logic around it goes on, and the trace says what failed.
#include <gtest/gtest.h>

#include "bonus/catches.h"
#include "bonus_fixture.h"
#include "support/run_program.h"

namespace kv {
namespace {

using test::BonusFixture;

// Every buffer call except setFrequency throws SoundError, so each play, stop, volume change or
// status query fails.
class BrokenBuffer final : public SoundBuffer {
public:
    void setFrequency(int) override {}
    void setVolume(int) override { throw SoundError("volume refused"); }
    void play(bool) override { throw SoundError("cannot play"); }
    void stop() override { throw SoundError("cannot stop"); }
    bool playing() const override { throw SoundError("cannot tell"); }
};

// The device hands out only broken buffers, so every sound the bank loads is one of them.
class BrokenDevice final : public SoundDevice {
public:
    std::unique_ptr<SoundBuffer> createBuffer(std::span<const uint8_t>) override {
        return std::make_unique<BrokenBuffer>();
    }
    void advanceFrame() override {}
    void setOutputGain(float) override {}
};

// Each catch kind, on a fresh fixture sharing the one broken bank, must still stop its capsule,
// score its points and take effect, while the trace records the failures.
TEST(FailingSounds, EveryCatchStillTakesEffectAndScores) {
    test::TempDir dir;
    Trace trace;
    trace.open(dir.file("trace.txt"));
    BrokenDevice device;
    SoundBank bank(device, trace);
    bank.loadAll(test::pack());
    for (CapsuleKind kind : {Wall, Wind, Rainbonus, Life, Glue, Ptsp}) {
        BonusFixture f;
        f.g.sounds = &bank;
        const int lives = f.g.s.score.lives;
        f.onBat(kind);
        catchCapsule(f.g, kind);
        EXPECT_FALSE(f.slot(kind).falling) << capsuleKindNames[kind];
        EXPECT_EQ(f.g.s.score.score, catchPoints(kind)) << capsuleKindNames[kind];
        EXPECT_TRUE(kind != Wall || f.g.s.effects.wallDissolve);
        EXPECT_TRUE(kind != Wind || f.g.s.effects.windActive);
        EXPECT_TRUE(kind != Rainbonus || f.g.s.effects.rainActive);
        EXPECT_TRUE(kind != Life || f.g.s.score.lives == lives + 1);
        EXPECT_TRUE(kind != Glue || f.g.s.bat.glueActive);
    }
    // The trace is flushed before the file is read, so the failure lines written so far are in it.
    trace.flush();
    const std::string lines = test::readText(dir.file("trace.txt"));
    EXPECT_NE(lines.find("sound failed: cannot play"), std::string::npos) << lines;
    EXPECT_NE(lines.find("sound failed: volume refused"), std::string::npos) << lines;
}

}  // namespace
}  // namespace kv

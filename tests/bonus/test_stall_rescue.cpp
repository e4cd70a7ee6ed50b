// The stall rescue: its three stages, how far apart they come when nothing is broken,
// and what each one starts.
#include <gtest/gtest.h>

#include <vector>

#include "bonus/effects.h"
#include "bonus/stall_rescue.h"
#include "effects_fixture.h"

namespace kv {
namespace {

using test::EffectsFixture;

// Reads the capsule slot of a kind, using the kind as the index into the capsule array.
const CapsuleSlot& slot(const Game& g, CapsuleKind kind) { return g.s.capsules.capsules[static_cast<size_t>(kind)]; }

TEST(StallRescue, NothingHappensBelowTheLimit) {
    EffectsFixture f;
    // Two below the limit, one call only adds 1, reaching stallFrames - 1, and starts nothing.
    f.g.s.score.idleFrames = stallFrames - 2;
    stallRescue(f.g);
    EXPECT_EQ(f.g.s.score.idleFrames, stallFrames - 1);
    EXPECT_EQ(f.g.s.effects.stallStage, 0);
    EXPECT_FALSE(f.g.s.effects.thunderActive);
    EXPECT_TRUE(f.newOps().empty());
}

TEST(StallRescue, EachStageStartsTheThunderAndItsOwnHelp) {
    // Each case gives the stage before and after, and which help the new stage brings: mega, a
    // Wall capsule or a Next capsule.
    struct Case {
        int stageBefore;
        int stageAfter;
        bool mega;
        bool wall;
        bool next;
    };
    // The stage goes from 0 to 1 to 2 and back to 0. Stage 1 brings mega, stage 2 brings Wall, and
    // stage 0 brings Next.
    const Case cases[] = {
        {0, 1, true, false, false},
        {1, 2, false, true, false},
        {2, 0, false, false, true},
    };
    for (const Case& c : cases) {
        EffectsFixture f;
        f.g.s.effects.stallStage = c.stageBefore;
        // One below the limit, so this call reaches it.
        f.g.s.score.idleFrames = stallFrames - 1;
        // A Wall or Next capsule already falling jumps to the top centre and keeps its fall.
        for (CapsuleKind kind : {Wall, Next}) {
            CapsuleSlot& s = f.g.s.capsules.capsules[static_cast<size_t>(kind)];
            // Both slots fall from (100, 200) with fall 30, image 4 and tick 1, so the test can
            // see which one is moved and that its other fields are kept.
            s = CapsuleSlot{true, 100, 200, 30, 4, 1, Rect{}};
        }
        stallRescue(f.g);
        EXPECT_EQ(f.g.s.effects.stallStage, c.stageAfter);
        EXPECT_EQ(f.g.s.score.idleFrames, 0);
        EXPECT_TRUE(f.g.s.effects.thunderActive);
        EXPECT_EQ(f.newOps(), std::vector<std::string>{"thunder play once"});
        EXPECT_EQ(f.g.s.effects.megaActive, c.mega) << "stage " << c.stageAfter;
        for (auto [kind, wanted] : {std::pair{Wall, c.wall}, std::pair{Next, c.next}}) {
            const CapsuleSlot& s = slot(f.g, kind);
            EXPECT_TRUE(s.falling) << capsuleKindNames[static_cast<size_t>(kind)];
            // Only the stage's capsule jumps to the top centre at (492, 0); the other stays at
            // (100, 200).
            EXPECT_EQ(s.x, wanted ? 492 : 100);
            EXPECT_EQ(s.y, wanted ? 0 : 200);
            EXPECT_EQ(s.fall, 30);
            EXPECT_EQ(s.image, 4);
            EXPECT_EQ(s.tick, 1);
        }
    }
}

TEST(StallRescue, AnIdleCapsuleStartsFallingFromTheTopCentre) {
    // Stages 1 and 2 drop Wall and Next, and a slot that was not falling starts with fall 0.
    for (auto [stage, kind] : {std::pair{1, Wall}, std::pair{2, Next}}) {
        EffectsFixture f;
        f.g.s.effects.stallStage = stage;
        f.g.s.score.idleFrames = stallFrames - 1;
        stallRescue(f.g);
        const CapsuleSlot& s = slot(f.g, kind);
        EXPECT_TRUE(s.falling) << capsuleKindNames[static_cast<size_t>(kind)];
        EXPECT_EQ(s.x, 492);
        EXPECT_EQ(s.y, 0);
        EXPECT_EQ(s.fall, 0);
    }
}

// Frames as the frame step runs them when nothing is broken: the mega trails, then the
// rescue. Returns the frames at which the stages came.
std::vector<std::pair<int, int>> stagesOver(EffectsFixture& f, int frames) {
    std::vector<std::pair<int, int>> stages;
    for (int frame = 1; frame <= frames; ++frame) {
        // thunderActive is cleared so that a stage shows as it turning on. It is put back when no
        // stage came, leaving the state as the frames left it.
        const bool thunderBefore = f.g.s.effects.thunderActive;
        f.g.s.effects.thunderActive = false;
        // The mega trails run before the rescue so they can zero the counter first, as the frame
        // step does.
        drawMegaTrails(f.g);
        stallRescue(f.g);
        if (f.g.s.effects.thunderActive) {
            stages.emplace_back(frame, f.g.s.effects.stallStage);
        } else {
            f.g.s.effects.thunderActive = thunderBefore;
        }
    }
    return stages;
}

TEST(StallRescue, StagesComeAfter2975ThenAfter4674ThenAfter2975MoreFrames) {
    EffectsFixture f;
    f.g.s.balls.ballCount = 1;
    const auto stages = stagesOver(f, 2975 + 4674 + 2975 + 2975);
    // The second gap is 1699 frames longer than the others: the frames in which the mega ball,
    // started at stage 1, holds the counter at zero.
    const std::vector<std::pair<int, int>> expected{
        {2975, 1},
        {2975 + 4674, 2},
        {2975 + 4674 + 2975, 0},
        {2975 + 4674 + 2975 + 2975, 1},  // the cycle starts again with mega
    };
    EXPECT_EQ(stages, expected);
}

TEST(StallRescue, MegaHoldsTheCounterAtZeroForItsFrames) {
    EffectsFixture f;
    f.g.s.effects.megaActive = true;
    f.g.s.score.idleFrames = 2000;
    // Each mega frame zeroes the counter, here starting from 2000, before the rescue adds 1 to it.
    for (int frame = 1; frame <= 1700; ++frame) {
        drawMegaTrails(f.g);
        ASSERT_EQ(f.g.s.score.idleFrames, 0) << frame;
        stallRescue(f.g);
    }
    EXPECT_FALSE(f.g.s.effects.megaActive);
    // With mega over the counter is no longer zeroed, so it goes from 1 to 2.
    drawMegaTrails(f.g);
    stallRescue(f.g);
    EXPECT_EQ(f.g.s.score.idleFrames, 2);
}

}  // namespace
}  // namespace kv

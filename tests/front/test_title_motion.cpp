// The title cube's cycle: motion by frame, turning and the order of its pictures.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "front/model_motion.h"

namespace kv {
namespace {

// One pass of moveTitleModel from a given frame and angle: the change to every scale and offset
// component, plus the angle and frame afterwards.
struct MotionCase {
    int titleFrame;
    double angleBefore;
    float scaleChange;   // on each component
    float offsetChange;  // on each component, besides the reset step
    double angleAfter;
    int nextFrame;
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << "frame " << c.titleFrame << " angle " << c.angleBefore;
}

// In frames 1 to 200 the scale grows by 0.005 and the offset falls by 0.25. Frames 201 to 300 turn
// by only a tenth of a degree. Frames 301 to 400 shrink the scale by 0.01. Frames 401 to 500 move
// the offset by -0.5, and frames 501 to 600 by +1. Frame 600 goes back to 1, and the other rows
// turn one degree per pass.
const MotionCase motionCases[] = {
    {1, 100, 0.005f, -0.25f, 99, 2},  {200, 100, 0.005f, -0.25f, 99, 201},
    {201, 100, 0, 0, 99.9, 202},  // the slow turn
    {300, 100, 0, 0, 99.9, 301},      {301, 100, -0.01f, 0, 99, 302},
    {400, 100, -0.01f, 0, 99, 401},   {401, 100, 0, -0.5f, 99, 402},
    {500, 100, 0, -0.5f, 99, 501},    {501, 100, 0, 1, 99, 502},
    {600, 100, 0, 1, 99, 1},           // the cycle starts again at 1
    {50, 1, 0.005f, -0.25f, 360, 51},  // a turn down to 0 starts again at 360
    {250, 0.05, 0, 0, 360, 251},
};

class TitleMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(TitleMotion, OnePassMovesTurnsAndCounts) {
    const MotionCase& c = GetParam();
    TitleState t;
    t.titleFrame = c.titleFrame;
    t.modelAngle = c.angleBefore;
    // The components are all different, so a change applied to only one of them would show.
    t.modelScale = Vector3{1, 2, 3};
    t.modelOffset = Vector3{4, 5, 6};
    moveTitleModel(t);
    EXPECT_FLOAT_EQ(t.modelScale.x, 1 + c.scaleChange);
    EXPECT_FLOAT_EQ(t.modelScale.y, 2 + c.scaleChange);
    EXPECT_FLOAT_EQ(t.modelScale.z, 3 + c.scaleChange);
    EXPECT_FLOAT_EQ(t.modelOffset.x, 4 + c.offsetChange);
    EXPECT_FLOAT_EQ(t.modelOffset.y, 5 + c.offsetChange);
    EXPECT_FLOAT_EQ(t.modelOffset.z, 6 + c.offsetChange);
    EXPECT_NEAR(t.modelAngle, c.angleAfter, 1e-9);
    EXPECT_EQ(t.titleFrame, c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(Frames, TitleMotion, ::testing::ValuesIn(motionCases));

TEST(TitleMotionCycle, TheFirstPassAfterAResetSendsTheCubeFarAway) {
    TitleState t;
    t.titleFrame = 0;
    t.modelAngle = 0;
    t.modelScale = Vector3{0.5f, 0.5f, 0.5f};
    moveTitleModel(t);
    // Frame 0 is the reset step: it sets the angle to 25 and the offset to (49, 50, 50), leaves
    // the scale alone, and moves on to frame 1.
    EXPECT_EQ(t.modelAngle, 25);
    EXPECT_FLOAT_EQ(t.modelOffset.x, 49);
    EXPECT_FLOAT_EQ(t.modelOffset.y, 50);
    EXPECT_FLOAT_EQ(t.modelOffset.z, 50);
    EXPECT_FLOAT_EQ(t.modelScale.x, 0.5f);
    EXPECT_EQ(t.titleFrame, 1);
}

TEST(TitleMotionCycle, ACycleComesCloseGrowsShrinksLeavesAndReturns) {
    TitleState t;
    t.modelScale = Vector3{0.5f, 0.5f, 0.5f};
    moveTitleModel(t);  // frame 0
    const auto runUntil = [&t](int frame) {
        while (t.titleFrame != frame) moveTitleModel(t);
    };
    // 200 passes of -0.25 take the offset from 49 to -1 and from 50 to 0, and 200 passes of +0.005
    // take the scale from 0.5 to 1.5.
    runUntil(201);
    EXPECT_NEAR(t.modelOffset.x, -1, 1e-3);
    EXPECT_NEAR(t.modelOffset.y, 0, 1e-3);
    EXPECT_NEAR(t.modelScale.x, 1.5, 1e-3);
    runUntil(401);
    // 100 passes of -0.01 take the scale from 1.5 back to 0.5.
    EXPECT_NEAR(t.modelScale.x, 0.5, 1e-3);
    runUntil(501);
    // 100 passes of -0.5 take x from -1 to -51 and z from 0 to -50.
    EXPECT_NEAR(t.modelOffset.x, -51, 1e-3);
    EXPECT_NEAR(t.modelOffset.z, -50, 1e-3);
    runUntil(1);
    // 100 passes of +1 bring x back to 49 and y to 50, the values frame 0 set, while the frame
    // returns to 1 instead of 0.
    EXPECT_NEAR(t.modelOffset.x, 49, 1e-3);
    EXPECT_NEAR(t.modelOffset.y, 50, 1e-3);
}

TEST(TitleTextures, TenPicturesFollowEachOtherTheTenthOpaque) {
    struct Step {
        const char* name;
        // Empty when that step is expected to leave blending as it is.
        std::optional<bool> blending;
        int indexAfter;
    };
    const Step steps[] = {
        {"texture2", std::nullopt, 1}, {"texture3", std::nullopt, 2}, {"texture4", std::nullopt, 3},
        {"texture5", std::nullopt, 4}, {"texture6", std::nullopt, 5}, {"texture7", std::nullopt, 6},
        {"texture8", std::nullopt, 7}, {"texture9", std::nullopt, 8}, {"texture10", false, -1},
        {"texture1", true, 0},         {"texture2", std::nullopt, 1},
    };
    int index = 0;  // "texture1" is on the cube when the scene is set up
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // nextTitleTexture advances the index in place, so each step starts from the previous
        // step's result: 8 gives texture10 and -1, and -1 gives texture1 and 0.
        const TitleTextureChoice c = nextTitleTexture(index);
        EXPECT_EQ(c.name, s.name);
        EXPECT_EQ(c.alphaBlend, s.blending);
        EXPECT_EQ(index, s.indexAfter);
    }
}

}  // namespace
}  // namespace kv

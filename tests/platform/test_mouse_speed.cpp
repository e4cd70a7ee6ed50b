// The player's mouse speed: counts scaled with the remainder carried, so nothing is
// lost to rounding over any run of reads.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/mouse_speed.h"
#include "platform/scripted_input.h"

namespace kv {
namespace {

// Each expected row equals the running total of counts times thousandths over 1000, truncated
// toward zero, minus what earlier reads gave. For 300 and ten single counts, the totals 300, 600,
// 900 and 1200 give 0, 0, 0 and 1, with 200 left over.
TEST(MouseSpeed, CountsAreScaledWithTheRemainderCarried) {
    struct Case {
        int thousandths;
        std::vector<int32_t> in;
        std::vector<int32_t> out;
    };
    const Case cases[] = {
        {300, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
        {500, {100}, {50}},
        {500, {1, 1, 1, 1, 1}, {0, 1, 0, 1, 0}},
        {500, {-1, -1, -1}, {0, -1, 0}},
        {300, {1, -1, 1, -1}, {0, 0, 0, 0}},
        {250, {3, 3, -2}, {0, 1, 0}},
        {4000, {7, -3}, {28, -12}},
        {1000, {5, -9, 0}, {5, -9, 0}},
        {333, {3, 3, 3}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        CountScaler scaler(c.thousandths);
        std::vector<int32_t> out;
        for (int32_t counts : c.in) out.push_back(scaler.scale(counts));
        EXPECT_EQ(out, c.out) << "speed " << c.thousandths;
    }
}

// The counts cycle from -2 to 4, and 10000 reads sum to 9994, so the outputs must add up to
// exactly 2998, with no remainder lost or counted twice.
TEST(MouseSpeed, ALongRunOfSmallMotionsEndsWhereTheExactProductDoes) {
    CountScaler scaler(300);
    int64_t given = 0, taken = 0;
    for (int i = 0; i < 10000; ++i) {
        const int32_t counts = (i % 7) - 2;  // small, mixed directions
        taken += counts;
        given += scaler.scale(counts);
    }
    EXPECT_EQ(given, taken * 300 / 1000);
}

// At speed 500, frame 0's motion of 10 and -6 becomes 5 and -3, while the button and key pass
// unchanged. Frame 1's single count gives 0, and frame 2's count completes a whole one.
TEST(MouseSpeed, OnlyTheMouseMotionOfTheDeviceIsScaled) {
    InputScript script = parseInputScript("0 mouse 10 -6\n0 down left\n0 key down P\n1 mouse 1 1\n2 mouse 1 1\n");
    uint64_t frame = 0;
    auto input = createScaledMouse(createScriptedInput(script, [&] { return frame; }), 500);
    input->acquireMouse();
    MouseState mouse;
    KeyState keys{};
    input->readKeyboard(keys);
    input->readMouse(mouse);
    EXPECT_EQ(mouse.x, 5);
    EXPECT_EQ(mouse.y, -3);
    EXPECT_NE(mouse.buttons[0], 0);
    EXPECT_NE(keys[scan::P], 0);
    frame = 1;
    input->readMouse(mouse);
    EXPECT_EQ(mouse.x, 0) << "half a count is kept";
    frame = 2;
    input->readMouse(mouse);
    EXPECT_EQ(mouse.x, 1) << "and given with the next half";
    EXPECT_EQ(mouse.y, 1);
}

}  // namespace
}  // namespace kv

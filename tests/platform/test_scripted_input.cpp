/*
 * Checks the scripted input device: parseInputScript turns frame-stamped lines of mouse motion,
 * button, key and focus events, plus comments and a seed line, into an InputScript, and
 * createScriptedInput plays it against a frame counter read through the lambda it is given. Each
 * test moves that counter by hand between reads, so a read applies every event whose frame has
 * been reached. Bad lines raise ScriptError naming their line.
 */
#include <gtest/gtest.h>

#include "platform/scripted_input.h"

namespace kv {
namespace {

// Frame 2's two motions sum to 6 and -2 in one read. Moving the counter from 2 to 5 then delivers
// frame 3's button and frame 4's key at once, and the release line naming the key as p releases P.
TEST(ScriptedInput, EventsApplyAtTheFirstReadAfterTheirFrame) {
    uint64_t frames = 0;
    auto input = createScriptedInput(parseInputScript("# a comment\n"
                                                      "2 mouse 5 -3\n"
                                                      "2 mouse 1 1   # two motions add up\n"
                                                      "3 down left\n"
                                                      "4 key down P\n"
                                                      "6 up left\n"
                                                      "6 key up p\n"),
                                     [&] { return frames; });
    input->acquireMouse();
    MouseState m;
    KeyState k;
    input->readMouse(m);
    EXPECT_EQ(m.x, 0);
    frames = 2;
    input->readMouse(m);
    EXPECT_EQ(m.x, 6);
    EXPECT_EQ(m.y, -2);
    input->readMouse(m);
    EXPECT_EQ(m.x, 0) << "motion is consumed by one read";
    frames = 5;
    input->readKeyboard(k);
    EXPECT_NE(k[scan::P], 0);
    input->readMouse(m);
    EXPECT_NE(m.buttons[0], 0) << "buttons stay down until released";
    frames = 6;
    input->readKeyboard(k);
    EXPECT_EQ(k[scan::P], 0);
    input->readMouse(m);
    EXPECT_EQ(m.buttons[0], 0);
}

// The read before acquiring takes frame 0's motion and discards it, so the read after acquiring
// has nothing left.
TEST(ScriptedInput, MotionWhileReleasedIsDropped) {
    uint64_t frames = 1;
    auto input = createScriptedInput(parseInputScript("0 mouse 10 0\n"), [&] { return frames; });
    MouseState m;
    input->readMouse(m);  // not acquired
    EXPECT_EQ(m.x, 0);
    input->acquireMouse();
    input->readMouse(m);
    EXPECT_EQ(m.x, 0);
}

// A pause releases the mouse while the keyboard is still read every frame: motion met
// by those keyboard reads is gone when the mouse is taken again, except motion stamped
// with the very frame it is taken back in, which the first read after it gets.
TEST(ScriptedInput, MotionMadeDuringAPauseNeverReachesTheNextMouseRead) {
    // The keyboard reads of frames 3 to 7 meet motions of -5, -20, -35 and 3. Only the 3 stamped
    // with frame 7, where the mouse is taken back, may reach the mouse read.
    uint64_t frames = 0;
    auto input = createScriptedInput(
        parseInputScript("3 mouse -5 0\n4 mouse -20 7\n6 mouse -35 0\n7 mouse 3 0\n8 mouse 2 1\n"),
        [&] { return frames; });
    MouseState m;
    KeyState k;
    input->acquireMouse();
    input->unacquireMouse();
    for (frames = 3; frames <= 7; ++frames) input->readKeyboard(k);
    // The loop leaves the counter at 8, so it is set back to the frame the mouse is taken in.
    frames = 7;
    input->acquireMouse();  // as G read in frame 7 does
    input->readMouse(m);
    EXPECT_EQ(m.x, 3) << "only the motion of the frame the mouse came back in";
    EXPECT_EQ(m.y, 0);
    frames = 8;
    input->readMouse(m);
    EXPECT_EQ(m.x, 2) << "motion after the mouse is taken again counts";
    EXPECT_EQ(m.y, 1);
}

// Motions of one frame add up without wrapping; a read gives at most what 32 bits hold.
TEST(ScriptedInput, HugeMotionsOfOneFrameAddUpAndStopAtTheLimit) {
    // The third case sums to 2147483646, which only arithmetic wider than 32 bits reaches.
    // Clamping at each step would give -1, so the limit applies to the frame's total.
    struct Case {
        const char* script;
        int32_t x, y;
    };
    const Case cases[] = {
        {"1 mouse 2147483647 0\n1 mouse 1 0\n", 2147483647, 0},
        {"1 mouse -2147483648 5\n1 mouse -1 -2147483648\n1 mouse 0 -7\n", -2147483647 - 1, -2147483647 - 1},
        {"1 mouse 2147483647 0\n1 mouse 2147483647 0\n1 mouse -2147483648 0\n", 2147483646, 0},
        {"1 mouse 2147483647 1\n1 mouse -2147483647 -1\n", 0, 0},
    };
    for (const Case& c : cases) {
        uint64_t frames = 1;
        auto input = createScriptedInput(parseInputScript(c.script), [&] { return frames; });
        input->acquireMouse();
        MouseState m;
        input->readMouse(m);
        EXPECT_EQ(m.x, c.x) << c.script;
        EXPECT_EQ(m.y, c.y) << c.script;
    }
}

// Letter names match in either case, as w and m show. F2 is not a known name and gives a result
// that tests false.
TEST(ScriptedInput, KeyNamesMapToScanCodes) {
    EXPECT_EQ(scanCodeOfKey("Escape"), 1);
    EXPECT_EQ(scanCodeOfKey("Backspace"), 14);
    EXPECT_EQ(scanCodeOfKey("Return"), 28);
    EXPECT_EQ(scanCodeOfKey("Space"), 57);
    EXPECT_EQ(scanCodeOfKey("K"), 37);
    EXPECT_EQ(scanCodeOfKey("w"), 17);
    EXPECT_EQ(scanCodeOfKey("Z"), 44);
    EXPECT_EQ(scanCodeOfKey("F1"), 59);
    EXPECT_EQ(scanCodeOfKey("m"), 50);
    EXPECT_FALSE(scanCodeOfKey("F2"));
}

TEST(ScriptedInput, BadLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"x mouse 1 1", "line 1"},
        {"1 mouse 1", "line 1"},
        {"\n1 down middle", "line 2"},
        {"1 key down F13", "line 1"},
        {"1 jump", "line 1"},
        {"seed abc", "line 1"},
        {"1 mouse 1 1\n\n-3 down left", "line 3"},
    };
    for (const auto& [text, where] : cases) {
        try {
            parseInputScript(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

// A mouse read at frame 3 does not raise the flag; only a keyboard read does, and takeFocusLost
// clears it as it returns it.
TEST(ScriptedInput, FocusLossIsSeenByTheNextKeyboardReadAndTakenOnce) {
    uint64_t frames = 0;
    auto input = createScriptedInput(parseInputScript("3 focus lost\n"), [&] { return frames; });
    KeyState k;
    MouseState m;
    input->readKeyboard(k);
    EXPECT_FALSE(input->takeFocusLost());
    frames = 3;
    input->readMouse(m);
    EXPECT_FALSE(input->takeFocusLost()) << "not before a keyboard read has seen it";
    input->readKeyboard(k);
    EXPECT_TRUE(input->takeFocusLost());
    EXPECT_FALSE(input->takeFocusLost()) << "taking it clears it";
    input->readKeyboard(k);
    EXPECT_FALSE(input->takeFocusLost());
}

// With two keyboard reads at frame 1 and no take between them, the second drops the loss the first
// raised.
TEST(ScriptedInput, AFocusLossNotTakenIsDroppedByTheNextKeyboardRead) {
    uint64_t frames = 0;
    auto input = createScriptedInput(parseInputScript("1 focus lost\n"), [&] { return frames; });
    KeyState k;
    frames = 1;
    input->readKeyboard(k);  // a screen that reads the keys and ignores the focus
    input->readKeyboard(k);
    EXPECT_FALSE(input->takeFocusLost());
}

// A trailing comment may follow the two words, but a missing state, another state or an extra word
// is refused.
TEST(ScriptedInput, FocusLossLinesParseAndBadOnesAreRejected) {
    const InputScript script = parseInputScript("7 focus lost   # switched away\n");
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].frame, 7u);
    EXPECT_EQ(script.events[0].type, ScriptEvent::Type::FocusLost);
    for (const char* bad : {"7 focus", "7 focus gained", "7 focus lost now"}) {
        EXPECT_THROW(parseInputScript(bad), ScriptError) << bad;
    }
}

// The seed line is stored apart and does not count as an event.
TEST(ScriptedInput, SeedLineIsRead) {
    auto script = parseInputScript("seed 1234\n10 down left\n");
    ASSERT_TRUE(script.seed);
    EXPECT_EQ(*script.seed, 1234u);
    EXPECT_EQ(script.events.size(), 1u);
}

}  // namespace
}  // namespace kv

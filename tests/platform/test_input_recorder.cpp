// The recording input: whatever the game reads from a live device, in whatever order
// and however often per frame, a script made from the recording gives the same reads.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "platform/input_recorder.h"
#include "platform/scripted_input.h"

namespace kv {
namespace {

// A device whose state the test sets; motion adds up until read, and is dropped while
// the mouse is released, like the real one.
class LiveDevice final : public Input {
public:
    KeyState keys{};
    MouseState pending{};
    bool acquired = false;
    bool lostSinceRead = false, lostAtRead = false;
    void readKeyboard(KeyState& out) override {
        out = keys;
        lostAtRead = std::exchange(lostSinceRead, false);
    }
    bool takeFocusLost() override { return std::exchange(lostAtRead, false); }
    void readMouse(MouseState& out) override {
        out = MouseState{};
        if (!acquired) {
            pending.x = pending.y = 0;
            return;
        }
        out = pending;
        pending.x = pending.y = 0;
    }
    void acquireMouse() override { acquired = true; }
    void unacquireMouse() override { acquired = false; }
};

// One read the game makes, and what it got.
struct Read {
    bool keyboard;
    KeyState keys{};
    MouseState mouse{};
    bool focusLost = false;
    friend bool operator==(const Read& a, const Read& b) {
        return a.keyboard == b.keyboard && a.keys == b.keys && a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y &&
               a.mouse.buttons == b.mouse.buttons && a.focusLost == b.focusLost;
    }
};

// The game's side of a run of 12 frames: reads in changing orders, twice per frame now
// and then, releasing and taking back the mouse; `live` is changed between reads where
// given (nullptr on replay).
std::vector<Read> playRun(Input& input, uint64_t& frame, LiveDevice* live) {
    std::vector<Read> reads;
    auto keyboard = [&] {
        Read r{true};
        input.readKeyboard(r.keys);
        r.focusLost = input.takeFocusLost();
        reads.push_back(r);
    };
    auto mouse = [&] {
        Read r{false};
        input.readMouse(r.mouse);
        reads.push_back(r);
    };
    auto change = [&](auto f) {
        if (live) f(*live);
    };
    input.acquireMouse();
    for (frame = 0; frame < 12; ++frame) {
        switch (frame) {
            case 1: change([](LiveDevice& d) { d.pending.x += 7, d.pending.y -= 3; }); break;
            case 2: change([](LiveDevice& d) { d.pending.buttons[0] = 0x80, d.keys[scan::P] = 0x80; }); break;
            case 3: change([](LiveDevice& d) { d.keys[60] = 0x80; }); break;  // F2: no script name
            case 5: change([](LiveDevice& d) { d.pending.buttons[0] = 0, d.pending.x = -20, d.lostSinceRead = true; }); break;
            case 7: input.unacquireMouse(); break;
            case 8: change([](LiveDevice& d) { d.pending.x = 50, d.pending.buttons[1] = 0x80; }); break;
            case 9: input.acquireMouse(); break;
            default: break;
        }
        if (frame % 2) {
            mouse();
            keyboard();
        } else {
            keyboard();
            mouse();
        }
        // A second read in the same frame after the device changed again.
        if (frame == 4) {
            change([](LiveDevice& d) { d.pending.x = 11, d.keys[scan::P] = 0, d.keys[scan::G] = 0x80; });
            keyboard();
            mouse();
        }
        if (frame == 10) change([](LiveDevice& d) { d.keys[scan::G] = 0, d.keys[scan::Return] = 0x80; });
    }
    return reads;
}

TEST(InputRecorder, ARecordedRunReplaysReadForRead) {
    std::ostringstream recording;
    uint64_t frame = 0;
    auto owned = std::make_unique<LiveDevice>();
    LiveDevice* live = owned.get();
    auto recorder = createRecordingInput(std::move(owned), recording, 4242, [&frame] { return frame; });
    const std::vector<Read> played = playRun(*recorder, frame, live);

    const InputScript script = parseInputScript(recording.str());
    ASSERT_EQ(script.seed, 4242u);
    uint64_t replayFrame = 0;
    auto replay = createScriptedInput(script, [&replayFrame] { return replayFrame; });
    const std::vector<Read> replayed = playRun(*replay, replayFrame, nullptr);

    ASSERT_EQ(played.size(), replayed.size());
    for (size_t i = 0; i < played.size(); ++i) EXPECT_TRUE(played[i] == replayed[i]) << "read " << i;
    // The run did see motion, both buttons and keys, so the comparison means something.
    bool sawMotion = false, sawButton = false, sawP = false, sawLoss = false;
    for (const Read& r : played) {
        sawLoss |= r.focusLost;
        sawMotion |= r.mouse.x != 0;
        sawButton |= r.mouse.buttons[0] != 0;
        sawP |= r.keys[scan::P] != 0;
        EXPECT_EQ(r.keys[60], 0) << "a key a script cannot name reached the game";
    }
    EXPECT_TRUE(sawMotion && sawButton && sawP && sawLoss);
}

TEST(InputRecorder, WritesTheSeedThenOneLinePerChange) {
    std::ostringstream recording;
    uint64_t frame = 0;
    auto owned = std::make_unique<LiveDevice>();
    LiveDevice* live = owned.get();
    auto recorder = createRecordingInput(std::move(owned), recording, 17, [&frame] { return frame; });
    recorder->acquireMouse();
    KeyState keys{};
    MouseState mouse{};
    frame = 3;
    live->pending.x = 5;
    live->pending.buttons[0] = 0x80;
    live->keys[scan::A] = 0x80;
    recorder->readMouse(mouse);
    recorder->readKeyboard(keys);
    frame = 4;  // nothing changes: nothing written
    recorder->readMouse(mouse);
    recorder->readKeyboard(keys);
    frame = 9;
    live->keys[scan::A] = 0;
    live->keys[scan::Escape] = 0x80;
    recorder->readKeyboard(keys);
    EXPECT_EQ(recording.str(),
              "seed 17\n"
              "3 mouse 5 0\n"
              "3 down left\n"
              "3 key down A\n"
              "9 key down Escape\n"
              "9 key up A\n");
}

}  // namespace
}  // namespace kv

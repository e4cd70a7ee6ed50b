// What the frame step does with an error thrown inside it: the game's own run-time
// errors drop the rest of that frame (the frame still passes, and the trace says so);
// any other fault leaves the frame step and ends the program with its message.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "play/play_fixture.h"
#include "shell/frame_step.h"
#include "support/run_program.h"

namespace kv {
namespace {

// A mouse whose every read fails as `fail` says.
class FailingMouse final : public Input {
public:
    std::function<void()> fail;
    void readKeyboard(KeyState& keys) override { keys = KeyState{}; }
    void readMouse(MouseState&) override { fail(); }
    void acquireMouse() override {}
    void unacquireMouse() override {}
};

struct StepFixture : test::PlayFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    FailingMouse failing;
    test::TempDir dir;
    Trace fileTrace;

    StepFixture() {
        g.display = display.get();
        g.sprites = test::packSprites();
        g.input = &failing;
        fileTrace.open(dir.file("trace.txt"));
        fileTrace.setFrameClock([this] { return display->presentedFrames(); });
        g.trace = &fileTrace;
        g.s.flow.running = true;
    }
};

TEST(FrameStepErrors, AStepThatFailsEveryFrameStillLetsAFrameLimitEndTheRun) {
    StepFixture f;
    f.failing.fail = [] { throw GameError("the mouse is gone"); };
    f.g.afterPresent = [&f] {
        if (f.display->presentedFrames() >= 5) throw ProgramExit{0};
    };
    bool ended = false;
    for (int pass = 0; pass < 100 && !ended; ++pass) {
        try {
            blt(f.g);
        } catch (const ProgramExit&) {
            ended = true;
        }
    }
    EXPECT_TRUE(ended) << "every dropped frame must still pass as a frame";
    f.fileTrace.flush();
    const std::string trace = test::readText(f.dir.file("trace.txt"));
    EXPECT_NE(trace.find("0 dropped frame: the mouse is gone\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("4 dropped frame: the mouse is gone\n"), std::string::npos) << trace;
}

TEST(FrameStepErrors, AFaultThatIsNotTheGamesOwnLeavesTheFrameStep) {
    const std::vector<std::function<void()>> faults = {
        [] { throw std::logic_error("an index out of its range"); },
        [] { throw std::bad_alloc(); },
        [] { throw std::runtime_error("a device failed"); },
    };
    for (const auto& fault : faults) {
        StepFixture f;
        f.failing.fail = fault;
        EXPECT_ANY_THROW(blt(f.g));
        EXPECT_EQ(f.display->presentedFrames(), 0u);
    }
}

}  // namespace
}  // namespace kv

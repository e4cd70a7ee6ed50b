#include "bot_input.h"

#include <algorithm>
#include <cmath>

namespace kv::autoplay {
namespace {

constexpr double batPixelsPerMotion = 2;  // the game moves the bat 2 pixels per unit
constexpr int maxMotion = 40;
constexpr double aimPeriod = 90;  // frames for the aim to swing across and back
constexpr double ballHighEnough = 420;

class BotInput final : public Input {
public:
    BotInput(const Game& game, InputScript script, BotStyle style, std::function<uint64_t()> presented)
        : game_(game), style_(style), presented_(presented),
          script_(createScriptedInput(std::move(script), std::move(presented))) {}

    void readKeyboard(KeyState& keys) override { script_->readKeyboard(keys); }

    void readMouse(MouseState& mouse) override {
        script_->readMouse(mouse);
        if (!acquired_) return;
        const uint64_t frame = presented_();
        mouse.x += steer(frame);
        if (style_.clickEvery > 0 && frame % static_cast<uint64_t>(style_.clickEvery) == 0) mouse.buttons[0] = 0x80;
    }

    void acquireMouse() override {
        acquired_ = true;
        script_->acquireMouse();
    }
    void unacquireMouse() override {
        acquired_ = false;
        script_->unacquireMouse();
    }

private:
    // Where the bat's centre should go: under the lowest ball on its way down, or a
    // falling capsule while every ball is high up.
    double target(uint64_t frame) const {
        const BallState& b = game_.s.balls;
        int lowest = -1;
        for (int i = 0; i < b.ballCount; ++i) {
            const auto k = static_cast<size_t>(i);
            if (b.ballDY[k] <= 0 && b.ballLaunched) continue;
            if (lowest < 0 || b.ballY[k] > b.ballY[static_cast<size_t>(lowest)]) lowest = i;
        }
        const double swing = style_.aimSwing * std::sin(static_cast<double>(frame) * 2 * M_PI / aimPeriod);
        if (lowest >= 0 && (!style_.chaseCapsules || b.ballY[static_cast<size_t>(lowest)] > ballHighEnough))
            return b.ballX[static_cast<size_t>(lowest)] + b.ballWidth / 2.0 + swing;
        if (style_.chaseCapsules) {
            const CapsuleSlot* best = nullptr;
            for (const CapsuleSlot& c : game_.s.capsules.capsules)
                if (c.falling && (!best || c.y > best->y)) best = &c;
            if (best) return best->x + 20;
        }
        if (lowest >= 0) return b.ballX[static_cast<size_t>(lowest)] + b.ballWidth / 2.0 + swing;
        return b.ballX[0] + b.ballWidth / 2.0 + swing;
    }

    int steer(uint64_t frame) const {
        const BatState& bat = game_.s.bat;
        const double gap = target(frame) - (bat.batX + bat.batWidth / 2.0);
        const double motion = std::clamp(gap / batPixelsPerMotion, -double{maxMotion}, double{maxMotion});
        return static_cast<int>(std::lround(motion));
    }

    const Game& game_;
    BotStyle style_;
    std::function<uint64_t()> presented_;
    std::unique_ptr<Input> script_;
    bool acquired_ = false;
};

}  // namespace

std::unique_ptr<Input> createBotInput(const Game& game, InputScript script, BotStyle style,
                                      std::function<uint64_t()> presentedFrames) {
    return std::make_unique<BotInput>(game, std::move(script), style, std::move(presentedFrames));
}

}  // namespace kv::autoplay

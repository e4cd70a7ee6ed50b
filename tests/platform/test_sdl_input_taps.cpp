// Presses shorter than a frame: a key or button that goes down and up between two
// reads of the real SDL device still counts as down for one read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl_input.h"
#include "support/test_env.h"

namespace kv {
namespace {

class SdlInputTaps : public ::testing::Test {
protected:
    void SetUp() override {
        test::setEnv("SDL_VIDEODRIVER", "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        input_ = createSdlInput();
        input_->acquireMouse();
    }
    void TearDown() override {
        input_.reset();
        SDL_Quit();
    }

    static void pushKey(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void pushButton(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Input> input_;
};

TEST_F(SdlInputTaps, KeyTappedBetweenReadsIsDownForOneRead) {
    KeyState keys{};
    input_->readKeyboard(keys);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_P);
    pushKey(SDL_KEYUP, SDL_SCANCODE_P);
    input_->readKeyboard(keys);
    EXPECT_EQ(keys[scan::P], 0x80);
    EXPECT_EQ(keys[scan::G], 0);
    input_->readKeyboard(keys);
    EXPECT_EQ(keys[scan::P], 0) << "a tap is seen once, not held";
}

TEST_F(SdlInputTaps, ButtonClickedBetweenReadsIsDownForOneRead) {
    MouseState mouse;
    input_->readMouse(mouse);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    input_->readMouse(mouse);
    EXPECT_NE(mouse.buttons[0], 0);
    EXPECT_EQ(mouse.buttons[1], 0);
    input_->readMouse(mouse);
    EXPECT_EQ(mouse.buttons[0], 0) << "a click is seen once, not held";
}

TEST_F(SdlInputTaps, TapsAreKeptAcrossTheOtherDevicesRead) {
    // The keyboard read pumps the events, the mouse's click must still reach the mouse read.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_W);
    KeyState keys{};
    MouseState mouse;
    input_->readKeyboard(keys);
    input_->readMouse(mouse);
    EXPECT_EQ(keys[scan::W], 0x80);
    EXPECT_NE(mouse.buttons[1], 0);
}

}  // namespace
}  // namespace kv

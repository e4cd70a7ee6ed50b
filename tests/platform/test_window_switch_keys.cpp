// Alt+Enter switches the window; the Enter key pressed with Alt is kept from the game
// until it is released.
#include <gtest/gtest.h>

#include "platform/sdl_input.h"

namespace kv {
namespace {

using Key = WindowSwitchKeys::Key;

TEST(WindowSwitchKeys, AltEnterSwitchesAndHidesEnterUntilReleased) {
    WindowSwitchKeys keys;
    EXPECT_TRUE(keys.pressed(Key::Return, true, false));
    EXPECT_TRUE(keys.hidden(Key::Return));
    EXPECT_FALSE(keys.pressed(Key::Return, true, true)) << "a held key's repeats do not switch again";
    EXPECT_TRUE(keys.hidden(Key::Return));
    keys.released(Key::Return);
    EXPECT_FALSE(keys.hidden(Key::Return));
}

TEST(WindowSwitchKeys, EnterAloneIsTheGamesReturn) {
    WindowSwitchKeys keys;
    EXPECT_FALSE(keys.pressed(Key::Return, false, false));
    EXPECT_FALSE(keys.hidden(Key::Return));
    // Alt pressed after Enter only brings repeats: still the game's key.
    EXPECT_FALSE(keys.pressed(Key::Return, true, true));
    EXPECT_FALSE(keys.hidden(Key::Return));
}

TEST(WindowSwitchKeys, StaysHiddenWhenAltIsLetGoFirst) {
    WindowSwitchKeys keys;
    ASSERT_TRUE(keys.pressed(Key::Return, true, false));
    keys.released(Key::Other);  // Alt
    EXPECT_TRUE(keys.hidden(Key::Return));
}

TEST(WindowSwitchKeys, TheKeypadEnterWorksTheSameWayOnItsOwn) {
    WindowSwitchKeys keys;
    EXPECT_TRUE(keys.pressed(Key::KeypadEnter, true, false));
    EXPECT_TRUE(keys.hidden(Key::KeypadEnter));
    EXPECT_FALSE(keys.hidden(Key::Return));
    keys.released(Key::Return);
    EXPECT_TRUE(keys.hidden(Key::KeypadEnter));
    keys.released(Key::KeypadEnter);
    EXPECT_FALSE(keys.hidden(Key::KeypadEnter));
}

TEST(WindowSwitchKeys, OtherKeysWithAltDoNothing) {
    WindowSwitchKeys keys;
    EXPECT_FALSE(keys.pressed(Key::Other, true, false));
    EXPECT_FALSE(keys.hidden(Key::Return));
    EXPECT_FALSE(keys.hidden(Key::Other));
}

}  // namespace
}  // namespace kv

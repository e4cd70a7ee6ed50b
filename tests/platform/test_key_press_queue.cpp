#include <gtest/gtest.h>

#include <string>

#include "platform/key_press_queue.h"

namespace kv {
namespace {

// The letters down at a read, in alphabetical order ("" when none).
std::string lettersDown(const KeyState& keys) {
    std::string s;
    for (size_t i = 0; i < scan::letters.size(); ++i)
        if (keys[static_cast<size_t>(scan::letters[i])]) s += static_cast<char>('A' + i);
    return s;
}

TEST(KeyPressQueue, FastTypingGivesEachLetterAReadAndAnAllUpReadBetween) {
    // Z, Q and X typed 20 ms apart, all between two reads of a slow frame.
    KeyPressQueue q;
    q.push(scan::Z, true, 1000);
    q.push(scan::Z, false, 1010);
    q.push(scan::Q, true, 1020);
    q.push(scan::Q, false, 1030);
    q.push(scan::X, true, 1040);
    q.push(scan::X, false, 1050);
    std::vector<std::string> seen;
    KeyState keys{};
    for (uint32_t t = 1060; t < 1060 + 8 * 17; t += 17) {
        q.read(keys, t);
        seen.push_back(lettersDown(keys));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Z", "", "Q", "", "X", "", "", ""}));
}

TEST(KeyPressQueue, HeldKeysStayDownAndChordsBuildUpOneKeyAtATime) {
    KeyPressQueue q;
    KeyState keys{};
    q.push(scan::K, true, 0);
    q.push(scan::W, true, 1);
    q.read(keys, 5);
    EXPECT_EQ(lettersDown(keys), "K");
    q.read(keys, 20);
    EXPECT_EQ(lettersDown(keys), "KW");
    q.read(keys, 40);
    EXPECT_EQ(lettersDown(keys), "KW") << "held keys stay down without new events";
    q.push(scan::K, false, 50);
    q.push(scan::W, false, 51);
    q.read(keys, 60);
    EXPECT_EQ(lettersDown(keys), "") << "releases need no read of their own";
}

TEST(KeyPressQueue, RepeatsAndUnseenReleasesChangeNothing) {
    KeyPressQueue q;
    KeyState keys{};
    q.push(scan::P, false, 0);  // released before it was ever seen down (e.g. after a focus change)
    q.push(scan::P, true, 1);
    q.push(scan::P, true, 2);  // a second down while down
    q.read(keys, 10);
    EXPECT_EQ(lettersDown(keys), "P");
    q.read(keys, 27);
    EXPECT_EQ(lettersDown(keys), "P");
}

TEST(KeyPressQueue, ChangesLeftUnreadForLongApplyAtOnce) {
    // Letters typed while the game was not reading the keyboard are not replayed later.
    KeyPressQueue q;
    KeyState keys{};
    q.push(scan::A, true, 0);
    q.push(scan::A, false, 10);
    q.push(scan::B, true, 20);
    q.push(scan::B, false, 30);
    q.push(scan::C, true, 900);
    q.read(keys, 1000);
    EXPECT_EQ(lettersDown(keys), "") << "the old taps are gone at once";
    q.read(keys, 1017);
    EXPECT_EQ(lettersDown(keys), "C") << "the recent press has a read of its own";
}

}  // namespace
}  // namespace kv

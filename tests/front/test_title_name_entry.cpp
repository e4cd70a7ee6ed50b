// Typing the three-letter name on the end-of-game screen, pass by pass.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "front/name_entry.h"
#include "persist/best_players.h"
#include "test_screens_fixture.h"

namespace kv::test {
namespace {

using Keys = std::vector<int>;

// Drives nameEntryStep through table-driven cases. Each case seeds the entry text as the prompt
// plus some typed characters, then runs one step per pass with exactly that pass's keys held, and
// checks the final text and the keysUp flag. Between them the cases fix the entry rules: one
// character per key press, at most three characters, Backspace that never eats into the prompt,
// alphabetical order for keys held together, and letters before space. A separate test checks that
// while keysUp is false, a step only looks for all keys being up.
struct EntryCase {
    const char* what;
    std::string typedBefore;   // after the prompt
    std::vector<Keys> passes;  // keys held during each pass
    // The expected text after all passes, also without the prompt.
    std::string typedAfter;
};

// An empty pass holds nothing, which is what lets the next press count as new: {A}, {}, {A} types
// AA, while {A}, {A}, {A} types only A.
const EntryCase entryCases[] = {
    {"a letter is typed", "", {{scan::A}}, "A"},
    {"holding a key gives one character", "", {{scan::A}, {scan::A}, {scan::A}}, "A"},
    {"a second character needs the key let go first", "", {{scan::A}, {}, {scan::A}}, "AA"},
    {"a fourth character is ignored", "ABC", {{scan::D}}, "ABC"},
    {"Backspace takes the last character back", "AB", {{scan::Backspace}}, "A"},
    {"Backspace on a full name", "ABC", {{scan::Backspace}}, "AB"},
    {"Backspace never removes the prompt", "", {{scan::Backspace}, {}, {scan::Backspace}}, ""},
    {"Backspace then letters", "A", {{scan::Backspace}, {}, {scan::Backspace}, {}, {scan::K}}, "K"},
    {"keys pressed together are all taken in alphabetical order", "", {{scan::C, scan::A}}, "AC"},
    {"with one place left only the earlier letter is taken", "AB", {{scan::Z, scan::C}}, "ABC"},
    {"with two places left the two earliest letters are taken", "A", {{scan::Y, scan::M, scan::B}}, "ABM"},
    {"a letter comes before a space pressed with it", "AB", {{scan::Space, scan::Q}}, "ABQ"},
    {"spaces are typed", "", {{scan::Space}, {}, {scan::Space}, {}, {scan::Space}}, "   "},
    {"a letter and Backspace together cancel out", "A", {{scan::B, scan::Backspace}}, "A"},
    {"keys other than letters, space and Backspace type nothing", "", {{scan::Return}, {scan::Escape}}, ""},
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.what;
}

// Parameterised by EntryCase; the PrintTo above makes each failure show the case's description.
class NameEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NameEntry, TypesOneCharacterPerKeyPress) {
    const EntryCase& c = GetParam();
    ScreenFixture f;
    // Starting with keysUp already true lets the first pass type at once, unlike
    // NoKeyboardReadBeforeTheKeysAreLetGo, where it starts false.
    f.g.s.flow.nameEntry = true;
    f.g.s.flow.keysUp = true;
    f.g.s.flow.entryText = std::string(namePrompt) + c.typedBefore;
    for (const Keys& held : c.passes) {
        // Releasing every key before each pass makes the pass hold exactly its listed keys, and an
        // empty pass hold none.
        f.input.releaseAll();
        for (int key : held) f.input.hold(key);
        nameEntryStep(f.g);
    }
    EXPECT_EQ(f.g.s.flow.entryText, std::string(namePrompt) + c.typedAfter);
    // keysUp tells whether the last read found every entry key up.
    const Keys& last = c.passes.back();
    bool entryKeyHeld = false;
    // Only Return and Escape leave keysUp true when held. Any other key counts as an entry key,
    // even Backspace or a letter ignored on a full name. In the {Return}, {Escape} case the last
    // pass holds only Escape, so keysUp must end true.
    for (int key : last) entryKeyHeld = entryKeyHeld || (key != scan::Return && key != scan::Escape);
    EXPECT_EQ(f.g.s.flow.keysUp, !entryKeyHeld);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameEntry, ::testing::ValuesIn(entryCases), [](const auto& param) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so spaces, commas and every other
    // character of the description become underscores.
    for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// With keysUp false and A held, the step must not type A, and its one keyboard read is the check
// for all keys up.
TEST(NameEntryReads, NoKeyboardReadBeforeTheKeysAreLetGo) {
    ScreenFixture f;
    f.g.s.flow.nameEntry = true;
    f.g.s.flow.keysUp = false;
    f.g.s.flow.entryText = std::string(namePrompt);
    f.input.hold(scan::A);
    nameEntryStep(f.g);
    EXPECT_EQ(f.input.keyboardReads, 1) << "only the read that looks for all keys up";
    EXPECT_EQ(f.g.s.flow.entryText, std::string(namePrompt));
    EXPECT_FALSE(f.g.s.flow.keysUp);
    f.input.releaseAll();
    // After the release this step finds every key up, so it sets keysUp and records the text,
    // still just the prompt, as previousEntryText.
    nameEntryStep(f.g);
    EXPECT_TRUE(f.g.s.flow.keysUp);
    EXPECT_EQ(f.g.s.flow.previousEntryText, std::string(namePrompt));
}

}  // namespace
}  // namespace kv::test

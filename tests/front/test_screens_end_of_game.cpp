// One pass of the end-of-game screen: how it is left, and what it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "front/main_loop.h"
#include "front/scene_draw.h"
#include "front/title_scene.h"
#include "persist/best_players.h"
#include "persist/persist_support.h"
#include "test_screens_fixture.h"

namespace kv::test {
namespace {

class EndOfGame : public ::testing::Test {
protected:
    // setAlphaBlend needs device3d, which Init3D creates, so Init3D must run first. Starting with
    // blending off and titleFrame at 77 lets tests see both being reset when the screen is left.
    void SetUp() override {
        Init3D(f.g);
        loadBestPlayers(f.g);
        f.g.s.flow.gameOverScreen = true;
        f.g.textColour = Rgb8{255, 255, 255};
        loadEndOfGameTexture(f.g);
        f.g.device3d->setAlphaBlend(false);
        f.g.s.title.titleFrame = 77;
    }
    // Turns name entry on, with the prompt placed before the typed characters, and sets the place
    // won as an index into the best-players columns.
    void enterName(const std::string& typed, int place) {
        f.g.s.flow.nameEntry = true;
        f.g.s.flow.keysUp = true;
        f.g.s.flow.entryText = std::string(namePrompt) + typed;
        f.g.s.flow.tablePosition = place;
    }
    bool soundLogged(const std::string& op) const {
        const auto& ops = f.soundDevice.log.ops;
        return std::find(ops.begin(), ops.end(), op) != ops.end();
    }
    uint64_t frames() const { return f.display->presentedFrames(); }

    // Declared before f, so the private folder exists before SetUp loads the table and is
    // destroyed after the fixture.
    PrivateConfigHome home;  // the table is stored in a private folder
    ScreenFixture f;
};

TEST_F(EndOfGame, ReturnWithFewerThanThreeCharactersIsIgnored) {
    // Only two characters follow the prompt, so Return alone must not end the entry.
    enterName("AB", 1);
    f.input.hold(scan::Return);
    const uint64_t before = frames();
    endOfGamePass(f.g);
    EXPECT_TRUE(f.g.s.flow.gameOverScreen);
    EXPECT_TRUE(f.g.s.flow.nameEntry);
    EXPECT_EQ(frames(), before + 1) << "the screen is drawn on";
}

TEST_F(EndOfGame, ReturnWithThreeSpacesStoresQuestionMarks) {
    // This is the score the new entry records; it is checked below as the text "9500".
    f.g.s.score.score = 9500;
    enterName("   ", 1);
    f.input.hold(scan::Return);
    const uint64_t before = frames();
    endOfGamePass(f.g);
    EXPECT_FALSE(f.g.s.flow.gameOverScreen);
    EXPECT_FALSE(f.g.s.flow.nameEntry);
    EXPECT_EQ(f.g.s.flow.entryText, "???");
    // Place 1 indexes both the name column and the score column.
    EXPECT_EQ(f.g.s.title.bestName[1], "???");
    EXPECT_EQ(f.g.s.title.bestScore[1], "9500");
    EXPECT_EQ(frames(), before + 54) << "no frame of its own, then the box wipe";
    // Back to the first picture, blended, with the cycle started anew.
    EXPECT_TRUE(f.g.device3d->renderStates().alphaBlend);
    EXPECT_EQ(f.g.s.title.titleFrame, 0);
    EXPECT_EQ(f.g.s.title.modelAngle, 0);
    EXPECT_FLOAT_EQ(f.g.s.title.modelScale.x, 0.5f);
    // The fake sound device logs each operation as the sound's number followed by the operation's
    // words.
    EXPECT_TRUE(soundLogged(std::to_string(static_cast<int>(SoundId::outro)) + " stop"));
    EXPECT_TRUE(soundLogged(std::to_string(static_cast<int>(SoundId::intro)) + " play looped"));
}

// One row of the button table: which input is held, whether name entry is on, and whether the pass
// should leave the screen.
struct ButtonCase {
    const char* what;
    bool nameEntry;
    int button;  // -1: none
    int key;     // 0: none
    bool leaves;
};

// Lets gtest print a case by its description instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.what;
}

const ButtonCase buttonCases[] = {
    {"no place: the right button leaves", false, 1, 0, true},
    {"no place: the left button does nothing", false, 0, 0, false},
    {"no place: Return does nothing", false, -1, scan::Return, false},
    {"name entry: the right button does nothing", true, 1, 0, false},
};

class EndOfGameButtons : public EndOfGame, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EndOfGameButtons, OnlyTheRightButtonLeavesWhenNoPlaceWasWon) {
    const ButtonCase& c = GetParam();
    if (c.nameEntry) enterName("", 2);
    // 0x80 marks a button as down, the same value HeldInput::hold uses for keys; according to the
    // case descriptions, index 1 is the right button and index 0 the left.
    if (c.button >= 0) f.input.mouse.buttons[static_cast<size_t>(c.button)] = 0x80;
    if (c.key) f.input.hold(c.key);
    endOfGamePass(f.g);
    EXPECT_EQ(f.g.s.flow.gameOverScreen, !c.leaves);
    // Leaving this screen never stops the main loop; only gameOverScreen changes.
    EXPECT_TRUE(f.g.s.flow.running);
}

// Each instance is named by its position, because the descriptions contain spaces and colons,
// which gtest test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Cases, EndOfGameButtons, ::testing::ValuesIn(buttonCases),
                         [](const auto& param) { return std::string("case") + std::to_string(param.index); });

TEST_F(EndOfGame, EscapeStillDrawsTheFrameThenEndsTheLoop) {
    f.input.hold(scan::Escape);
    const uint64_t before = frames();
    endOfGamePass(f.g);
    EXPECT_FALSE(f.g.s.flow.running);
    // The frame is still presented once before running goes false.
    EXPECT_EQ(frames(), before + 1);
}

TEST_F(EndOfGame, ATurningOpaqueGameOverModelAndTheNameBeingTyped) {
    enterName("K", 0);
    // 359.5 plus the one-degree turn seen in the next pass goes past 360, and the angle restarts
    // at exactly 0 instead of 0.5.
    f.g.s.title.modelAngle = 359.5;
    endOfGamePass(f.g);
    EXPECT_EQ(f.g.s.title.modelAngle, 0) << "360 or more starts again at 0";
    endOfGamePass(f.g);
    EXPECT_EQ(f.g.s.title.modelAngle, 1);
    const Surface& shown = f.display->frontBuffer();
    // The prompt in white at the top left, the model across the middle.
    bool white = false;
    for (int y = 10; y < 40 && !white; ++y)
        for (int x = 10; x < 200 && !white; ++x) white = shown.at(x, y) == rgb565(255, 255, 255);
    EXPECT_TRUE(white);
    int covered = 0;
    // This takes 128 samples along the middle row; more than 16 of them off the background blue
    // means the model spans the row.
    for (int x = 0; x < 1024; x += 8) covered += shown.at(x, 384) != titleBlue ? 1 : 0;
    EXPECT_GT(covered, 16) << "the model crosses the middle row";
}

}  // namespace
}  // namespace kv::test

// The remembered settings: reading and rewriting settings.conf, and a damaged file set
// aside at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "persist/player_settings.h"
#include "persist_support.h"

namespace kv::test {
namespace {

// Text with a comment line, a blank line, spaces around keys and values, a CRLF ending, a ';' note
// and a key the parser does not know; each known key overrides its default, the others are read
// without error.
TEST(PlayerSettingsText, EveryKeyIsReadOverTheDefaults) {
    const PlayerSettings s = parseSettings(
        "# mine\n"
        "window = yes\n"
        "  window-width=800  \r\n"
        "window-height = 600\n"
        "window-x = -20\n"
        "window-y = centred\n"
        "; an old note\n"
        "\n"
        "mute = true\n"
        "volume = 35\n"
        "mouse-speed = 0.3\n"
        "colour-of-bat = green\n");
    EXPECT_TRUE(s.window);
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 600);
    // A negative window-x is read as a number, while "centred" for window-y reads as no value at
    // all.
    EXPECT_EQ(s.windowX, -20);
    EXPECT_EQ(s.windowY, std::nullopt);
    EXPECT_TRUE(s.mute);
    EXPECT_EQ(s.volume, 35);
    // The mouse speed is kept in thousandths: "0.3" becomes 300.
    EXPECT_EQ(s.mouseSpeed, 300);
    // An empty text gives exactly the default settings.
    EXPECT_EQ(parseSettings(""), PlayerSettings{});
}

TEST(PlayerSettingsText, ADamagedLineIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"volume = 101\n", "line 1: volume"},
        {"\nvolume = -1\n", "line 2: volume"},
        {"mute = maybe\n", "line 1: mute"},
        {"mouse-speed = 0.2\n", "mouse-speed"},
        {"mouse-speed = 4.5\n", "mouse-speed"},
        {"mouse-speed = fast\n", "mouse-speed"},
        {"window-width = 100\n", "window-width"},
        {"window-x = 1e3\n", "window-x"},
        {"just words\n", "line 1: not a 'key = value' line"},
        {" = 3\n", "line 1"},
        {"\x01\x02\x03\n", "line 1"},
    };
    for (const auto& [text, mention] : cases) {
        try {
            parseSettings(text);
            // Reached only when parseSettings returns instead of throwing.
            ADD_FAILURE() << "read without complaint: " << text;
        } catch (const SettingsFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
}

// Each text is read, then written by mouseSpeedText and read again, which must give the same
// thousandths; "0.3334" reads as 333, so nothing past thousandths is kept.
TEST(PlayerSettingsText, MouseSpeedsReadAndWriteBack) {
    const std::pair<const char*, int> cases[] = {{"0.25", 250}, {"1", 1000}, {"4", 4000},    {"0.3", 300},
                                                 {"2.5", 2500}, {"1.0", 1000}, {"0.3334", 333}};
    for (const auto& [text, thousandths] : cases) {
        EXPECT_EQ(parseMouseSpeed(text), thousandths) << text;
        EXPECT_EQ(parseMouseSpeed(mouseSpeedText(thousandths)), thousandths) << mouseSpeedText(thousandths);
    }
    // Writing drops trailing zeros: 300 gives "0.3", 1000 gives "1".
    EXPECT_EQ(mouseSpeedText(300), "0.3");
    EXPECT_EQ(mouseSpeedText(1000), "1");
    EXPECT_EQ(mouseSpeedText(2050), "2.05");
    // Values just outside 0.25 and 4, a comma, hex, inf, nan and a leading space all return
    // nullopt rather than throwing.
    for (const char* bad : {"", "0.249", "4.001", "-1", "1,5", "0x1", "inf", "nan", " 1"})
        EXPECT_EQ(parseMouseSpeed(bad), std::nullopt) << bad;
}

// Both volume lines get the new value where they stand, the comments and unknown key stay, and
// keys missing from the old text are appended in a fixed order with their current values, defaults
// included.
TEST(PlayerSettingsText, RewritingKeepsCommentsAndUnknownKeysInPlace) {
    const std::string old =
        "# mine\n"
        "colour-of-bat = green\n"
        "volume = 35\n"
        "; keep me\n"
        "volume = 40\n";
    PlayerSettings s;
    s.volume = 70;
    s.mute = true;
    s.windowX = 12;
    const std::string text = updateSettingsText(old, s);
    EXPECT_EQ(text,
              "# mine\n"
              "colour-of-bat = green\n"
              "volume = 70\n"
              "; keep me\n"
              "volume = 70\n"
              "window = no\n"
              "window-width = 1024\n"
              "window-height = 768\n"
              "window-x = 12\n"
              "window-y = centred\n"
              "mute = yes\n"
              "mouse-speed = 1\n");
    // The rewritten text reads back to the same settings, and a second rewrite gives the same
    // text.
    EXPECT_EQ(parseSettings(text), s);
    EXPECT_EQ(updateSettingsText(text, s), text) << "a second rewrite changes nothing";
}

class PlayerSettingsFile : public StoreTest {
protected:
    // The settings file lives in the home folder StoreTest prepares.
    std::string settingsFile() const { return home_.folder() + "/settings.conf"; }
};

TEST_F(PlayerSettingsFile, SavedSettingsComeBackAndOtherLinesStay) {
    // With no file, loading gives the defaults and an empty note.
    EXPECT_EQ(loadPlayerSettings().settings, PlayerSettings{}) << "no file: the defaults";
    EXPECT_TRUE(loadPlayerSettings().note.empty());
    std::filesystem::create_directories(home_.folder());
    writeText(settingsFile(), "# hand-written\nspeech = off\nvolume = 10\n");
    PlayerSettings s;
    s.window = true;
    s.windowWidth = 640;
    s.windowHeight = 480;
    s.windowX = 30;
    s.windowY = 40;
    s.mouseSpeed = 500;
    // An empty returned string means the save succeeded.
    ASSERT_EQ(savePlayerSettings(s), "");
    const LoadedSettings back = loadPlayerSettings();
    EXPECT_TRUE(back.note.empty()) << back.note;
    EXPECT_EQ(back.settings, s);
    const std::string text = readText(settingsFile());
    // rfind at position 0 checks the text starts with these lines: the comment and the unknown
    // "speech" line stay, and volume takes the default 100 from s.
    EXPECT_EQ(text.rfind("# hand-written\nspeech = off\nvolume = 100\n", 0), 0u) << text;
    // Every entry must be settings.conf, so the save leaves no temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(home_.folder()))
        EXPECT_EQ(entry.path().filename(), "settings.conf") << "nothing else is left in the folder";
}

TEST_F(PlayerSettingsFile, ADamagedFileIsSetAsideAndTheDefaultsUsed) {
    std::filesystem::create_directories(home_.folder());
    // The second pass finds settings.conf.bad taken by the first, so its damaged file goes to
    // settings.conf.bad.2.
    for (const char* kept : {"settings.conf.bad", "settings.conf.bad.2"}) {
        writeText(settingsFile(), std::string("volume = loud # ") + kept + "\n");
        const LoadedSettings loaded = loadPlayerSettings();
        EXPECT_EQ(loaded.settings, PlayerSettings{});
        EXPECT_NE(loaded.note.find("line 1: volume"), std::string::npos) << loaded.note;
        EXPECT_NE(loaded.note.find(kept), std::string::npos) << loaded.note;
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));
        EXPECT_EQ(readText(home_.folder() + "/" + kept), std::string("volume = loud # ") + kept + "\n");
    }
}

}  // namespace
}  // namespace kv::test

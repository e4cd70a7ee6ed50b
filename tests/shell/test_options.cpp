/*
 * Checks parseOptions, which turns the argument list into either an Options value or a one-line
 * error message naming the bad option or value. The tests read the variant with holds_alternative
 * and get, and print the message when Options was expected. Options that are not given stay unset,
 * and the level defaults to 1.
 */
#include <gtest/gtest.h>

#include "shell/options.h"

namespace kv {
namespace {

TEST(Options, NoArgumentIsTheFullScreenGame) {
    // An empty list gives the fullscreen game: no window, no headless display, and neither a frame
    // count nor a seed set.
    auto parsed = parseOptions({});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_FALSE(o.window);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seed);
}

TEST(Options, ValuesAreRead) {
    // Each value-taking option reads the argument after it, and the flag --window is still read
    // when given last.
    auto parsed = parseOptions({"--headless", "--frames", "600", "--seed", "99", "--input", "in.txt", "--dump-state",
                                "s.json", "--screenshot", "f.png", "--trace", "t.txt", "--window"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.dumpStateFile, "s.json");
    EXPECT_EQ(o.screenshotFile, "f.png");
    EXPECT_EQ(o.traceFile, "t.txt");
}

TEST(Options, ErrorsNameTheProblem) {
    // Each case pairs arguments with text the message must contain: the unknown option, the option
    // whose value is missing or empty, or the refused value itself, such as 1e3 for frames, a
    // 23-digit seed, or a mouse speed of 0.2 when 0.5 is accepted.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fast"}, "--fast"},
        {{"--frames"}, "--frames"},
        {{"--frames", "1e3"}, "1e3"},
        {{"--frames", ""}, "--frames"},
        {{"--seed", "99999999999999999999999"}, "99999999999999999999999"},
        {{"--input"}, "--input"},
        {{"--mouse-speed", "0.2"}, "0.2"},
        {{"--mouse-speed", "5"}, "--mouse-speed"},
        {{"--mouse-speed"}, "--mouse-speed"},
        {{"--volume", "101"}, "101"},
        {{"--volume", "half"}, "half"},
    };
    for (const auto& [args, mention] : cases) {
        auto parsed = parseOptions(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << mention;
        const std::string& message = std::get<std::string>(parsed);
        EXPECT_NE(message.find(mention), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The level must be a whole number from 1 to 12; 0, 13 and a non-number are each refused with that
// text quoted in the message.
TEST(Options, PracticeLevelIsOneToTwelve) {
    auto ok = parseOptions({"--level", "12"});
    ASSERT_TRUE(std::holds_alternative<Options>(ok));
    EXPECT_EQ(std::get<Options>(ok).level, 12);
    EXPECT_EQ(std::get<Options>(parseOptions({})).level, 1);
    for (const char* bad : {"0", "13", "x"}) {
        auto parsed = parseOptions({"--level", bad});
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad;
        EXPECT_NE(std::get<std::string>(parsed).find(bad), std::string::npos);
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Options, MouseSpeedAndVolumeAreOnlySetWhenGiven) {
    const Options none = std::get<Options>(parseOptions({}));
    EXPECT_EQ(none.mouseSpeed, std::nullopt);
    EXPECT_EQ(none.volume, std::nullopt);
    auto parsed = parseOptions({"--mouse-speed", "0.5", "--volume", "0"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
    // Mouse speed is stored in thousandths, so 0.5 reads as 500, while a volume of 0 is kept as 0
    // rather than left unset.
    EXPECT_EQ(std::get<Options>(parsed).mouseSpeed, 500);
    EXPECT_EQ(std::get<Options>(parsed).volume, 0);
    EXPECT_NE(usageText().find("--mouse-speed F"), std::string::npos);
    EXPECT_NE(usageText().find("--volume N"), std::string::npos);
}

}  // namespace
}  // namespace kv

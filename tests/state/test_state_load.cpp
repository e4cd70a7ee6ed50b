// Reading JSON text, and setting game variables from a state file of the dump's form.
#include <gtest/gtest.h>

#include <memory>

#include "state/firstcome.h"
#include "state/game.h"
#include "state/json_reader.h"
#include "state/state_json.h"
#include "state/state_load.h"
#include "support/run_program.h"

namespace kv {
namespace {

// parseJson builds a tree of JsonValue: type tells the kind, member looks up an object key and
// gives nullptr when it is absent, items holds array entries, and number, boolean and text hold
// the scalars.
TEST(JsonReader, ReadsEveryKindOfValue) {
    const JsonValue v = parseJson(R"( {"a": [1, -2.5, 3e2, 0, -0.125E-1], "b": {"c": true, "d": false, "e": null},
        "s": "q\"\\\/\b\f\n\r\t\u00e9", "empty": [], "none": {}} )");
    ASSERT_EQ(v.type, JsonValue::Type::Object);
    const JsonValue* a = v.member("a");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->items.size(), 5u);
    EXPECT_EQ(a->items[0].number, 1);
    EXPECT_EQ(a->items[1].number, -2.5);
    EXPECT_EQ(a->items[2].number, 300);
    // An upper-case exponent is read too: -0.125E-1 gives -0.0125.
    EXPECT_EQ(a->items[4].number, -0.0125);
    const JsonValue* b = v.member("b");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->member("c")->boolean);
    EXPECT_EQ(b->member("d")->type, JsonValue::Type::Bool);
    EXPECT_FALSE(b->member("d")->boolean);
    EXPECT_EQ(b->member("e")->type, JsonValue::Type::Null);
    EXPECT_EQ(v.member("s")->text, "q\"\\/\b\f\n\r\t\xe9");
    EXPECT_EQ(v.member("empty")->type, JsonValue::Type::Array);
    EXPECT_TRUE(v.member("none")->members.empty());
    EXPECT_EQ(v.member("missing"), nullptr);
}

// Each error is one line giving where reading stopped, counted from 1: with two spaces, "a" and 1
// on the second line, column 7 holds the 1 where a colon belongs, and [1,] stops at its closing
// bracket in column 4.
TEST(JsonReader, ProblemsAreOneLineWithTheirPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1 column 1"},
        {"{", "line 1 column 2"},
        {"[1,]", "line 1 column 4"},
        {"{\n  \"a\" 1}", "line 2 column 7"},
        {"01", "line 1 column 2"},
        {"1.", "line 1 column 3"},
        {"-", "line 1 column 2"},
        {"\"abc", "unterminated"},
        {"\"\\x\"", "escape"},
        {"\"\\u0100\"", "\\u00ff"},
        {"\"a\nb\"", "control character"},
        {"tru", "expected a value"},
        {"1 2", "after the end"},
        {"1e999", "out of range"},
        {std::string(100, '['), "nested too deeply"},
    };
    for (const auto& [text, mention] : cases) {
        try {
            parseJson(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(mention), std::string::npos) << text << ": " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// Gives a game already reset by firstcome, so defaults such as batWidth 90 and the life icon
// places are set; the tests compare against these to see which values a load leaves alone.
std::unique_ptr<Game> newGame() {
    auto g = std::make_unique<Game>();
    firstcome(*g);
    return g;
}

// A dump loaded into a differently filled game must dump back to the same text, so every written
// value, including an escaped string, a double such as 1e-7 and a hidden-hit flag, has to be read
// back exactly.
TEST(LoadState, ADumpLoadedIntoAnotherGameGivesTheSameDump) {
    auto from = newGame();
    GameState& s = from->s;
    s.score.score = 4321;
    s.score.lives = 0;
    s.flow.entryText = "Name \"\xe9\" \\";
    s.bat.batX = 123.5;
    s.bat.batWidth = 110;
    s.balls.ballCount = 3;
    s.balls.ballX = {1.25, 2.5, 1e-7};
    // A float such as bounceRoll must also come back as the same float for the two dumps to match.
    s.balls.bounceRoll = 17.123456f;
    s.balls.ballRect[2] = Rect{-5, 6, 7, 8};
    s.bricks.bricks[Brique4].rect[0] = Rect{40, 20, 80, 40};
    s.bricks.bricks[Brique4].last = 0;
    s.bricks.hiddenHit[7] = true;
    s.capsules.capsules[Wind] = CapsuleSlot{true, 300.5, -20, 9, 4, 2, Rect{300, -11, 340, 9}};
    s.title.titleCapsuleDY[5] = -32768;
    s.title.gameOverVertices[2591].u = 0.75f;
    const std::string dump = stateToJson(s);

    auto to = newGame();
    to->s.score.score = 1;
    // This stale list length is overwritten, because the dump writes every brick list, Brique1
    // included.
    to->s.bricks.bricks[Brique1].last = 5;
    loadState(to->s, parseJson(dump));
    EXPECT_EQ(stateToJson(to->s), dump);
}

TEST(LoadState, NamedVariablesAreSetAndTheOthersKept) {
    auto g = newGame();
    g->s.balls.ballX[2] = 99;
    loadState(g->s, parseJson(R"({"lives": 5, "ballX": [1.5, 2.5], "batRect": [1, 2, 3, 4],
        "bricks": {"Brique2": {"rect": [[0, 0, 40, 20], [40, 0, 80, 20]]}, "Cachee": {"last": -1}},
        "capsules": {"Bonusgun": {"falling": true, "y": -1000000}}, "lifeIconPos": [[5, 6]]})"));
    const GameState& s = g->s;
    EXPECT_EQ(s.score.lives, 5);
    EXPECT_EQ(s.balls.ballX[0], 1.5);
    EXPECT_EQ(s.balls.ballX[1], 2.5);
    EXPECT_EQ(s.balls.ballX[2], 99) << "a shorter array sets its first entries only";
    EXPECT_EQ(s.bat.batRect, (Rect{1, 2, 3, 4}));
    // Brique2's last is not given, so it follows from its two rectangles: 2 - 1 = 1.
    EXPECT_EQ(s.bricks.bricks[Brique2].last, 1);
    EXPECT_EQ(s.bricks.bricks[Brique2].rect[1], (Rect{40, 0, 80, 20}));
    EXPECT_EQ(s.bricks.bricks[Cachee].last, -1);
    EXPECT_TRUE(s.capsules.capsules[Bonusgun].falling);
    EXPECT_EQ(s.capsules.capsules[Bonusgun].y, -1000000);
    // Within a capsule too, only the given fields change, so x keeps its 0.
    EXPECT_EQ(s.capsules.capsules[Bonusgun].x, 0);
    EXPECT_EQ(s.score.lifeIconPos[0].x, 5);
    // Only lifeIconPos[0] is given, so icon 1 keeps its firstcome place, 994 - 30 = 964.
    EXPECT_EQ(s.score.lifeIconPos[1].x, 964);
    EXPECT_EQ(s.score.score, 0);
    EXPECT_EQ(s.bat.batWidth, 90);
}

// Each refusal throws StateLoadError with a one-line message naming the variable, and for elements
// its index or path: a misspelt name, a repeated key, a value out of bounds, a fraction or string
// where a whole number is needed, an array longer than its variable, a three-number rectangle, an
// unknown brick kind or field, a brick list whose last does not match the rects given, or a top
// level that is not an object.
TEST(LoadState, UnknownNamesAndValuesOutOfBoundsAreRefusedByName) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"livez": 3})", "livez"},
        {R"({"lives": 3, "lives": 4})", "lives"},
        {R"({"lives": 17})", "lives"},
        {R"({"lives": -2})", "lives"},
        {R"({"lives": 1.5})", "lives"},
        {R"({"lives": "3"})", "lives"},
        {R"({"batWidth": 65})", "batWidth"},
        {R"({"batWidth": 130})", "batWidth"},
        {R"({"ballWidth": 12})", "ballWidth"},
        {R"({"ballCount": 0})", "ballCount"},
        {R"({"level": 13})", "level"},
        {R"({"batImage": 11})", "batImage"},
        {R"({"score": 3000000000})", "score"},
        {R"({"titleCapsuleDY": [40000]})", "titleCapsuleDY[0]"},
        {R"({"ballX": [1, "a"]})", "ballX[1]"},
        {R"({"ballX": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", "ballX"},
        {R"({"ballRect": [[1, 2, 3]]})", "ballRect[0]"},
        {R"({"paused": 1})", "paused"},
        {R"({"bricks": {"Brique9": {"last": -1}}})", "Brique9"},
        {R"({"bricks": {"Brique1": {"last": 401}}})", "bricks.Brique1.last"},
        {R"({"bricks": {"Brique1": {"last": 0, "rect": []}}})", "bricks.Brique1"},
        {R"({"bricks": {"Brique1": {"first": 0}}})", "first"},
        {R"({"capsules": {"Mega": {"image": 10}}})", "capsules.Mega.image"},
        {R"({"capsules": {"Mega": {"speed": 1}}})", "speed"},
        {R"([1, 2])", "object"},
    };
    for (const auto& [text, mention] : cases) {
        // Each case starts from a fresh game, so an earlier case's load cannot affect it.
        auto g = newGame();
        try {
            loadState(g->s, parseJson(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const StateLoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(mention), std::string::npos) << text << ": " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// Values a frame step cannot take: each number a state file gives is held to what play
// can produce, far from where moving, doubling, clamping or drawing it could overflow.
TEST(LoadState, ExtremeNumbersThatPlayCouldNotSurviveAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fieldHeight": -2147483648})", "fieldHeight"},
        {R"({"fieldWidth": 2147483647})", "fieldWidth"},
        {R"({"batLift": 2147483647})", "batLift"},
        {R"({"batHeight": -5})", "batHeight"},
        {R"({"capsuleWidth": 2147483647})", "capsuleWidth"},
        {R"({"batX": 1e300})", "batX"},
        {R"({"batRect": [0, 0, 2147483647, 0]})", "batRect[2]"},
        {R"({"ballX": [-1e300]})", "ballX[0]"},
        {R"({"ballDY": [1e12]})", "ballDY[0]"},
        {R"({"ballSpeed": [1e12]})", "ballSpeed[0]"},
        {R"({"minSpeed": 1e300})", "minSpeed"},
        {R"({"stuckOffset": [1e300]})", "stuckOffset[0]"},
        {R"({"ballRect": [[-2147483648, 0, 0, 0]]})", "ballRect[0][0]"},
        {R"({"idleFrames": 2147483647})", "idleFrames"},
        {R"({"score": 2147483647})", "score"},
        {R"({"glueTimer": 2147483647})", "glueTimer"},
        {R"({"lifeIconPos": [[2147483647, 0]]})", "lifeIconPos[0][0]"},
        {R"({"volleyY": [1e300]})", "volleyY[0]"},
        {R"({"shotSpeed": [1e300]})", "shotSpeed[0]"},
        {R"({"shotRect": [[0, 2147483647, 0, 0]]})", "shotRect[0][1]"},
        {R"({"bricks": {"Brique1": {"rect": [[2147483647, 0, 40, 20]]}}})", "bricks.Brique1.rect[0][0]"},
        {R"({"capsules": {"Mega": {"y": 1e300}}})", "capsules.Mega.y"},
        {R"({"capsules": {"Mega": {"rect": [0, 0, 0, -2147483648]}}})", "capsules.Mega.rect[3]"},
        {R"({"dropX": 1e300})", "dropX"},
        {R"({"trailImage": 10})", "trailImage"},
        {R"({"modelAngle": 1e300})", "modelAngle"},
        {R"({"titleCapsuleX": [3e38]})", "titleCapsuleX[0]"},
        {R"({"cubeVertices": [[0, 0, 0, 0, 0, 0, 3e38, 0]]})", "cubeVertices[0][6]"},
        {R"({"modelScale": [1e30, 1, 1]})", "modelScale[0]"},
    };
    // Only the named path is checked here, for example ballRect[0][0] for the first number of ball
    // 0's rectangle, or bricks.Brique1.rect[0][0] for a brick's.
    for (const auto& [text, mention] : cases) {
        auto g = newGame();
        try {
            loadState(g->s, parseJson(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const StateLoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(mention), std::string::npos) << text << ": " << message;
        }
    }
}

// The Rainbonus capsule's animation runs on the rain's counter: the dump shows that one
// counter under both names, and a file may set it by either (not to two values).
TEST(LoadState, TheRainCapsuleCounterIsRainTimer) {
    // rainTimer and the Rainbonus capsule's tick are one counter: the dump writes rainTimer's 2 as
    // that capsule's tick, not the slot's own 1.
    auto g = newGame();
    g->s.effects.rainTimer = 2;
    g->s.capsules.capsules[Rainbonus].tick = 1;  // not used by the game
    const std::string dump = stateToJson(g->s);
    EXPECT_NE(dump.find("\"Rainbonus\":{\"falling\":false,\"x\":0,\"y\":0,\"fall\":0,\"image\":0,\"tick\":2,"),
              std::string::npos)
        << dump;

    auto byCapsule = newGame();
    loadState(byCapsule->s, parseJson(R"({"capsules": {"Rainbonus": {"tick": 1}}})"));
    EXPECT_EQ(byCapsule->s.effects.rainTimer, 1);
    auto bothAgreeing = newGame();
    loadState(bothAgreeing->s, parseJson(R"({"rainTimer": 40, "capsules": {"Rainbonus": {"tick": 40}}})"));
    EXPECT_EQ(bothAgreeing->s.effects.rainTimer, 40);
    auto differing = newGame();
    // Giving both names with different values is refused; equal values, as with 40 above, are
    // accepted.
    EXPECT_THROW(loadState(differing->s, parseJson(R"({"rainTimer": 2, "capsules": {"Rainbonus": {"tick": 1}}})")),
                 StateLoadError);
    auto otherKind = newGame();
    // Other capsule kinds keep a tick of their own, apart from rainTimer.
    loadState(otherKind->s, parseJson(R"({"rainTimer": 7, "capsules": {"Wind": {"tick": 1}}})"));
    EXPECT_EQ(otherKind->s.capsules.capsules[Wind].tick, 1);
    EXPECT_EQ(otherKind->s.effects.rainTimer, 7);
}

// readStateFile reads, parses and checks a file, so a value out of bounds such as ballCount 17 is
// already refused there, before loadState runs.
TEST(LoadState, AStateFileIsReadAndCheckedBeforeUse) {
    test::TempDir dir;
    const std::string good = dir.file("good.json"), bad = dir.file("bad.json"), wrong = dir.file("wrong.json");
    test::writeText(good, R"({"score": 70, "ballDY": [-4]})");
    test::writeText(bad, "{\n\"score\": 70,,\n}");
    test::writeText(wrong, R"({"score": 70, "ballCount": 17})");
    const JsonValue doc = readStateFile(good);
    auto g = newGame();
    loadState(g->s, doc);
    EXPECT_EQ(g->s.score.score, 70);
    EXPECT_EQ(g->s.balls.ballDY[0], -4);
    // In bad.json the second line is "score": 70,, and its second comma is character 13, where the
    // error points; a directory fails as unreadable, and a missing file is named in the message.
    const std::pair<std::string, std::string> failures[] = {
        {dir.file("missing.json"), "missing.json"},
        {dir.path().string(), "cannot read"},
        {bad, "line 2 column 13"},
        {wrong, "ballCount"},
    };
    for (const auto& [path, mention] : failures) {
        try {
            readStateFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const StateLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kv

/*
 * Checks stateToJson: each variable appears under its own name, strings are escaped, doubles keep
 * their shortest exact form, and the text is a single object ending in a newline.
 */
#include <gtest/gtest.h>

#include "state/state_json.h"

namespace kv {
namespace {

TEST(StateJson, WritesVariablesByNameWithLiveBricksOnly) {
    GameState s;
    s.score.score = 1234;
    s.flow.entryText = "Enter \"Your\" Name : \\";
    s.balls.ballX[2] = 0.1;
    s.bricks.bricks[Brique3].last = 1;
    s.bricks.bricks[Brique3].rect[0] = Rect{40, 20, 80, 40};
    s.bricks.bricks[Brique3].rect[1] = Rect{80, 20, 120, 40};
    s.bricks.bricks[Brique3].rect[2] = Rect{999, 999, 999, 999};  // stale entry above `last`
    s.capsules.capsules[Mega].falling = true;
    const std::string json = stateToJson(s);
    EXPECT_NE(json.find("\"score\": 1234,"), std::string::npos);
    EXPECT_NE(json.find(R"("entryText": "Enter \"Your\" Name : \\")"), std::string::npos);
    EXPECT_NE(json.find("0.1,"), std::string::npos) << "doubles keep their shortest exact form";
    // A brick list is written compactly, with its last and only the rect entries 0 to last; an
    // empty list writes last -1 and an empty rect array.
    EXPECT_NE(json.find(R"("Brique3":{"last":1,"rect":[[40,20,80,40],[80,20,120,40]]})"), std::string::npos);
    EXPECT_EQ(json.find("999"), std::string::npos) << "stale brick entries are not written";
    EXPECT_NE(json.find(R"("Mega":{"falling":true)"), std::string::npos);
    EXPECT_NE(json.find(R"("Cachee":{"last":-1,"rect":[]})"), std::string::npos);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

}  // namespace
}  // namespace kv

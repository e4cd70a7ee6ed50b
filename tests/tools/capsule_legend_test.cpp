// The capsule legend outside the game: the README's picture is the one the build draws
// from the capsule art, and the README and the manual page give every capsule's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "front/capsule_legend.h"
#include "support/run_program.h"

namespace kv::test {
namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST(CapsuleLegend, TheReadmePictureIsTheBuildsAndEveryCapsuleIsTold) {
    const std::string built = readText(KV_LEGEND_FILE);
    ASSERT_GT(built.size(), 1000u);
    EXPECT_EQ(built.substr(1, 3), "PNG");
    EXPECT_TRUE(built == readText(std::string(KV_SOURCE_DIR) + "/docs/capsules.png"))
        << "docs/capsules.png is out of date: cmake --build build --target kv_capsule_legend_docs";
    const std::string readme = readText(std::string(KV_SOURCE_DIR) + "/README.md");
    const std::string manual = lowered(readText(std::string(KV_SOURCE_DIR) + "/docs/kelvarin.6"));
    EXPECT_NE(readme.find("](docs/capsules.png)"), std::string::npos);
    std::vector<CapsuleKind> kinds;
    for (const CapsuleLine& line : capsuleLegend) {
        kinds.push_back(line.kind);
        EXPECT_NE(readme.find("| `" + std::string(line.label) + "` | " + std::string(line.does) + " |"),
                  std::string::npos)
            << line.does;
        EXPECT_NE(manual.find(std::string(line.does)), std::string::npos) << line.does;
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_TRUE(std::adjacent_find(kinds.begin(), kinds.end()) == kinds.end()) << "each kind once";
    for (const char* key : {"**F1**", "**M**"}) EXPECT_NE(readme.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace kv::test

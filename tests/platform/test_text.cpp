// Text drawing: glyph coverage blended over what is there, in the colour of each call,
// clipped at every edge; a string drawn again (from the cache) looks the same.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/text.h"

namespace kv {
namespace {

std::vector<uint8_t> fontFile() {
    std::ifstream in(KV_FONT_FILE, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

constexpr Pixel blue = 255;

TEST(Text, CoverageBlendsTheCallsColourOverTheBackground) {
    const std::vector<uint8_t> ttf = fontFile();
    ASSERT_FALSE(ttf.empty());
    Font font(ttf, 24);
    Surface s(300, 60, blue);
    font.draw(s, 10, 10, "Best Players", Rgb8{200, 100, 40});
    int solid = 0, blended = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.at(x, y);
            if (p == blue) continue;
            if (p == rgb565(200, 100, 40)) {
                ++solid;
                continue;
            }
            // An edge pixel lies between the background and the text colour, channel by channel.
            ++blended;
            const Rgb8 c = toRgb8(p);
            EXPECT_LE(c.r, 200 + 7) << x << "," << y;
            EXPECT_LE(c.g, 100 + 3) << x << "," << y;
            EXPECT_GE(c.b, 40 - 7) << x << "," << y;
        }
    }
    EXPECT_GT(solid, 200);
    EXPECT_GT(blended, 50);
}

TEST(Text, DrawingAgainOrInAnotherColourOrClippedAgrees) {
    const std::vector<uint8_t> ttf = fontFile();
    Font font(ttf, 24);
    Surface a(200, 40, blue), b(200, 40, blue);
    font.draw(a, 5, 5, "ZOE 123", Rgb8{255, 255, 255});
    font.draw(b, 5, 5, "ZOE 123", Rgb8{255, 255, 255});
    EXPECT_EQ(a.pixels(), b.pixels()) << "a second draw of the same string";

    Surface grey(200, 40, blue);
    font.draw(grey, 5, 5, "ZOE 123", Rgb8{100, 100, 100});
    EXPECT_NE(grey.pixels(), a.pixels());
    // A faint edge pixel may round back to the background in a dim colour, never the
    // other way round.
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        if (grey.pixels()[i] != blue) {
            EXPECT_NE(a.pixels()[i], blue) << "pixel " << i;
        }
    }

    // Drawn partly off every edge: what remains matches the same part of a whole draw.
    Surface big(260, 100, blue);
    font.draw(big, 30, 30, "ZOE 123", Rgb8{255, 255, 255});
    for (const auto& [dx, dy] : {std::pair{-20, -15}, std::pair{70, 10}, std::pair{-10, 25}}) {
        Surface part(120, 40, blue);
        font.draw(part, dx, dy, "ZOE 123", Rgb8{255, 255, 255});
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                const int bx = x - dx + 30, by = y - dy + 30;  // the same point of the whole draw
                const bool inBig = bx >= 0 && bx < big.width() && by >= 0 && by < big.height();
                ASSERT_EQ(part.at(x, y), inBig ? big.at(bx, by) : blue) << dx << "," << dy << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace kv

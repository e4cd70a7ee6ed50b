// Checks of what the generated pictures look like: colours that stay apart for
// colour-blind players, tiles that repeat without seams, a background that stays
// behind the bricks, capsules coloured by what they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets/resource_store.h"
#include "media_readers.h"

namespace {

using kv::pack::Kind;
using kvtest::Rgb;

const kv::ResourceStore& pack() {
    static const kv::ResourceStore store = kv::ResourceStore::open(KV_PACK_FILE);
    return store;
}

kvtest::Bmp bitmap(const std::string& name) {
    return kvtest::readBmp(pack().require(Kind::Bitmap, name));
}

bool drawn(Rgb c) {
    return c != Rgb{0, 0, 0};
}

Rgb at(const kvtest::Bmp& bmp, int x, int y) {
    return bmp.pixels[static_cast<size_t>(y) * static_cast<size_t>(bmp.width) + static_cast<size_t>(x)];
}

// --- Colour science: sRGB to CIELAB, and simulated colour-vision deficiencies. ---

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

double toLinear(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Full-severity dichromacy matrices on linear RGB (Machado, Oliveira and Fernandes,
// 2009).
constexpr Mat3 protanopia{{{0.152286, 1.052583, -0.204868},
                           {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}}};
constexpr Mat3 deuteranopia{{{0.367322, 0.860646, -0.227968},
                             {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}};
constexpr Mat3 tritanopia{{{1.255528, -0.076749, -0.178779},
                           {-0.078411, 0.930809, 0.147602},
                           {0.004733, 0.691367, 0.303900}}};
constexpr Mat3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Vec3 lab(Rgb c, const Mat3& vision) {
    const Vec3 in{toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    Vec3 rgb{};
    for (size_t i = 0; i < 3; ++i)
        rgb[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double deltaE(const Vec3& a, const Vec3& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double luma(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

TEST(Pictures, BrickColoursStayApartForEveryKindOfColourVision) {
    // The middle of each brick's face, compared pair by pair in CIELAB as seen with
    // normal vision and with each of the three dichromacies.
    std::vector<Rgb> faces;
    for (int i = 1; i <= 8; ++i) faces.push_back(at(bitmap("BRIQUE" + std::to_string(i)), 20, 10));
    struct Vision {
        const char* name;
        const Mat3& matrix;
    };
    for (const Vision& v : {Vision{"normal", identity}, Vision{"protanopia", protanopia},
                            Vision{"deuteranopia", deuteranopia}, Vision{"tritanopia", tritanopia}}) {
        for (size_t a = 0; a < faces.size(); ++a)
            for (size_t b = a + 1; b < faces.size(); ++b)
                EXPECT_GT(deltaE(lab(faces[a], v.matrix), lab(faces[b], v.matrix)), 18.0)
                    << v.name << ": BRIQUE" << a + 1 << " and BRIQUE" << b + 1 << " look alike";
    }
}

TEST(Pictures, BricksAreLitFromTheTopLeft) {
    // The same bevel on every brick: the top slope brighter than the face, the
    // bottom slope darker.
    for (const std::string name : {"BRIQUE1", "BRIQUE4", "BRIQUE6", "BRIQUE8", "BRIQUEINCASSABLE", "BRIQUECACHEE"}) {
        SCOPED_TRACE(name);
        const kvtest::Bmp bmp = bitmap(name);
        EXPECT_GT(luma(at(bmp, 20, 1)), luma(at(bmp, 20, 10)));
        EXPECT_LT(luma(at(bmp, 20, 18)), luma(at(bmp, 20, 10)));
        EXPECT_GT(luma(at(bmp, 1, 10)), luma(at(bmp, 38, 10)));
    }
}

TEST(Pictures, BackgroundStaysDarkAndQuiet) {
    const kvtest::Bmp bg = bitmap("BACKGROUND");
    double sum = 0;
    size_t bright = 0;
    for (Rgb c : bg.pixels) {
        sum += luma(c);
        bright += luma(c) > 100;
    }
    const double mean = sum / static_cast<double>(bg.pixels.size());
    EXPECT_LT(mean, 40.0);
    EXPECT_GT(mean, 8.0);  // not plain black either
    // Only the stars are bright.
    EXPECT_LT(static_cast<double>(bright) / static_cast<double>(bg.pixels.size()), 0.003);
}

// Drawn pixels in row `from` and how many of them have a drawn pixel in row `to`
// within one column (columns wrap).
std::pair<size_t, size_t> continuedBetweenRows(const kvtest::Bmp& bmp, int from, int to) {
    size_t lit = 0, continued = 0;
    for (int x = 0; x < bmp.width; ++x) {
        if (!drawn(at(bmp, x, from))) continue;
        ++lit;
        for (int d = -1; d <= 1; ++d)
            if (drawn(at(bmp, (x + d + bmp.width) % bmp.width, to))) {
                ++continued;
                break;
            }
    }
    return {lit, continued};
}

TEST(Pictures, RainTilesRepeatWithoutSeams) {
    // The tiles are stacked down the screen: drops leaving the bottom edge must go
    // on from the top edge as well as they go on from any row to the next inside.
    size_t seamLit = 0, seamContinued = 0, insideLit = 0, insideContinued = 0;
    for (int f = 1; f <= 10; ++f) {
        const kvtest::Bmp bmp = bitmap("pluie" + std::to_string(f));
        const auto [lit, continued] = continuedBetweenRows(bmp, bmp.height - 1, 0);
        seamLit += lit;
        seamContinued += continued;
        for (int y = 0; y + 1 < bmp.height; ++y) {
            const auto [l, c] = continuedBetweenRows(bmp, y, y + 1);
            insideLit += l;
            insideContinued += c;
        }
    }
    ASSERT_GT(seamLit, 50u);  // drops do reach the edge
    const double seam = static_cast<double>(seamContinued) / static_cast<double>(seamLit);
    const double inside = static_cast<double>(insideContinued) / static_cast<double>(insideLit);
    EXPECT_GT(inside, 0.8);
    EXPECT_GT(seam, inside - 0.05);
}

TEST(Pictures, ThunderBoltsJoinFromTileToTile) {
    // The tiles are stacked down the screen: a bolt leaving the bottom edge goes on
    // from the top edge at the same place.
    for (int f = 1; f <= 10; ++f) {
        SCOPED_TRACE("thund" + std::to_string(f));
        const kvtest::Bmp bmp = bitmap("thund" + std::to_string(f));
        int top = -1, bottom = -1;
        for (int x = 0; x < bmp.width; ++x) {
            // The middle of the bolt where it crosses each edge (the sprinkle of the
            // bright frames lies on rows a multiple of 4 apart, never on the last).
            if (drawn(at(bmp, x, bmp.height - 1)) && bottom < 0) bottom = x;
            if (drawn(at(bmp, x, 1)) && top < 0) top = x;
        }
        ASSERT_GE(top, 0);
        ASSERT_GE(bottom, 0);
        EXPECT_LE(std::abs(top - bottom), 3);
    }
}

TEST(Pictures, SeaFramesRepeatAcross) {
    // The strip is laid sixteen times along the bottom: the water line at the right
    // edge meets the one at the left edge.
    for (int f = 1; f <= 8; ++f) {
        const kvtest::Bmp bmp = bitmap("mer" + std::to_string(f));
        auto surface = [&](int x) {
            int y = 0;
            while (y < bmp.height && !drawn(at(bmp, x, y))) ++y;
            return y;
        };
        EXPECT_LE(std::abs(surface(0) - surface(bmp.width - 1)), 1) << "mer" << f;
    }
}

// Mean colour of a capsule's drawn pixels.
Rgb capsuleColour(const std::string& kind) {
    const kvtest::Bmp bmp = bitmap(kind + "1");
    double sum[3] = {0, 0, 0};
    size_t n = 0;
    for (Rgb c : bmp.pixels) {
        if (!drawn(c)) continue;
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
        ++n;
    }
    return Rgb{static_cast<uint8_t>(sum[0] / static_cast<double>(n)), static_cast<uint8_t>(sum[1] / static_cast<double>(n)),
               static_cast<uint8_t>(sum[2] / static_cast<double>(n))};
}

TEST(Pictures, CapsulesAreColouredByWhatTheyDo) {
    // Red for the ones that hurt, green or blue for the ones that help.
    for (const std::string kind : {"kills", "short", "small", "goa", "mphp", "ptsm"}) {
        const Rgb c = capsuleColour(kind);
        EXPECT_GT(c.r, c.g + 40) << kind;
        EXPECT_GT(c.r, c.b + 40) << kind;
    }
    for (const std::string kind : {"life", "long", "glue", "slow", "mphm", "ptsp", "ballx2", "x", "boa", "bonusgun",
                                   "gun+", "mega", "next", "wall"}) {
        const Rgb c = capsuleColour(kind);
        EXPECT_GT(std::max(c.g, c.b), c.r + 30) << kind;
    }
}

TEST(Pictures, CapsuleKindsHaveTheirOwnMarks) {
    // Same pill, different label: no two kinds have the same first frame.
    const char* kinds[] = {"next",  "wind", "bonusgun", "kills", "ballx2", "gun+", "rainbonus", "x",
                           "boa",   "slow", "goa",      "big",   "small",  "long", "glue",      "short",
                           "mega",  "life", "ptsp",     "ptsm",  "mphp",   "mphm", "wall"};
    std::vector<std::vector<Rgb>> seen;
    for (const char* kind : kinds) {
        std::vector<Rgb> pixels = bitmap(std::string(kind) + "1").pixels;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), pixels), 0) << kind;
        seen.push_back(std::move(pixels));
    }
}

}  // namespace

/*
 * Checks Surface, a grid of 16-bit pixels: keyed and unkeyed blits, clipping at every edge, blits
 * of part of a source, outlined and filled boxes, nearest-neighbour scaling, RGB565 packing,
 * rectangle overlap and half-even rounding. The last two tests draw at random and check the result
 * against a plain reference. One compares wide blits and fills with the one-pixel rule written out
 * in the test. The other compares a long random mix of drawing steps with a pixel vector that
 * every step updates by hand, so any faster path inside Surface must give exactly the same pixels.
 * Both use fixed seeds, so a failure repeats on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>

#include "platform/surface.h"

namespace kv {
namespace {

// Three distinct colours and one black pixel at (1,0), so every test can tell where each source
// pixel landed and whether the key skipped exactly that one.
Surface sprite2x2() {
    Surface s(2, 2);
    s.set(0, 0, 0x1111);
    s.set(1, 0, 0);  // black: transparent when keyed
    s.set(0, 1, 0x2222);
    s.set(1, 1, 0x3333);
    return s;
}

TEST(Surface, KeyedBlitSkipsBlackAndUnkeyedCopiesIt) {
    Surface dst(4, 4, 0x7777);
    Surface src = sprite2x2();
    // With the key on, a blit that gives no flag skips source pixels equal to 0.
    src.setColourKey(true);
    dst.blit(1, 1, src);
    EXPECT_EQ(dst.at(1, 1), 0x1111);
    EXPECT_EQ(dst.at(2, 1), 0x7777) << "black source pixel must not be drawn";
    EXPECT_EQ(dst.at(1, 2), 0x2222);
    EXPECT_EQ(dst.at(2, 2), 0x3333);
    EXPECT_EQ(dst.at(0, 0), 0x7777);

    Surface dst2(4, 4, 0x7777);
    src.setColourKey(false);
    dst2.blit(1, 1, src);
    EXPECT_EQ(dst2.at(2, 1), 0) << "without a key black is drawn";
    Surface dst3(4, 4, 0x7777);
    src.setColourKey(true);
    // The last argument overrides the surface's own key: false draws black even though the key is
    // on.
    dst3.blit(1, 1, src, /*useKey=*/false);
    EXPECT_EQ(dst3.at(2, 1), 0) << "a blit without the key flag draws black too";
}

TEST(Surface, BlitIsClippedAtEveryEdge) {
    struct Case {
        int x, y;
        int expectX, expectY;  // where source pixel (1,1) lands, or -1 if clipped away
    };
    // Worked cases: at (-1,-1) only source (1,1) is visible and lands on (0,0); at (3,3) only
    // source (0,0) lands, on (3,3), and (1,1) would fall on (4,4); at (-2,0) the sprite lies
    // wholly left of the surface; at (2,2) all four pixels fit and (1,1) lands on (3,3).
    for (const Case c : {Case{-1, -1, 0, 0}, Case{3, 3, -1, -1}, Case{-2, 0, -1, -1}, Case{2, 2, 3, 3}}) {
        Surface dst(4, 4, 0x7777);
        dst.blit(c.x, c.y, sprite2x2(), false);
        if (c.expectX >= 0) {
            EXPECT_EQ(dst.at(c.expectX, c.expectY), 0x3333) << c.x << "," << c.y;
        }
        int changed = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) changed += dst.at(x, y) != 0x7777;
        // The sprite's two columns are clipped to [0,4): at x=-1 this is min(4,1)-max(0,-1)=1, and
        // at x=-2 it is min(4,0)-0=0.
        const int visibleW = std::max(0, std::min(4, c.x + 2) - std::max(0, c.x));
        const int visibleH = std::max(0, std::min(4, c.y + 2) - std::max(0, c.y));
        // Pixel (1,0) of the sprite is black and is drawn (no key): every visible pixel changes.
        EXPECT_EQ(changed, visibleW * visibleH) << c.x << "," << c.y;
    }
}

TEST(Surface, BlitOfPartOfASource) {
    Surface dst(3, 3, 0x7777);
    // Rect is left, top, right, bottom with the right and bottom edges excluded, so {1,1,2,2}
    // selects only source pixel (1,1), 0x3333, and puts it at the target's top left.
    dst.blit(0, 0, sprite2x2(), Rect{1, 1, 2, 2}, false);
    EXPECT_EQ(dst.at(0, 0), 0x3333);
    EXPECT_EQ(dst.at(1, 0), 0x7777);
}

TEST(Surface, BoxDrawsOutlineAndInteriorClipped) {
    Surface dst(6, 6, 0x7777);
    // Rect{1,1,5,4} covers columns 1 to 4 and rows 1 to 3: its edge pixels take the outline colour
    // 0x1000 and the pixels inside take the fill 0x2000.
    dst.box(Rect{1, 1, 5, 4}, 0x1000, Pixel{0x2000});
    EXPECT_EQ(dst.at(1, 1), 0x1000);
    EXPECT_EQ(dst.at(4, 3), 0x1000) << "right and bottom edges are exclusive";
    EXPECT_EQ(dst.at(5, 3), 0x7777);
    EXPECT_EQ(dst.at(2, 2), 0x2000);
    EXPECT_EQ(dst.at(0, 0), 0x7777);

    Surface outline(6, 6, 0x7777);
    // std::nullopt draws no fill; the edges lie at -3 and 8, all outside the 6x6 surface, so no
    // pixel may change.
    outline.box(Rect{-3, -3, 9, 9}, 0x1000, std::nullopt);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(outline.at(x, y), 0x7777) << "outline lies outside the surface";
}

TEST(Surface, ScaledCopyIsNearestNeighbour) {
    Surface src = sprite2x2();
    // A 2x scale turns each source pixel into a 2x2 block, so big (0,3) comes from source (0,1).
    Surface big = src.scaled(4, 4);
    EXPECT_EQ(big.at(0, 0), 0x1111);
    EXPECT_EQ(big.at(1, 1), 0x1111);
    EXPECT_EQ(big.at(3, 3), 0x3333);
    EXPECT_EQ(big.at(0, 3), 0x2222);
    // A 320-wide row shrunk to 256: only the resulting width is checked.
    Surface narrow = Surface(320, 1).scaled(256, 1);
    EXPECT_EQ(narrow.width(), 256);
}

TEST(Surface, Rgb565RoundTripsPrimaries) {
    // rgb565 keeps the top 5, 6 and 5 bits of red, green and blue, so a full channel gives exactly
    // its field mask; toRgb8 widens all ones back to 255.
    EXPECT_EQ(rgb565(255, 0, 0), 0xF800);
    EXPECT_EQ(rgb565(0, 255, 0), 0x07E0);
    EXPECT_EQ(rgb565(0, 0, 255), 0x001F);
    const Rgb8 white = toRgb8(0xFFFF);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.b, 255);
}

TEST(Rect, IntersectionIgnoresSharedEdgesAndRoundingGoesToEven) {
    // Right and bottom edges are excluded, so rectangles that only touch at x=10 do not overlap,
    // while a one-pixel overlap at (9,9) does.
    EXPECT_FALSE(intersects(Rect{0, 0, 10, 10}, Rect{10, 0, 20, 10}));
    EXPECT_TRUE(intersects(Rect{0, 0, 10, 10}, Rect{9, 9, 20, 20}));
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -6.5 gives -6.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-6.5), -6);
    EXPECT_EQ(roundHalfEven(376.5), 376);
}

// Wide sprites and fills go through the eight-pixel paths; every pixel must still be
// what the one-pixel rule gives, also in the ragged ends of the rows.
TEST(Surface, WideKeyedBlitsAndFillsMatchThePixelRule) {
    std::mt19937 rng(11);
    // 8 is one group of eight pixels and 64 several whole groups; 9, 37 and 301 leave a ragged
    // remainder.
    for (int width : {8, 9, 37, 64, 301}) {
        Surface src(width, 5), dst(width + 20, 9);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < width; ++x) src.set(x, y, rng() % 3 == 0 ? Pixel{0} : static_cast<Pixel>(rng()));
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) dst.set(x, y, static_cast<Pixel>(rng()));
        src.setColourKey(true);
        // expected starts as dst before the blit, and then the one-pixel rule is applied to it by
        // hand at offset (7,2); dst is width+20 by 9, so the 5-row sprite fits wholly.
        Surface expected = dst;
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < width; ++x)
                if (src.at(x, y) != 0) expected.set(x + 7, y + 2, src.at(x, y));
        dst.blit(7, 2, src);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x)
                ASSERT_EQ(dst.at(x, y), expected.at(x, y)) << width << " at " << x << "," << y;

        // Columns 3 to width+2 and rows 1 to 7; the fill must set exactly these pixels and leave
        // the blit's result everywhere else.
        const Rect part{3, 1, 3 + width, 8};
        dst.fill(part, 0x1234);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
                const Pixel want = inside ? Pixel{0x1234} : expected.at(x, y);
                ASSERT_EQ(dst.at(x, y), want) << width << " at " << x << "," << y;
            }
    }
}

// A surface that is again and again made a copy of the same base, or filled whole with
// the same colour, and drawn over (a frame of play, of the title) redoes only the tiles
// drawn on since; whatever mix of drawing, writes
// through row and pixel access, changes to the base, a keyed base and assignments comes
// between, every pixel must be what plain copying and drawing give. The sizes are not
// whole numbers of tiles, so the ragged edge tiles take part.
TEST(Surface, RepeatedCopiesOfABaseStayExactWhateverIsDrawnBetween) {
    constexpr int width = 100, height = 50;
    std::mt19937 rng(2024);
    auto randomSurface = [&](int w, int h) {
        Surface s(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.set(x, y, rng() % 4 == 0 ? Pixel{0} : static_cast<Pixel>(rng()));
        return s;
    };
    // Gives an int in the closed range [from, to]; for example within(1,30) gives 1 to 30.
    auto within = [&](int from, int to) { return from + static_cast<int>(rng() % static_cast<unsigned>(to - from + 1)); };
    Surface base = randomSurface(width, height);
    Surface sprite = randomSurface(13, 9);
    sprite.setColourKey(true);
    Surface dst(width, height);
    // The reference: each step updates it with plain loops, and after each step dst must equal it.
    std::vector<Pixel> model(static_cast<size_t>(width) * height, 0);  // what dst must hold
    auto modelAt = [&](int x, int y) -> Pixel& { return model[static_cast<size_t>(y) * width + static_cast<size_t>(x)]; };
    // Copies each source pixel that lands inside the surface, skipping zeros only when keyed.
    auto modelDraw = [&](int x0, int y0, const Surface& src, bool keyed) {
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                const int tx = x0 + x, ty = y0 + y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height || (keyed && src.at(x, y) == 0)) continue;
                modelAt(tx, ty) = src.at(x, y);
            }
    };
    auto copyBase = [&] {
        dst.blit(0, 0, base, false);
        // std::as_const picks the read-only pixels() overload; the writable one is used only by
        // the pixel-access step.
        model = std::as_const(base).pixels();
    };
    // Each entry pairs a label, printed on failure, with an action that changes dst or the base
    // and brings model along; copyBase is listed twice, so repeated copies come up more often.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"copy of the base", copyBase},
        {"copy of the base", copyBase},
        {"filled whole", [&] {
             const Pixel colour = rng() % 2 ? 0x001F : 0x7BEF;  // one of two, so that refills repeat
             // The rectangle reaches 4 pixels past every edge, so it is clipped to the whole
             // surface.
             dst.fill(Rect{-4, -4, width + 4, height + 4}, colour);
             std::fill(model.begin(), model.end(), colour);
         }},
        {"rows written by drawing code that reports its rectangle", [&] {
             const Rect r{within(0, width - 1), within(0, height - 1), 0, 0};
             const Rect area{r.left, r.top, std::min(width, r.left + within(1, 30)), std::min(height, r.top + within(1, 12))};
             // The pixels are written directly, and drawnOver(area) then reports the changed
             // rectangle; area is clipped at the right and bottom, and its left and top are
             // already inside.
             Pixel* pixels = dst.pixelsForDrawing();
             const auto v = static_cast<Pixel>(rng());
             for (int y = area.top; y < area.bottom; ++y)
                 for (int x = area.left; x < area.right; ++x) pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = modelAt(x, y) = v;
             dst.drawnOver(area);
         }},
        {"copy of the base, whole source rectangle", [&] {
             // The same copy, given an explicit source rectangle that covers the whole base; it
             // must give the same result as the plain copy.
             dst.blit(0, 0, base, base.bounds(), false);
             model = std::as_const(base).pixels();
         }},
        {"keyed sprite", [&] {
             // Positions from -15 to width+2 let the 13x9 sprite hang off any edge or lie wholly
             // outside.
             const int x = within(-15, width + 2), y = within(-10, height + 2);
             dst.blit(x, y, sprite);
             modelDraw(x, y, sprite, true);
         }},
        {"sprite, key off", [&] {
             const int x = within(-15, width + 2), y = within(-10, height + 2);
             dst.blit(x, y, sprite, false);
             modelDraw(x, y, sprite, false);
         }},
        {"fill", [&] {
             // The corners are drawn independently, so r may be empty or turned round; the model's
             // loops then set nothing, and the fill must set nothing too.
             const Rect r{within(-5, width), within(-5, height), within(-5, width + 5), within(-5, height + 5)};
             const auto colour = static_cast<Pixel>(rng());
             dst.fill(r, colour);
             for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
                 for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x) modelAt(x, y) = colour;
         }},
        {"box outline", [&] {
             const Rect r{within(0, width - 3), within(0, height - 3), 0, 0};
             // At least 2x2, so all four edges exist; the box may run past the right or bottom
             // edge, and the model clips it only there.
             const Rect box{r.left, r.top, r.left + within(2, 40), r.top + within(2, 20)};
             dst.box(box, 0xF800, std::nullopt);
             for (int y = box.top; y < std::min(box.bottom, height); ++y)
                 for (int x = box.left; x < std::min(box.right, width); ++x)
                     if (y == box.top || y == box.bottom - 1 || x == box.left || x == box.right - 1) modelAt(x, y) = 0xF800;
         }},
        {"one pixel set", [&] {
             const int x = within(0, width - 1), y = within(0, height - 1);
             const auto v = static_cast<Pixel>(rng());
             dst.set(x, y, v);
             modelAt(x, y) = v;
         }},
        {"write through row access", [&] {
             const int x = within(0, width - 1), y = within(0, height - 1);
             const auto v = static_cast<Pixel>(rng());
             dst.row(y)[x] = v;
             modelAt(x, y) = v;
         }},
        {"write through pixel access", [&] {
             const size_t i = rng() % model.size();
             const auto v = static_cast<Pixel>(rng());
             dst.pixels()[i] = v;
             model[i] = v;
         }},
        {"the base changes", [&] { base.set(within(0, width - 1), within(0, height - 1), static_cast<Pixel>(rng())); }},
        {"the base is replaced", [&] { base = randomSurface(width, height); }},
        {"a keyed base drawn whole", [&] {
             // The key is on only for this blit and is turned off after it, so copyBase stays an
             // unkeyed copy.
             base.setColourKey(true);
             dst.blit(0, 0, base);
             modelDraw(0, 0, base, true);
             base.setColourKey(false);
         }},
        {"the base drawn shifted", [&] {
             // Shifted by up to 3 pixels each way, so the copy no longer lines up with the base.
             const int x = within(-3, 3), y = within(-3, 3);
             dst.blit(x, y, base, false);
             modelDraw(x, y, base, false);
         }},
        {"assigned from a copy of itself", [&] {
             // Copying and assigning must keep every pixel, so model stays as it is.
             Surface copy = dst;
             dst = copy;
         }},
        {"moved from a copy of itself", [&] {
             Surface copy(dst);
             dst = std::move(copy);
         }},
    };
    // 6000 random steps with seed 2024; the first step that leaves dst unlike the model stops the
    // test and is named in the message.
    for (int step = 0; step < 6000; ++step) {
        const auto& [what, act] = steps[rng() % steps.size()];
        act();
        ASSERT_TRUE(std::as_const(dst).pixels() == model) << "step " << step << ": " << what;
    }
}

}  // namespace
}  // namespace kv

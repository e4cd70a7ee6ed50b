// The framebuffer presenter: which presenter a window gets, what changed between two
// frames, how a frame is scaled into a window's memory, and the real SDL path on SDL's
// memory-only video driver (only changed parts sent, nothing when nothing changed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/frame_painter.h"
#include "platform/framebuffer_display.h"
#include "platform/presenter_choice.h"
#include "support/test_env.h"

namespace kv {
namespace {

TEST(PresenterChoice, SoftwareOpenGlOrNoneGetsTheFramebufferAndThePlayersDriverWins) {
    struct Case {
        std::string driver;
        bool probed;
        std::optional<std::string> gl;
        Presenter expected;
    };
    const Case cases[] = {
        {"", true, "llvmpipe (LLVM 15.0.6, 256 bits)", Presenter::Framebuffer},
        {"", true, "Gallium 0.4 on softpipe", Presenter::Framebuffer},
        {"", true, "Mesa DRI SWRAST", Presenter::Framebuffer},
        {"", true, std::nullopt, Presenter::Framebuffer},
        {"", true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", Presenter::Renderer},
        {"", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Presenter::Renderer},
        {"", false, std::nullopt, Presenter::Renderer},
        {"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)", Presenter::Renderer},
        {"software", false, std::nullopt, Presenter::Renderer},
    };
    for (const Case& c : cases) {
        const PresenterChoice choice = choosePresenter(c.driver, c.probed, c.gl);
        EXPECT_EQ(choice.presenter, c.expected) << c.driver << " / " << c.gl.value_or("(no context)");
        EXPECT_FALSE(choice.reason.empty());
        if (!c.driver.empty()) {
            EXPECT_NE(choice.reason.find("SDL_RENDER_DRIVER=" + c.driver), std::string::npos);
        }
    }
}

TEST(ChangedAreas, RunsOfChangedRowsAsWideAsTheirChanges) {
    Surface before(64, 48, 0x1234);
    EXPECT_TRUE(changedAreas(before, before).empty());

    Surface now = before;
    now.set(5, 7, 0xFFFF);                     // one pixel
    now.fill(Rect{10, 20, 30, 22}, 0x0F0F);    // two rows...
    now.fill(Rect{2, 22, 12, 23}, 0x0F0F);     // ...and the row below, further left
    now.fill(Rect{0, 47, 64, 48}, 0x0000);     // the whole last row
    const std::vector<Rect> expected{{5, 7, 6, 8}, {2, 20, 30, 23}, {0, 47, 64, 48}};
    EXPECT_EQ(changedAreas(now, before), expected);
}

// A window memory of 4-byte pixels whose value is the RGB565 value plus a marker, so
// that the test can tell which frame pixel landed where.
struct FakeWindow {
    int width, height;
    std::vector<uint32_t> pixels;
    FakeWindow(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xDEAD) {}
    WindowPixels memory() {
        return WindowPixels{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4, 4};
    }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

std::vector<uint32_t> markedColours() {
    std::vector<uint32_t> table(1 << 16);
    for (uint32_t p = 0; p < table.size(); ++p) table[p] = 0x10000 | p;
    return table;
}

// A frame whose every pixel tells its own position: x in the low bits, y above.
Surface positionFrame() {
    Surface frame(screenWidth, screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) frame.set(x, y, static_cast<Pixel>((y % 64) << 10 | x));
    return frame;
}

TEST(FramePainter, ScalesIntoTheLetterboxBetweenBlackBarsAndSendsOnlyChanges) {
    struct Case {
        int width, height;
        Rect picture;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},     // one to one
        {1280, 1024, {0, 32, 1280, 992}},  // full desktop of a 5:4 screen: bars above and below
        {1920, 1080, {240, 0, 1680, 1080}},  // 16:9: bars left and right
        {800, 600, {0, 0, 800, 600}},       // smaller than the frame
    };
    const Surface frame = positionFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(letterbox(c.width, c.height), c.picture);
        FakeWindow window(c.width, c.height);
        FramePainter painter(markedColours());
        EXPECT_EQ(painter.paintAll(frame, window.memory()), (std::vector<Rect>{{0, 0, c.width, c.height}}));
        const Rect& p = c.picture;
        const int pw = p.width(), ph = p.height();
        // Every window pixel: the nearest frame pixel inside the picture, black in the bars.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= p.left && x < p.right && y >= p.top && y < p.bottom;
                const uint32_t expected =
                    inside ? 0x10000u | frame.at((x - p.left) * screenWidth / pw, (y - p.top) * screenHeight / ph)
                           : 0x10000u;  // black bar
                if (window.at(x, y) != expected && wrong++ == 0) ADD_FAILURE() << "first wrong pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);

        // The same frame again sends nothing; a changed sprite sends its area only and
        // paints the new pixels there.
        EXPECT_TRUE(painter.paintChanges(frame, window.memory()).empty());
        Surface next = frame;
        next.fill(Rect{100, 700, 164, 716}, 0x07E0);
        const std::vector<Rect> sent = painter.paintChanges(next, window.memory());
        ASSERT_EQ(sent.size(), 1u);
        const Rect expectedArea{p.left + (100 * pw + 1023) / 1024, p.top + (700 * ph + 767) / 768,
                                p.left + (164 * pw + 1023) / 1024, p.top + (716 * ph + 767) / 768};
        EXPECT_EQ(sent[0], expectedArea);
        EXPECT_EQ(window.at(sent[0].left, sent[0].top), 0x10000u | 0x07E0);
        EXPECT_EQ(window.at(sent[0].right - 1, sent[0].bottom - 1), 0x10000u | 0x07E0);
        EXPECT_NE(window.at(sent[0].right, sent[0].top), 0x10000u | 0x07E0) << "nothing painted beside the area";
        EXPECT_TRUE(painter.paintChanges(next, window.memory()).empty());
    }
}

// Each changed row is painted only over its own changes, though the window is sent the
// run of rows as one rectangle: a diagonal stroke (every row changed somewhere else) must
// leave each window exactly as painting the frame whole does.
TEST(FramePainter, RowsChangedInDifferentPlacesEndAsAWholePaint) {
    const Surface frame = positionFrame();
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        FakeWindow window(w, h), reference(w, h);
        FramePainter painter(markedColours()), whole(markedColours());
        painter.paintAll(frame, window.memory());
        Surface next = frame;
        for (int y = 100; y < 400; ++y) next.fill(Rect{2 * y, y, 2 * y + 5, y + 1}, 0xFFFF);
        next.fill(Rect{900, 150, 1000, 160}, 0x07E0);
        const std::vector<Rect> sent = painter.paintChanges(next, window.memory());
        ASSERT_EQ(sent.size(), 1u) << "one run of changed rows";
        whole.paintAll(next, reference.memory());
        EXPECT_TRUE(window.pixels == reference.pixels);
    }
}

TEST(FramePainter, ANewWindowSizeIsPaintedWhole) {
    const Surface frame = positionFrame();
    FramePainter painter(markedColours());
    FakeWindow small(800, 600), large(1280, 1024);
    painter.paintAll(frame, small.memory());
    EXPECT_EQ(painter.paintChanges(frame, large.memory()), (std::vector<Rect>{{0, 0, 1280, 1024}}));
    EXPECT_EQ(large.at(0, 0), 0x10000u);
    EXPECT_EQ(large.at(0, 32), 0x10000u | frame.at(0, 0));
}

// Frames of play: a two-buffer chain where each frame is the background copied whole and
// drawn over. The painter then compares only the tiles either frame was drawn on; the
// window must still end up exactly as painting each frame whole would leave it, also
// when the background itself changes, a frame is shown twice or an unrelated picture
// comes between.
TEST(FramePainter, FramesOfOneBackgroundPaintEveryChangeThoughOnlyDrawnTilesAreCompared) {
    std::mt19937 rng(7);
    Surface background = positionFrame();
    Surface sprite(40, 24, 0x07E0);
    sprite.fill(Rect{10, 6, 30, 18}, 0);
    sprite.setColourKey(true);
    const Surface picture(screenWidth, screenHeight, 0x001F);
    Surface buffers[2] = {Surface(screenWidth, screenHeight), Surface(screenWidth, screenHeight)};
    FakeWindow window(1280, 1024), reference(1280, 1024);
    FramePainter painter(markedColours()), whole(markedColours());
    int back = 0;
    int sentNothing = 0;
    painter.paintAll(buffers[1], window.memory());
    for (int frame = 0; frame < 120; ++frame) {
        const Surface* shown = &buffers[1 - back];
        switch (rng() % 10) {
        case 0:  // the same frame again, as while paused
            break;
        case 1:  // a picture that is no frame of play
            shown = &picture;
            break;
        case 2:  // the background changes in one place
            background.fill(Rect{static_cast<int>(rng() % 1000), static_cast<int>(rng() % 700), 1024, 768}, 0xFFFF);
            [[fallthrough]];
        default: {
            Surface& b = buffers[back];
            b.blit(0, 0, background, false);
            for (int n = static_cast<int>(rng() % 4); n > 0; --n)
                b.blit(static_cast<int>(rng() % 1064) - 40, static_cast<int>(rng() % 792) - 24, sprite);
            back = 1 - back;
            shown = &buffers[1 - back];
        }
        }
        if (painter.paintChanges(*shown, window.memory()).empty()) ++sentNothing;
        whole.paintAll(*shown, reference.memory());
        ASSERT_TRUE(window.pixels == reference.pixels) << "frame " << frame;
    }
    EXPECT_GT(sentNothing, 0) << "a frame shown again sends nothing";
}

// The real SDL path, on SDL's memory-only video driver (no window system needed).
TEST(FramebufferDisplay, PresentsOnlyWhatChangedIntoTheWindow) {
    kv::test::setEnv("SDL_VIDEODRIVER", "dummy");
    std::unique_ptr<FramebufferDisplay> d = createFramebufferDisplay(false, WindowPlace{}, "test");
    EXPECT_EQ(d->presenter(), "framebuffer (test)");
    const int w = d->windowWidth(), h = d->windowHeight();
    ASSERT_GT(w, 0);
    const Rect p = letterbox(w, h);

    d->backBuffer().fillAll(rgb565(40, 80, 160));
    d->flip();
    EXPECT_EQ(d->lastSent(), (std::vector<Rect>{{0, 0, w, h}})) << "the first frame is sent whole";
    const Rgb8 blue = toRgb8(rgb565(40, 80, 160));
    const Rgb8 seen = d->windowPixel(p.left + p.width() / 2, p.top + p.height() / 2);
    EXPECT_EQ(std::make_tuple(seen.r, seen.g, seen.b), std::make_tuple(blue.r, blue.g, blue.b));

    d->refresh();
    EXPECT_TRUE(d->lastSent().empty()) << "an unchanged picture sends nothing";

    // The back buffer holds the frame before the last: draw the whole next frame.
    d->backBuffer().fillAll(rgb565(40, 80, 160));
    d->backBuffer().fill(Rect{0, 0, 1024, 8}, rgb565(255, 255, 255));
    d->flip();
    ASSERT_EQ(d->lastSent().size(), 1u);
    const Rect sent = d->lastSent()[0];
    EXPECT_EQ(sent.top, p.top);
    EXPECT_EQ(sent.width(), p.width());
    EXPECT_LE(sent.height(), (8 * p.height() + 767) / 768);
    const Rgb8 white = d->windowPixel(p.left, p.top);
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    EXPECT_EQ(d->presentedFrames(), 3u);
    d->releaseScreen();
    d->flip();  // nothing to present on any more, and no failure
    EXPECT_TRUE(d->lastSent().empty());
}

}  // namespace
}  // namespace kv

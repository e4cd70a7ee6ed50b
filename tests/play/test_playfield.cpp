// The playfield drawing on a real game with the pack's sprites: what is drawn where,
// and which layer covers which.
#include <gtest/gtest.h>

#include <memory>

#include "levels/layouts.h"
#include "play/playfield.h"
#include "play_fixture.h"
#include "state/init_surfaces.h"

namespace kv {
namespace {

using test::PlayFixture;

// A game on level 1 with every sprite loaded and a display to draw on.
struct DrawFixture : PlayFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    DrawFixture() {
        g.store = &test::pack();
        g.sprites = test::packSprites();
        g.display = display.get();
        niveau1(g);
        g.s.bat.batRect = Rect{467, 718, 557, 738};
    }
    const Surface& back() { return display->backBuffer(); }
};

// Compares the drawn frame with `sprite` at (x, y), pixel by pixel, where the sprite
// is not black and the point lies in `within`. Returns how many pixels were compared.
int expectSprite(const Surface& back, const Surface& sprite, int x, int y, const Rect& within, const char* what) {
    int compared = 0;
    for (int sy = 0; sy < sprite.height(); ++sy) {
        for (int sx = 0; sx < sprite.width(); ++sx) {
            const int px = x + sx, py = y + sy;
            const Pixel p = sprite.at(sx, sy);
            if (p == 0 || !intersects(Rect{px, py, px + 1, py + 1}, within)) continue;
            ++compared;
            if (back.at(px, py) != p) {
                ADD_FAILURE() << what << ": pixel (" << px << ", " << py << ") is " << back.at(px, py) << ", not " << p;
                return compared;
            }
        }
    }
    return compared;
}

constexpr Rect wholeScreen{0, 0, 1024, 768};

// The ordinary brick of level 1 that covers the point (x, y).
std::pair<BrickKind, Rect> brickUnder(const Game& g, int x, int y) {
    for (int k = Brique1; k <= Brique8; ++k) {
        const BrickList& list = g.s.bricks.bricks[static_cast<size_t>(k)];
        for (int i = 0; i <= list.last; ++i)
            if (intersects(list.rect[static_cast<size_t>(i)], Rect{x, y, x + 1, y + 1}))
                return {static_cast<BrickKind>(k), list.rect[static_cast<size_t>(i)]};
    }
    return {Brique1, Rect{}};
}

TEST(DrawPlayfield, BricksCoverTheBallWhereTheyOverlapAndTheBatIsDrawnAtItsRectangle) {
    DrawFixture f;
    const auto [kind, brick] = brickUnder(f.g, 190, 400);
    ASSERT_FALSE(brick.empty()) << "level 1 has a brick at (190, 400)";
    // The ball reaches into the brick's lower left corner; nothing else is near.
    f.setBall(0, brick.left - 8, brick.bottom - 7, 2, -3.5);
    const Rect ball = f.g.s.balls.ballRect[0];
    const Rect overlap = intersection(ball, brick);
    ASSERT_FALSE(overlap.empty());
    drawPlayfield(f.g);

    const Surface& ballSprite = f.g.sprites.ballSprite15;
    const Surface& brickSprite = f.g.sprites.brickSprite[static_cast<size_t>(kind)];
    // Inside the brick, the brick's pixels are on top.
    EXPECT_GT(expectSprite(f.back(), brickSprite, brick.left, brick.top, wholeScreen, "brick"), 600);
    // Outside it, the ball's.
    const Rect belowBrick{ball.left, brick.bottom, ball.right, ball.bottom};
    const Rect leftOfBrick{ball.left, ball.top, brick.left, brick.bottom};
    EXPECT_GT(expectSprite(f.back(), ballSprite, ball.left, ball.top, belowBrick, "ball below the brick"), 40);
    EXPECT_GT(expectSprite(f.back(), ballSprite, ball.left, ball.top, leftOfBrick, "ball left of the brick"), 10);
    // The overlap really hides something of the ball.
    int hidden = 0;
    for (int y = overlap.top; y < overlap.bottom; ++y)
        for (int x = overlap.left; x < overlap.right; ++x) {
            const Pixel b = ballSprite.at(x - ball.left, y - ball.top);
            const Pixel k = brickSprite.at(x - brick.left, y - brick.top);
            if (b != 0 && k != 0 && b != k) ++hidden;
        }
    EXPECT_GT(hidden, 10);

    const Surface& batImage = f.g.sprites.batFrames.at(90)[0];
    EXPECT_GT(expectSprite(f.back(), batImage, 467, 718, wholeScreen, "bat"), 1000);
    // Elsewhere the background shows (the sea strip covers the bottom 16 rows).
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{600, 600}, std::pair{1000, 700}})
        EXPECT_EQ(f.back().at(x, y), f.g.sprites.background.at(x, y)) << x << ", " << y;
}

TEST(DrawPlayfield, HiddenBricksShowOnceHitOrWhileAllAreShown) {
    DrawFixture f;
    const BrickList& hidden = f.g.s.bricks.bricks[Cachee];
    ASSERT_GE(hidden.last, 1) << "level 1 has hidden bricks";
    const Rect first = hidden.rect[0], second = hidden.rect[1];
    const Surface& sprite = f.g.sprites.brickSprite[Cachee];
    auto drawnAt = [&](const Rect& r) {
        // Every pixel of the hidden brick's picture is there.
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x)
                if (sprite.at(x, y) != 0 && f.back().at(r.left + x, r.top + y) != sprite.at(x, y)) return false;
        return true;
    };
    drawPlayfield(f.g);
    EXPECT_FALSE(drawnAt(first));
    EXPECT_FALSE(drawnAt(second));
    f.g.s.bricks.hiddenHit[1] = true;
    drawPlayfield(f.g);
    EXPECT_FALSE(drawnAt(first));
    EXPECT_TRUE(drawnAt(second));
    f.g.s.effects.hiddenShown = true;
    drawPlayfield(f.g);
    EXPECT_TRUE(drawnAt(first));
}

TEST(DrawPlayfield, TheBatShowsEachOfItsElevenImagesForThreeFrames) {
    DrawFixture f;
    const auto& frames = f.g.sprites.batFrames.at(90);
    for (int frame = 0; frame < 70; ++frame) {
        const int image = frame / 3 % 11;
        ASSERT_EQ(f.g.s.bat.batImage, image) << "frame " << frame;
        drawPlayfield(f.g);
        ASSERT_GT(expectSprite(f.back(), frames[static_cast<size_t>(image)], 467, 718, wholeScreen, "bat image"), 0);
    }
    EXPECT_EQ(f.g.s.bat.batImage, 70 / 3 % 11);
    EXPECT_EQ(f.g.s.bat.batTick, 70 % 3);
}

TEST(DrawPlayfield, ANarrowBatAndItsBarrelsAndTheGunPlusBarrelsAlone) {
    DrawFixture f;
    f.g.s.bat.batWidth = 60;
    f.g.s.bat.batRect = Rect{300, 718, 360, 738};
    f.g.s.shots.gunActive = true;
    drawPlayfield(f.g);
    const Surface& bat = f.g.sprites.batFrames.at(60)[0];
    ASSERT_EQ(bat.width(), 60);
    EXPECT_GT(expectSprite(f.back(), bat, 300, 718, wholeScreen, "60-pixel bat"), 500);
    // The barrels stand on the bat's bottom edge; above its top they are not covered.
    const Rect aboveBat{0, 0, 1024, 718};
    EXPECT_GT(expectSprite(f.back(), f.g.sprites.gunBarrelLeft, 300, 710, aboveBat, "left barrel"), 10);
    EXPECT_GT(expectSprite(f.back(), f.g.sprites.gunBarrelRight, 348, 710, aboveBat, "right barrel"), 10);

    f.g.s.shots.gunPlusActive = true;
    drawPlayfield(f.g);
    EXPECT_GT(expectSprite(f.back(), f.g.sprites.gunPlusBarrelLeft, 300, 710, aboveBat, "gun+ left barrel"), 10);
    EXPECT_GT(expectSprite(f.back(), f.g.sprites.gunPlusBarrelRight, 348, 710, aboveBat, "gun+ right barrel"), 10);
}

TEST(DrawPlayfield, EveryBallIsDrawnWithTheSpriteOfTheCurrentSize) {
    for (int size : {18, 15, 10}) {
        DrawFixture f;
        f.g.s.balls.ballWidth = f.g.s.balls.ballHeight = size;
        for (int i = 0; i < 16; ++i) f.setBall(i, 40 + 60 * i, 600, 1, -3.5);
        drawPlayfield(f.g);
        const Surface& sprite = ballSprite(f.g);
        ASSERT_EQ(sprite.width(), size);
        for (int i = 0; i < 16; ++i)
            EXPECT_GT(expectSprite(f.back(), sprite, 40 + 60 * i, 600, wholeScreen, "ball"), size * size / 2) << i;
    }
}

}  // namespace
}  // namespace kv

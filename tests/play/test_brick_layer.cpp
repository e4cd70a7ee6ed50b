// Frames of play start from a kept picture of the background with the bricks on it.
// Whatever changes between frames (bricks broken or dissolved, hidden bricks revealed or
// shown, the background or a brick picture redrawn, balls and bat anywhere), each frame
// must equal the same frame drawn the plain way: background, balls, shots, bat, then every
// brick. A background one row taller than the screen (the extra row never shows) makes a
// game draw its frames that way.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "levels/brick_lists.h"
#include "levels/layouts.h"
#include "play/playfield.h"
#include "play_fixture.h"

namespace kv {
namespace {

struct DrawnGame : test::PlayFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    DrawnGame() {
        g.store = &test::pack();
        g.sprites = test::packSprites();
        g.display = display.get();
    }
};

int differingPixels(const Surface& a, const Surface& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

// One random change of the kind play makes between frames, or of the pictures.
void change(Game& g, std::mt19937& rng, bool& picturesChanged) {
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    BallState& balls = g.s.balls;
    balls.ballCount = 1 + below(3);
    for (int i = 0; i < balls.ballCount; ++i) {
        const int x = below(1040) - 16, y = below(780) - 12;
        balls.ballRect[static_cast<size_t>(i)] = Rect{x, y, x + 15, y + 15};
    }
    const int batX = below(1100) - 60, batY = 600 + below(160);
    g.s.bat.batRect = Rect{batX, batY, batX + g.s.bat.batWidth, batY + 20};
    g.s.shots.gunActive = below(2) == 0;
    switch (below(12)) {
    case 0: {  // a brick broken
        const auto kind = static_cast<BrickKind>(below(brickKindCount));
        const int last = g.s.bricks.bricks[static_cast<size_t>(kind)].last;
        if (last >= 0) removeBrick(g, kind, below(last + 1));
        break;
    }
    case 1: {  // a hidden brick revealed
        const int last = g.s.bricks.bricks[Cachee].last;
        if (last >= 0) g.s.bricks.hiddenHit[static_cast<size_t>(below(last + 1))] = true;
        break;
    }
    case 2:
        g.s.effects.hiddenShown = !g.s.effects.hiddenShown;
        break;
    case 3:  // the wall loses its top brick during this frame's drawing
        g.s.effects.wallDissolve = true;
        g.s.effects.wallDissolveTick = 84;
        break;
    case 4:  // one pixel of the background redrawn
        g.sprites.background.set(below(1024), below(768), static_cast<Pixel>(rng()));
        picturesChanged = true;
        break;
    case 5: {  // a brick picture replaced by an edited copy
        Surface& sprite = g.sprites.brickSprite[static_cast<size_t>(below(brickKindCount))];
        Surface edited = sprite;
        edited.set(below(edited.width()), below(edited.height()), static_cast<Pixel>(rng()));
        sprite = edited;
        picturesChanged = true;
        break;
    }
    default:
        break;
    }
}

TEST(BrickLayer, EveryFrameEqualsTheSameFrameDrawnWithEveryBrickLast) {
    DrawnGame kept, plain;
    int level = 0;
    for (int n = 1; n <= 12 && level == 0; ++n) {
        layLevel(kept.g, n);
        if (!kindEmpty(kept.g, Incassable) && !kindEmpty(kept.g, Cachee)) level = n;
    }
    ASSERT_NE(level, 0) << "some level has unbreakable and hidden bricks";
    clearHiddenMarks(kept.g);

    std::mt19937 rng(20261213);
    bool picturesChanged = false;
    int bricksChanged = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const BrickState before = kept.g.s.bricks;
        change(kept.g, rng, picturesChanged);
        // The plain game draws the same state.
        plain.g.s = kept.g.s;
        plain.g.random = kept.g.random;
        if (picturesChanged || frame == 0) {
            const Surface& background = kept.g.sprites.background;
            Surface taller(background.width(), background.height() + 1);
            taller.blit(0, 0, background, false);
            plain.g.sprites.background = taller;
            plain.g.sprites.brickSprite = kept.g.sprites.brickSprite;
            picturesChanged = false;
        }

        drawPlayfield(kept.g);
        drawPlayfield(plain.g);
        ASSERT_EQ(differingPixels(kept.display->backBuffer(), plain.display->backBuffer()), 0) << "frame " << frame;
        kept.display->flip();
        plain.display->flip();
        for (size_t k = 0; k < before.bricks.size(); ++k)
            bricksChanged += before.bricks[k].last != kept.g.s.bricks.bricks[k].last;
    }
    EXPECT_GT(bricksChanged, 40) << "bricks broke and dissolved between and during frames";
}

}  // namespace
}  // namespace kv

// The capsule and shot pictures on the back buffer: the image in turn at the capsule's
// place, later kinds of the drawing order over earlier ones, shots at their height.
#include <gtest/gtest.h>

#include <memory>

#include "bonus/capsules.h"
#include "bonus_fixture.h"
#include "play/shots.h"
#include "state/init_surfaces.h"

namespace kv {
namespace {

struct DrawFixture : test::BonusFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    DrawFixture() {
        g.sprites = test::packSprites();
        g.display = display.get();
        display->backBuffer().fillAll(0);
    }
    // Pixels of `sprite` (not black) that differ from the back buffer at (x, y).
    int mismatches(const Surface& sprite, int x, int y) const {
        int wrong = 0;
        for (int sy = 0; sy < sprite.height(); ++sy)
            for (int sx = 0; sx < sprite.width(); ++sx)
                if (sprite.at(sx, sy) != 0 && display->backBuffer().at(x + sx, y + sy) != sprite.at(sx, sy)) ++wrong;
        return wrong;
    }
    int opaque(const Surface& sprite) const {
        int n = 0;
        for (int sy = 0; sy < sprite.height(); ++sy)
            for (int sx = 0; sx < sprite.width(); ++sx) n += sprite.at(sx, sy) != 0 ? 1 : 0;
        return n;
    }
};

TEST(CapsuleDrawing, TheImageInTurnIsDrawnAtTheRoundedPlace) {
    DrawFixture f;
    CapsuleSlot& c = f.slot(Slow);
    c.falling = true;
    c.x = 300.5;
    c.y = 200;
    c.fall = 12;
    c.image = 7;
    drawCapsule(f.g, Slow);
    const Surface& image = f.g.sprites.capsuleFrames[Slow][7];
    ASSERT_GT(f.opaque(image), 100);
    EXPECT_EQ(f.mismatches(image, 300, 212), 0);
}

TEST(CapsuleDrawing, ALaterKindInTheDrawingOrderCoversAnEarlierOne) {
    DrawFixture f;
    for (CapsuleKind k : {Ballx2, Next}) {
        f.slot(k).falling = true;
        f.slot(k).x = 400;
        f.slot(k).y = 100;
    }
    drawCapsules(f.g);
    EXPECT_EQ(f.mismatches(f.g.sprites.capsuleFrames[Next][0], 400, 100), 0) << "Next is drawn after Ballx2";
    EXPECT_GT(f.mismatches(f.g.sprites.capsuleFrames[Ballx2][0], 400, 100), 0) << "and hides it";
}

TEST(CapsuleDrawing, ShotsAreDrawnAtTheirHeightBeforeTheyMove) {
    DrawFixture f;
    f.g.s.shots.gunActive = true;
    f.g.mouseState.buttons[0] = 0x80;
    f.g.s.bat.fireLatch = true;
    fireVolley(f.g);
    moveShots(f.g);
    f.display->backBuffer().fillAll(0);
    moveShots(f.g);
    const Surface& shot = f.g.sprites.shotSprite;
    ASSERT_GT(f.opaque(shot), 0);
    EXPECT_EQ(f.mismatches(shot, 467, 713), 0);
    EXPECT_EQ(f.mismatches(shot, 552, 713), 0);
}

}  // namespace
}  // namespace kv

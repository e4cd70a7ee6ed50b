// The mega trail keeps the picture number it rolled, 9 times a random number, as the
// game holds it; the picture drawn is the nearest whole one.
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/effects.h"
#include "bonus_fixture.h"
#include "platform/display.h"
#include "state/state_json.h"
#include "support/state_json.h"

namespace kv {
namespace {

using test::BonusFixture;

TEST(MegaTrailImage, IsTheUnroundedRollAndTheDumpShowsIt) {
    BonusFixture f;
    auto display = createHeadlessDisplay();
    f.g.display = display.get();
    f.g.sprites = test::packSprites();
    f.g.s.effects.megaActive = true;
    Random expected(uint64_t{1});
    f.g.random = Random(uint64_t{1});
    float last = 0;
    for (int k = 0; k < 6; ++k) last = 9 * expected.next();  // six trail pictures for the one ball
    drawMegaTrails(f.g);
    EXPECT_EQ(f.g.s.effects.trailImage, last);
    EXPECT_NE(std::trunc(last), last) << "a roll with a fraction, to tell the two apart";
    const std::string dumped = test::dumpedValue(stateToJson(f.g.s), "trailImage").value_or("?");
    EXPECT_EQ(std::stof(dumped), last) << dumped;
}

}  // namespace
}  // namespace kv

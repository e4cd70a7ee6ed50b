/*
 * Checks Random: a fixed seed gives a repeatable sequence in [0, 1) that another seed changes and
 * clock reseeding leaves alone, and 10000 draws split into tenths land between 800 and 1200 per
 * tenth, around the expected 1000.
 */
#include <gtest/gtest.h>

#include "state/random.h"

namespace kv {
namespace {

TEST(Random, FixedSeedRepeatsAndStaysInUnitInterval) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        ASSERT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    const uint32_t before = a.state();
    a.reseedFromClock();
    EXPECT_EQ(a.state(), before) << "a fixed seed is never replaced by the clock";
}

TEST(Random, SpreadsOverTheInterval) {
    Random r(1);
    int buckets[10] = {};
    for (int i = 0; i < 10000; ++i) ++buckets[static_cast<int>(r.next() * 10)];
    for (int n : buckets) {
        EXPECT_GT(n, 800);
        EXPECT_LT(n, 1200);
    }
}

}  // namespace
}  // namespace kv

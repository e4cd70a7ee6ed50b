// When the 3D device shares its draws between two threads: only after a few slow
// pictures in a row, and back to one thread only after a long run of quick ones.
#include <gtest/gtest.h>

#include <vector>

#include "platform/split_policy.h"

namespace kv {
namespace {

// One run: the policy is told that each of `pictures` pictures took `milliseconds`.
struct Pictures {
    double milliseconds;
    int pictures;
};

// A fresh policy for each case, so no history carries over; the runs are fed in order, and an
// empty list gives the policy's starting state.
bool sharingAfter(const std::vector<Pictures>& runs) {
    SplitPolicy policy;
    for (const Pictures& run : runs)
        for (int i = 0; i < run.pictures; ++i) policy.pictureDrawn(run.milliseconds);
    return policy.sharing();
}

TEST(SplitPolicy, SharesOnlyAfterSlowPicturesInARowAndStopsOnlyAfterALongQuickRun) {
    // slow lies above the slow limit, quick below the quick limit and middling between them; the
    // two cases at exactly SplitPolicy's limits show that a picture at a limit counts as neither.
    constexpr double slow = 9, middling = 4, quick = 1;
    struct Case {
        const char* what;
        std::vector<Pictures> runs;
        bool sharing;
    };
    const Case cases[] = {
        {"nothing drawn yet", {}, false},
        {"quick pictures", {{quick, 500}}, false},
        {"two slow pictures", {{slow, 2}}, false},
        {"three slow pictures", {{slow, 3}}, true},
        {"slow ones broken by a middling one", {{slow, 2}, {middling, 1}, {slow, 2}}, false},
        {"just at the slow limit", {{SplitPolicy::slowMilliseconds, 10}}, false},
        {"shared, then middling pictures", {{slow, 3}, {middling, 1000}}, true},
        {"shared, then quick ones short of the run", {{slow, 3}, {quick, 119}}, true},
        {"shared, then a quick run broken once", {{slow, 3}, {quick, 119}, {middling, 1}, {quick, 119}}, true},
        {"shared, then a whole quick run", {{slow, 3}, {quick, 120}}, false},
        {"just at the quick limit", {{slow, 3}, {SplitPolicy::quickMilliseconds, 500}}, true},
        {"back on one thread, slow again", {{slow, 3}, {quick, 120}, {slow, 3}}, true},
        {"a slow picture counts again only from the switch", {{slow, 2}, {slow, 1}, {quick, 119}, {slow, 1}}, true},
    };
    // Each case builds its own policy through sharingAfter, and its description is printed on
    // failure.
    for (const Case& c : cases) EXPECT_EQ(sharingAfter(c.runs), c.sharing) << c.what;
}

}  // namespace
}  // namespace kv

/*
 * Moves the bat's gun flags on once no volley shot is in flight. The three tests run in order, so
 * a pending gun and a pending gun+ settled in the same frame end with only gun+ active.
 */
#include "bonus/gun_flags.h"

#include <algorithm>

namespace kv {
namespace {

bool volleyInFlight(const ShotState& sh) {
    return std::any_of(sh.volleyBusy.begin(), sh.volleyBusy.end(), [](bool busy) { return busy; });
}

}  // namespace

void settleGunFlags(Game& g) {
    ShotState& sh = g.s.shots;
    if (sh.gunPending && !volleyInFlight(sh)) {
        sh.gunActive = true;
        sh.gunPlusActive = false;
        sh.gunPending = false;
    }
    if (sh.gunPlusPending && !volleyInFlight(sh)) {
        sh.gunPlusReady = true;
        sh.gunActive = false;
        sh.gunPlusActive = true;
        sh.gunPlusPending = false;
    }
    if (sh.gunPlusSpent && !volleyInFlight(sh)) {
        sh.gunActive = false;
        sh.gunPlusActive = false;
        sh.gunPlusSpent = false;
    }
}

}  // namespace kv

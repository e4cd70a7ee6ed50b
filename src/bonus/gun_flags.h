#pragma once
// The gun states the bat moves through: no gun, pending, gun, gun+ pending, gun+ with
// its one volley ready, gun+ spent, no gun again.
#include "state/game.h"

namespace kv {

// Settles the pending gun flags, each only while no volley is in flight: a pending gun
// is armed, a pending gun+ replaces it, a spent gun+ removes both guns. Runs once per
// frame near the end of the playfield drawing.
void settleGunFlags(Game& g);

}  // namespace kv

/*
 * Counts pictures in a row whose draw time argues for switching between shared and single-thread
 * drawing, and flips the choice once enough accumulate.
 */
#include "platform/split_policy.h"

namespace kv {

void SplitPolicy::pictureDrawn(double milliseconds) {
    // While sharing, a quick picture argues for going back to one thread; while not sharing, a
    // slow picture argues for sharing.
    const bool argues = sharing_ ? milliseconds < quickMilliseconds : milliseconds > slowMilliseconds;
    inARow_ = argues ? inARow_ + 1 : 0;
    // For example, three pictures over 6 ms in a row start sharing, and the count restarts after
    // each switch.
    if (inARow_ == (sharing_ ? quickPicturesInARow : slowPicturesInARow)) {
        sharing_ = !sharing_;
        inARow_ = 0;
    }
}

}  // namespace kv

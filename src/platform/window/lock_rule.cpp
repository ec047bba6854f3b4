/*
 * Turns successive looks into two answers, locked and in front, by remembering when a covered
 * grab, any grab and a focus loss under a grab began. Each start time is cleared once its
 * condition breaks, so only unbroken spans count. Any sign of a lock overrules the focus.
 */
#include "platform/window/lock_rule.h"

#include <algorithm>

namespace platform {

TLockAnswer TLockRule::Look(const TLockLook& look) {
    // Each of the three every look, so that the grab's start is noted even under a cover and the
    // focus's moment whatever else holds.
    const bool coveredLock = CoveredLock(look);
    const bool idleLock = IdleLock(look);
    const bool focused = FocusedForThePlayer(look);
    const bool keyboardless = !look.seatHasKeyboard;
    // Once set it stays set, so a later loss of focus alone never reads as a lock.
    everFocused = everFocused || (keyboardless ? look.reached || !look.seatCanReach : look.focused);
    const bool maybeBehindALock = look.lockSeenOnlyByFocus && !everFocused;
    TLockAnswer answer;
    answer.locked = coveredLock || idleLock || look.saverOn || maybeBehindALock;
    const bool noFocusToFollow = !look.focusGiven || keyboardless;
    answer.inFront = (focused || noFocusToFollow) && look.shown && !answer.locked;
    return answer;
}

bool TLockRule::CoveredLock(const TLockLook& look) {
    // An unseen grab's start is set back by the whole line: first seen covered at 10 s, it counts
    // from 8 s and locks at once.
    if (!look.grabbed || !look.covered)
        coveredSince.reset();
    else if (!coveredSince)
        coveredSince = look.grabBeganUnseen ? look.now - lines.grabLocksAfter : look.now;
    return coveredSince && look.now - *coveredSince >= lines.grabLocksAfter;
}

bool TLockRule::IdleLock(const TLockLook& look) {
    if (!look.grabbed) {
        grabbedSince.reset();
        return false;
    }
    if (!grabbedSince) grabbedSince = look.now;
    // The shorter span decides: five minutes untouched but a grab one second old counts as one
    // second.
    const auto untouchedUnderTheGrab =
        std::min(look.now - *grabbedSince, WatchTime::duration(look.sinceInput));
    return look.inputKnown && untouchedUnderTheGrab >= lines.idleLocksAfter;
}

bool TLockRule::FocusedForThePlayer(const TLockLook& look) {
    // The time away starts only if the look before had the focus, so focusedBefore must be updated
    // after this test.
    if (look.focused || !look.grabbed)
        focusAwayUnderGrabSince.reset();
    else if (focusedBefore && !focusAwayUnderGrabSince)
        focusAwayUnderGrabSince = look.now;
    focusedBefore = look.focused;
    return look.focused ||
           (focusAwayUnderGrabSince && look.now - *focusAwayUnderGrabSince < lines.focusAwayUnderAGrab);
}

} // namespace platform

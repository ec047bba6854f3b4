#include "platform/window/lock_feed.h"

namespace platform {

TLockFeed::TLockFeed(TGrab begun, WatchTime now) {
    grab = begun;
    lastInput = now;
}

TLockSigns TLockFeed::Look(const TLockReading& reading, const std::function<bool()>& askTheCover) {
    for (const TFocusNote& e : reading.focus)
        grab = GrabAfter(e, grab);
    if (reading.touched) lastInput = reading.now;
    TLockSigns signs;
    signs.grabbed = grab.held;
    signs.grabBeganUnseen = grab.beganUnseen;
    signs.sinceInput = std::chrono::duration_cast<std::chrono::milliseconds>(reading.now - lastInput);
    signs.inputKnown = reading.inputKnown;
    signs.saverOn = reading.saverOn;
    // Between the cadence's reads the cover last read stands; with no grab it is not asked at all.
    if (signs.grabbed && (!grabbedBefore || reading.now - coverRead >= DESKTOP_LOOKS_EVERY)) {
        covered = askTheCover();
        coverRead = reading.now;
    }
    grabbedBefore = signs.grabbed;
    signs.covered = signs.grabbed && covered;
    return signs;
}

} // namespace platform

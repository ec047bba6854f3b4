#include "platform/window/lock_feed.h"

namespace platform {

TLockLook FeedTheLockRule(TLockFeed& feed, const TLockReading& reading,
                          const std::function<bool()>& askTheCover) {
    for (const TFocusNote& e : reading.focus)
        feed.grab = GrabAfter(e, feed.grab);
    if (reading.touched) feed.lastInput = reading.now;
    TLockLook look;
    look.now = reading.now;
    look.grabbed = feed.grab.held;
    look.grabBeganUnseen = feed.grab.beganUnseen;
    look.sinceInput = std::chrono::duration_cast<std::chrono::milliseconds>(reading.now - feed.lastInput);
    look.inputKnown = reading.inputKnown;
    look.saverOn = reading.saverOn;
    // Between the cadence's reads the cover last read stands; with no grab it is not asked at all.
    if (look.grabbed && (!feed.grabbedBefore || reading.now - feed.coverRead >= DESKTOP_LOOKS_EVERY)) {
        feed.covered = askTheCover();
        feed.coverRead = reading.now;
    }
    feed.grabbedBefore = look.grabbed;
    look.covered = look.grabbed && feed.covered;
    return look;
}

} // namespace platform

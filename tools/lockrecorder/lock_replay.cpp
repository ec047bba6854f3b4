/*
 * Turns each recorded look into the signs the lock rule reads, and bends them where a fault is put
 * in. A look passes through the feed, which makes the signs of the grab, and then through the
 * rule, which answers. Both keep state from look to look, so one replay serves one recording.
 * Faults in the rule's times are set once, at construction; the others act on what each look or
 * new watch is told.
 */
#include "lock_replay.h"

#include <chrono>

namespace lockrecorder {
namespace {
namespace lock_replay_cpp {

platform::TLockLines LinesWith(TLockBreak fault) {
    using std::chrono::milliseconds;
    platform::TLockLines lines;
    // A day stands for never, so it holds only for recordings well short of that; the 86400000 ms
    // still fit an int.
    constexpr milliseconds NEVER{1000 * 60 * 60 * 24};
    if (fault == TLockBreak::idleLineNeverReached) lines.idleLocksAfter = NEVER;
    if (fault == TLockBreak::coveredGrabAtOnce) lines.grabLocksAfter = milliseconds{0};
    if (fault == TLockBreak::focusAwayAtOnce) lines.focusAwayUnderAGrab = milliseconds{0};
    if (fault == TLockBreak::focusAwayNeverCounted) lines.focusAwayUnderAGrab = NEVER;
    return lines;
}

} // namespace lock_replay_cpp
} // namespace

// Kept by hand: a new fault must be added here as well as to the enum and to Words.
const std::vector<TLockBreak>& EveryBreak() {
    static const std::vector<TLockBreak> every = {
        TLockBreak::coverAlwaysWhole,      TLockBreak::coverNeverWhole,   TLockBreak::grabNeverTold,
        TLockBreak::grabStartAlwaysSeen,   TLockBreak::saverNotTold,      TLockBreak::focusNotTold,
        TLockBreak::idleLineNeverReached,  TLockBreak::coveredGrabAtOnce, TLockBreak::focusAwayAtOnce,
        TLockBreak::focusAwayNeverCounted,
    };
    return every;
}

const char* Words(TLockBreak b) {
    switch (b) {
    case TLockBreak::none:
        return "the rule as it is";
    case TLockBreak::coverAlwaysWhole:
        return "the cover always whole";
    case TLockBreak::coverNeverWhole:
        return "the cover never whole";
    case TLockBreak::grabNeverTold:
        return "no grab ever told";
    case TLockBreak::grabStartAlwaysSeen:
        return "every grab seen to begin";
    case TLockBreak::saverNotTold:
        return "X's saver never told";
    case TLockBreak::focusNotTold:
        return "the focus never told away";
    case TLockBreak::idleLineNeverReached:
        return "the idle line never reached";
    case TLockBreak::coveredGrabAtOnce:
        return "a covered grab locking at once";
    case TLockBreak::focusAwayAtOnce:
        return "the focus away under a grab counted at once";
    case TLockBreak::focusAwayNeverCounted:
        return "the focus away under a grab never counted";
    }
    return "?";
}

TLockReplay::TLockReplay(const TStart& began, TLockBreak put)
    : start(began), fault(put), rule(lock_replay_cpp::LinesWith(put)) {
    // Look times count from 0, so the watch begins before it: with 4000 ms untouched it starts at
    // -4000, and the look at 0 comes 4000 ms into it.
    WatchAnew(-began.untouchedForMs, began.grabHeld);
}

void TLockReplay::WatchAnew(int atMs, bool grabHeld) {
    const bool held = grabHeld && fault != TLockBreak::grabNeverTold;
    feed = platform::TLockFeed(platform::TGrab{held, held},
                               platform::WatchTime(std::chrono::milliseconds(atMs)));
}

platform::TLockAnswer TLockReplay::Look(int atMs, const TSeen& seen) {
    platform::TLockReading reading;
    reading.now = platform::WatchTime(std::chrono::milliseconds(atMs));
    if (fault != TLockBreak::grabNeverTold) reading.focus = seen.focus;
    reading.touched = seen.touched;
    reading.inputKnown = start.inputKnown;
    reading.saverOn = seen.saverOn && fault != TLockBreak::saverNotTold;
    // Handed over as a question, so the windows are gone through only when the feed asks.
    const auto askTheCover = [&] {
        return fault == TLockBreak::coverAlwaysWhole  ? true
               : fault == TLockBreak::coverNeverWhole ? false
                                                      : platform::CoveredWhole(seen.scene);
    };
    platform::TLockLook look;
    // Fills only the part of the look that the feed knows. The lines below must follow it, as the
    // assignment would overwrite a grabBeganUnseen cleared earlier.
    static_cast<platform::TLockSigns&>(look) = feed.Look(reading, askTheCover);
    look.now = reading.now;
    look.grabBeganUnseen = look.grabBeganUnseen && fault != TLockBreak::grabStartAlwaysSeen;
    look.focusGiven = start.focusGiven;
    look.focused = seen.focused || fault == TLockBreak::focusNotTold;
    look.shown = seen.shown;
    return rule.Look(look);
}

} // namespace lockrecorder

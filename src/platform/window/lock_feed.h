// How the lock rule (lock_rule.h) is fed, look by look, from what the lock watch read (lock_watch.h):
// the grab folded from the focus events (focus_grab.h), the cover asked only while a grab holds, the
// player's untouched time counted from the last look that saw input, X's saver as read. The game's
// glue (desktop_follow_glue.cpp) and the lock recorder's replay (tools/lockrecorder/lock_replay.h)
// both feed the rule through it, so that the rule's table, played through the replay, checks the
// feed the game has and not a copy of it. No X here: the cover is asked of the caller, and the
// feed decides when. The cover costs a few round trips: asked at a grab's first look and then once
// on the looks' cadence, not at each window event of a drag; xscreensaver's cover comes one look
// after its grab, so a cover read only at the grab's first look would never see it.
#pragma once

#include "platform/window/focus_grab.h"
#include "platform/window/lock_rule.h"

#include <chrono>
#include <functional>
#include <vector>

namespace platform {

// How often the desktop is looked at besides after a window event, and the cover read again while a
// grab holds; the replay's looks come this far apart.
constexpr std::chrono::milliseconds DESKTOP_LOOKS_EVERY{250};

// What the watch read at a look.
struct TLockReading {
    WatchTime now{};
    std::vector<TFocusNote> focus; // the focus events since the look before, the oldest first
    bool touched = false;          // the player moved or pressed something since the look before
    bool inputKnown = true;        // the server tells the player's input (XInput 2.2)
    bool saverOn = false;          // X's own screen saver blanks the screen or shows its pictures
};

// What the watch read made the rule's, look by look. Begun with the watch: the grab the watch asked
// of the server as it began (one held then began unseen), and the player counted untouched from
// then, the input before it being what no watch could see. A watch begun anew (a new mode's
// window) begins the feed anew.
class TLockFeed {
public:
    TLockFeed() = default;
    TLockFeed(TGrab begun, WatchTime now);

    // The watch's part of the rule's look at the reading (the grab, the cover, the untouched time,
    // the saver); the window's (shown, focused, a manager giving the focus) and the time are the
    // caller's. askTheCover: whether other programs' windows cover all of the game's the player can
    // see, asked only when due.
    TLockSigns Look(const TLockReading& reading, const std::function<bool()>& askTheCover);

private:
    TGrab grab;
    WatchTime lastInput{};
    // Whether the look before told the rule of a grab: the next that does is the grab's first.
    bool grabbedBefore = false;
    // The cover as last asked, and when.
    bool covered = false;
    WatchTime coverRead{};
};

} // namespace platform

// A recording of the desktop around the game's window played back through the lock rule
// (lock_rule.h), look by look, through the feed the game's glue feeds it by (lock_feed.h): the
// replay keeps only the recording's readings, the focus events, the windows over the game's
// (screen_cover.h), the player's input, X's saver. The recorder writes a row's expected answers with
// it, and the rows' table checks them with it; a fault of the rule's can be put in (TLockBreak), so
// that the table shows each row fails when the rule it records is broken.
#pragma once

#include "platform/window/focus_grab.h"
#include "platform/window/lock_feed.h"
#include "platform/window/lock_rule.h"
#include "platform/window/screen_cover.h"

#include <vector>

namespace lockrecorder {

// Looks come this far apart, as the game's glue takes them.
constexpr int LOOK_MS = int(platform::DESKTOP_LOOKS_EVERY.count());

// What was seen at a look.
struct TSeen {
    std::vector<platform::TFocusNote> focus; // the focus events since the look before
    platform::TCoverScene scene;             // the game's window and the windows above it
    bool focused = true;
    bool shown = true;
    bool touched = false; // the player moved or pressed something since the look before
    bool saverOn = false;
};

// How a recording began.
struct TStart {
    bool grabHeld = false;  // another program held the keyboard already
    bool inputKnown = true; // the server tells the player's input
    int untouchedForMs = 0; // the player had touched nothing for this long
    bool focusGiven = true; // a window manager gives the focus
};

// A fault put into the rule or what feeds it.
enum class TLockBreak {
    none,
    coverAlwaysWhole,      // any window over the game, or none, covers it
    coverNeverWhole,       // no window ever covers it
    grabNeverTold,         // no grab is ever seen
    grabStartAlwaysSeen,   // a grab begun unseen counts as one seen to begin
    saverNotTold,          // X's saver is never seen on
    focusNotTold,          // the game always has the focus
    idleLineNeverReached,  // no grab locks by the player's idleness
    coveredGrabAtOnce,     // a covered grab locks at once
    focusAwayAtOnce,       // the focus away under a grab counts at once (no moment)
    focusAwayNeverCounted, // the focus away under a grab never counts
};
// Every fault but none, and its words.
const std::vector<TLockBreak>& EveryBreak();
const char* Words(TLockBreak b);

class TLockReplay {
public:
    explicit TLockReplay(const TStart& start, TLockBreak fault = TLockBreak::none);
    // The watch begun anew at atMs (a new mode's window), a grab held or not as it began; the rule
    // goes on as the game's does.
    void WatchAnew(int atMs, bool grabHeld);
    // The answers at the look atMs (a multiple of LOOK_MS, in order).
    platform::TLockAnswer Look(int atMs, const TSeen& seen);

private:
    TStart start;
    TLockBreak fault;
    platform::TLockRule rule;
    platform::TLockFeed feed;
};

} // namespace lockrecorder

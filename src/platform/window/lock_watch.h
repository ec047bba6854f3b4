// What a screen locker does, as the X server tells it: the focus events that tell of another
// program's keyboard grab over the game's window (focus_grab.h), the windows that cover the game's
// meanwhile (screen_cover.h, read by x_window_stack.h), whether the player touched anything
// anywhere on the server, X's saver. X tells of a grab only through focus events of the grab's own
// mode, which SDL drops as a hotkey's. A connection of its own selects them, each client having its
// own events on a window, so SDL's are left as they are. What they make of the lock rule's look is
// the feed's (lock_feed.h). Internal to the window module.
#pragma once

#include "platform/window/focus_grab.h"
#include "platform/window/lock_feed.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TLockWatch {
public:
    using TClock = std::chrono::steady_clock;

    TLockWatch() = default;
    TLockWatch(const TLockWatch&) = delete;
    TLockWatch& operator=(const TLockWatch&) = delete;
    ~TLockWatch() { Stop(); }

    // Watches the X window on the display named. A grab already held when the watch starts (a lock
    // taken before the game started, or before a new mode's window) is asked of the server. Does
    // nothing where it watches that window already; where the display cannot be opened (the
    // server's client slots all taken), writes so to the trace, keeps the words for TakeNotice,
    // and sees nothing until TryAgain. Its return after such a failure, and a server that cannot
    // tell the player's input or its screen saver, are told the same way, each once. Where it
    // began anew (another window or display, opened or not): the grab the feed begins with, none
    // where it sees nothing.
    std::optional<TGrab> Watch(const std::string& displayName, unsigned long window);
    void Stop();
    // A display that could not be opened is tried again at the next Watch (a new mode's window).
    void TryAgain() { unopened.clear(); }
    // What the watch has to say: why it sees nothing, once for each failure, its return, and an
    // input it cannot tell; "" when nothing new happened. The oldest first, one a call.
    std::string TakeNotice();
    // Reads what the server sent up to now (every event it sent before this call), taking it off
    // the watch's connection, for the look at now: the focus events, whether any key, button or
    // pointer of the player's moved anywhere on the server, whoever held them (raw events, not the
    // server's idle time, which another client may reset), whether the server tells that at all
    // (XInput 2.2), and whether X's own screen saver is on (never where the server cannot tell it:
    // no saver extension, which is told once, as an input it cannot tell is).
    TLockReading Read(TClock::time_point now);
    // Takes what the server sent and the connection holds, asking the server nothing, for the next
    // Read: between looks spaced far apart (a minimised game's), so that the player's input over
    // the server does not pile up in the connection.
    void Drain();
    // Whether other programs' windows cover all of the game's window the player can see.
    bool Covered();

private:
    void* display = nullptr; // Display*
    std::string displayName;
    unsigned long window = 0;
    int inputOpcode = -1;       // XInput 2's, where the server has it
    bool saverReadable = false; // the server has the saver's extension, and libXss loads
    // The display the watch could not open, not tried again until TryAgain; whether it failed
    // since it last watched, and whether an input it cannot read was told; its words not taken yet.
    std::string unopened;
    bool failedBefore = false, inputUnknownTold = false, saverUnknownTold = false;
    std::vector<std::string> notices;
    TLockReading drained; // what Drain took, for the next Read
    void Tell(const std::string& words);
};

} // namespace platform

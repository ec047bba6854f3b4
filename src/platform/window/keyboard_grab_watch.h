// Another program's keyboard grab over the game's window, and what covers the window meanwhile:
// the two things a screen locker (i3lock, xscreensaver, slock, xsecurelock) does, as X reports them.
// X tells of a grab only through focus events of the grab's own mode, which SDL drops as a
// hotkey's. A connection of its own selects them, each client having its own events on a window,
// so SDL's are left as they are. Internal to the window module.
#pragma once

#include <string>

namespace platform {

// How a focus event seen on the watched window or on the root reads for a grab.
struct TFocusNote {
    int type = 0;   // FocusIn or FocusOut
    int mode = 0;   // NotifyNormal, NotifyGrab, NotifyUngrab, NotifyWhileGrabbed
    int detail = 0; // NotifyAncestor ... NotifyDetailNone
    bool onRoot = false;
};

// Whether another program's grab holds the keyboard after the event, given whether one did
// before. A grab lasts until X says it ended (the ungrab's focus back on the window) or the focus
// really moves; a focus moved while the grab is held (a window opened or closed under a locker, a
// client setting the focus) leaves it held. On the root the events count only where nothing had the
// focus but the window under the pointer (a bare X server).
bool GrabHeldAfter(const TFocusNote& e, bool grabbed);

class TKeyboardGrabWatch {
public:
    TKeyboardGrabWatch() = default;
    TKeyboardGrabWatch(const TKeyboardGrabWatch&) = delete;
    TKeyboardGrabWatch& operator=(const TKeyboardGrabWatch&) = delete;
    ~TKeyboardGrabWatch() { Stop(); }

    // Watches the X window on the display named. A grab already held when the watch starts (a lock
    // taken before the game started, or before a new mode's window) is asked of the server. Does
    // nothing where it watches that window already; where the display cannot be opened (the
    // server's client slots all taken), writes so to the trace, keeps the words for TakeNotice,
    // and sees no grab until TryAgain.
    void Watch(const std::string& displayName, unsigned long window);
    void Stop();
    // A display that could not be opened is tried again at the next Watch (a new mode's window).
    void TryAgain() { unopened.clear(); }
    // Why the watch sees nothing, once for each failure; "" when nothing new happened.
    std::string TakeNotice();
    // Reads the focus events the server sent since the last call, taking them off the watch's
    // connection, and answers whether another program's grab holds the keyboard after them.
    bool ReadFocusEventsForGrab();
    // Whether that grab is the one the server already held when the watch began.
    bool HeldBeforeTheWatch() const { return grabbed && heldAtStart; }
    // Whether other programs' windows stacked above the game's cover all of it, as a locker's
    // cover does and a window manager's drag, menu or window switcher does not. Windows that let
    // the input through (a compositor's overlay) do not cover, but what they hold may.
    bool Covered();

private:
    void* display = nullptr; // Display*
    std::string displayName;
    unsigned long window = 0;
    bool grabbed = false;
    bool heldAtStart = false; // until the grab seen at the start ends
    // The display the watch could not open, not tried again until TryAgain, and its words not taken
    // yet.
    std::string unopened;
    std::string notice;
};

} // namespace platform

// What X's focus events say of another program's keyboard grab. X tells of a grab only through focus
// events of the grab's own mode: a grab taken while the game's window has the focus takes it with
// NotifyGrab; one taken while another window had it is told only when the focus comes to the game's
// window under it, with NotifyWhileGrabbed. The rule alone, over the events' fields; the watch that
// reads them is lock_watch.h.
#pragma once

namespace platform {

// How a focus event seen on the watched window or on the root reads for a grab.
struct TFocusNote {
    int type = 0;   // FocusIn or FocusOut
    int mode = 0;   // NotifyNormal, NotifyGrab, NotifyUngrab, NotifyWhileGrabbed
    int detail = 0; // NotifyAncestor ... NotifyDetailNone
    bool onRoot = false;
    bool operator==(const TFocusNote&) const = default;
};

// Whether another program's grab holds the keyboard after the event, given whether one did
// before. A grab lasts until X says it ended (the ungrab's focus back on the window) or the focus
// really moves. Any focus moved while a grab is held says one is (a window opened or closed under a
// locker, a client setting the focus, the manager giving the game the focus under a lock taken
// while another window had it). On the root the events count only where nothing had the focus but
// the window under the pointer (a bare X server).
bool GrabHeldAfter(const TFocusNote& e, bool grabbed);

// Another program's grab as the events tell it, and whether it began where the game's window could
// not see it begin: first told by a focus moved under it (a lock taken while another program's
// window had the focus), or held before the events were read at all.
struct TGrab {
    bool held = false;
    bool beganUnseen = false;
};
TGrab GrabAfter(const TFocusNote& e, TGrab before);

} // namespace platform

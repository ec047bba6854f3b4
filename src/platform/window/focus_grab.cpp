/*
 * Folds one X focus event at a time into the remembered grab: GrabHeldAfter decides whether it is
 * held, then GrabAfter settles how it began.
 */
#include "platform/window/focus_grab.h"

#include <X11/X.h>

namespace platform {

bool GrabHeldAfter(const TFocusNote& e, bool grabbed) {
    if (e.detail == NotifyInferior) return grabbed;
    const bool fromNobody = e.detail == NotifyPointerRoot || e.detail == NotifyDetailNone;
    if (e.onRoot && !fromNobody) return grabbed;
    if (e.mode == NotifyGrab && e.type == FocusOut) return true;
    if (e.mode == NotifyUngrab && e.type == FocusIn) return false;
    if (e.mode == NotifyWhileGrabbed) return true;
    if (e.mode == NotifyNormal) return false;
    return grabbed;
}

TGrab GrabAfter(const TFocusNote& e, TGrab before) {
    TGrab after{GrabHeldAfter(e, before.held), before.beganUnseen};
    // Decided only on the step from free to held, so later NotifyWhileGrabbed events leave a grab
    // seen from its start unmarked.
    if (!before.held && after.held) after.beganUnseen = e.mode != NotifyGrab;
    after.beganUnseen = after.beganUnseen && after.held;
    return after;
}

} // namespace platform

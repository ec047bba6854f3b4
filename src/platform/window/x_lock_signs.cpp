/*
 * Asks the X server two things about input: whether a trial grab finds the keyboard taken, and
 * delivery of raw XInput events through the root window.
 */
#include "platform/window/x_lock_signs.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <initializer_list>

namespace platform {

bool KeyboardHeldByAnother(Display* x) {
    const int status =
        XGrabKeyboard(x, DefaultRootWindow(x), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // The trial grab succeeded, so it is undone at once, or this client would keep the keyboard
    // from the others; GrabNotViewable or GrabFrozen also give false.
    if (status == GrabSuccess) XUngrabKeyboard(x, CurrentTime);
    XSync(x, False);
    return status == AlreadyGrabbed;
}

int SelectThePlayersInput(Display* x) {
    int opcode = 0, event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(x, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(x, &major, &minor) != Success || major * 100 + minor < 202)
        return -1;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    for (const int raw :
         {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease, XI_RawMotion})
        XISetMask(bits, raw);
    XIEventMask mask{XIAllDevices, int(sizeof bits), bits};
    XISelectEvents(x, DefaultRootWindow(x), &mask, 1);
    return opcode;
}

} // namespace platform

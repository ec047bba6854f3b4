#include "platform/window/keyboard_grab_watch.h"

#include <X11/Xlib.h>

namespace platform {

namespace {
namespace keyboard_grab_watch_cpp {

Display* Connection(void* display) {
    return static_cast<Display*>(display);
}

// What a focus event says of another program's grab: true where one took the keyboard, false
// where one gave it back or the focus really moved (which SDL tells), unchanged otherwise.
// On the game's window the grab moves the focus from it; on the root, from the root itself where
// nothing had the focus but the window under the pointer (a bare X server).
void Note(const XFocusChangeEvent& e, Window root, bool& grabbed) {
    if (e.detail == NotifyInferior) return;
    const bool fromNobody = e.detail == NotifyPointerRoot || e.detail == NotifyDetailNone;
    if (e.window == root && !fromNobody) return;
    if (e.mode == NotifyGrab && e.type == FocusOut)
        grabbed = true;
    else if (e.mode == NotifyUngrab && e.type == FocusIn)
        grabbed = false;
    else if (e.mode == NotifyNormal || e.mode == NotifyWhileGrabbed)
        grabbed = false;
}

} // namespace keyboard_grab_watch_cpp
} // namespace

void TKeyboardGrabWatch::Watch(const std::string& name, unsigned long xWindow) {
    if (display && name == displayName && xWindow == window) return;
    Stop();
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return;
    display = x;
    displayName = name;
    window = xWindow;
    XSelectInput(x, Window(window), FocusChangeMask);
    XSelectInput(x, DefaultRootWindow(x), FocusChangeMask);
    XFlush(x);
}

void TKeyboardGrabWatch::Stop() {
    if (display) XCloseDisplay(keyboard_grab_watch_cpp::Connection(display));
    display = nullptr;
    window = 0;
    grabbed = false;
}

bool TKeyboardGrabWatch::GrabbedAway() {
    Display* x = keyboard_grab_watch_cpp::Connection(display);
    if (!x) return false;
    const Window root = DefaultRootWindow(x);
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == FocusIn || event.type == FocusOut)
            keyboard_grab_watch_cpp::Note(event.xfocus, root, grabbed);
    }
    return grabbed;
}

} // namespace platform

#include "platform/window/keyboard_grab_watch.h"

// Before Xlib's headers, whose macros would clash with their names.
#include "platform/system/system.h"
#include "platform/window/x_error_trap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <utility>
#include <vector>

namespace platform {

bool GrabHeldAfter(const TFocusNote& e, bool grabbed) {
    if (e.detail == NotifyInferior) return grabbed;
    const bool fromNobody = e.detail == NotifyPointerRoot || e.detail == NotifyDetailNone;
    if (e.onRoot && !fromNobody) return grabbed;
    if (e.mode == NotifyGrab && e.type == FocusOut) return true;
    if (e.mode == NotifyUngrab && e.type == FocusIn) return false;
    if (e.mode == NotifyNormal) return false;
    return grabbed;
}

namespace {
namespace keyboard_grab_watch_cpp {

Display* Connection(void* display) {
    return static_cast<Display*>(display);
}

// Whether another client holds the keyboard now: a grab taken before the watch began sent its
// focus events before anyone here listened. A grab of ours that succeeds is let go at once.
bool HeldByAnother(Display* x) {
    const int status =
        XGrabKeyboard(x, DefaultRootWindow(x), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(x, CurrentTime);
    XSync(x, False);
    return status == AlreadyGrabbed;
}

// A window's children, bottom to top; empty where it is gone.
std::vector<Window> Children(Display* x, Window w) {
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, w, &root, &parent, &list, &count)) return {};
    std::vector<Window> children(list, list + count);
    if (list) XFree(list);
    return children;
}

// The child of the root that holds the window: the window manager's frame, or the window itself.
Window TopLevel(Display* x, Window w, Window root) {
    for (int depth = 0; depth < 16; ++depth) {
        Window rootOut = 0, parent = 0;
        Window* list = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x, w, &rootOut, &parent, &list, &count)) return 0;
        if (list) XFree(list);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
    return 0;
}

// Takes from the region what the window at (left, top) of its parent's inside takes the input of:
// its input shape where the server has the shape extension, else its whole inside. False where it
// takes none (a compositor's overlay, whose children may still cover).
bool TakeWhatItCovers(Display* x, Window w, const XWindowAttributes& a, int left, int top, Region region) {
    Region covers = XCreateRegion();
    int event = 0, error = 0;
    const int at_x = left + a.x + a.border_width, at_y = top + a.y + a.border_width;
    if (XShapeQueryExtension(x, &event, &error)) {
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(x, w, ShapeInput, &count, &ordering);
        for (int i = 0; i < count; ++i) {
            XRectangle r = rects[i];
            r.x = short(r.x + at_x);
            r.y = short(r.y + at_y);
            XUnionRectWithRegion(&r, covers, covers);
        }
        if (rects) XFree(rects);
    } else {
        XRectangle r{short(at_x), short(at_y), static_cast<unsigned short>(a.width),
                     static_cast<unsigned short>(a.height)};
        XUnionRectWithRegion(&r, covers, covers);
    }
    const bool some = !XEmptyRegion(covers);
    XSubtractRegion(region, covers, region);
    XDestroyRegion(covers);
    return some;
}

// Takes from the region what the shown windows among those given cover; one level down where a
// window lets the input through.
void TakeCovered(Display* x, const std::vector<Window>& windows, int left, int top, Region region,
                 bool descend) {
    for (const Window w : windows) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable || a.c_class != InputOutput)
            continue;
        if (!TakeWhatItCovers(x, w, a, left, top, region) && descend)
            TakeCovered(x, Children(x, w), left + a.x + a.border_width, top + a.y + a.border_width, region,
                        false);
    }
}

// The window's inside, on the root, less what the root's children above its top level cover.
bool CoveredWhole(Display* x, Window window) {
    const Window root = DefaultRootWindow(x);
    XWindowAttributes a;
    Window child = 0;
    int left = 0, top = 0;
    const Window top_level = TopLevel(x, window, root);
    if (!top_level || !XGetWindowAttributes(x, window, &a) ||
        !XTranslateCoordinates(x, window, root, 0, 0, &left, &top, &child))
        return false;
    const std::vector<Window> stack = Children(x, root);
    std::vector<Window> above;
    bool seen = false;
    for (const Window w : stack) {
        if (seen) above.push_back(w);
        seen = seen || w == top_level;
    }
    Region region = XCreateRegion();
    XRectangle inside{short(left), short(top), static_cast<unsigned short>(a.width),
                      static_cast<unsigned short>(a.height)};
    XUnionRectWithRegion(&inside, region, region);
    TakeCovered(x, above, 0, 0, region, true);
    const bool covered = seen && XEmptyRegion(region);
    XDestroyRegion(region);
    return covered;
}

} // namespace keyboard_grab_watch_cpp
} // namespace

void TKeyboardGrabWatch::Watch(const std::string& name, unsigned long xWindow) {
    if (display && name == displayName && xWindow == window) return;
    if (name == unopened) return;
    Stop();
    Display* x = XOpenDisplay(name.c_str());
    if (!x) {
        unopened = name;
        notice = "screen lockers not watched: cannot open a connection to the display " + name;
        TraceMilestone(notice);
        return;
    }
    display = x;
    displayName = name;
    window = xWindow;
    // The events selected before the grab is asked, so that no ungrab falls between the two: the
    // probe's own grab, where it succeeds, reads as a grab taken and given back.
    XSelectInput(x, Window(window), FocusChangeMask);
    XSelectInput(x, DefaultRootWindow(x), FocusChangeMask);
    XSync(x, False);
    grabbed = keyboard_grab_watch_cpp::HeldByAnother(x);
    heldAtStart = grabbed;
}

std::string TKeyboardGrabWatch::TakeNotice() {
    return std::exchange(notice, std::string());
}

void TKeyboardGrabWatch::Stop() {
    if (display) XCloseDisplay(keyboard_grab_watch_cpp::Connection(display));
    display = nullptr;
    window = 0;
    grabbed = false;
    heldAtStart = false;
}

bool TKeyboardGrabWatch::ReadFocusEventsForGrab() {
    Display* x = keyboard_grab_watch_cpp::Connection(display);
    if (!x) return false;
    const Window root = DefaultRootWindow(x);
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type != FocusIn && event.type != FocusOut) continue;
        const XFocusChangeEvent& e = event.xfocus;
        grabbed = GrabHeldAfter(TFocusNote{e.type, e.mode, e.detail, e.window == root}, grabbed);
        heldAtStart = heldAtStart && grabbed;
    }
    return grabbed;
}

bool TKeyboardGrabWatch::Covered() {
    Display* x = keyboard_grab_watch_cpp::Connection(display);
    if (!x) return false;
    // Windows come and go between the questions: an error for one gone is no fault.
    TXErrorTrap gone;
    const bool covered = keyboard_grab_watch_cpp::CoveredWhole(x, Window(window));
    XSync(x, False);
    gone.FirstError();
    return covered;
}

} // namespace platform

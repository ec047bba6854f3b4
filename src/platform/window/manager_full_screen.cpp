#include "platform/window/manager_full_screen.h"

#include "platform/window/x_properties.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {
namespace manager_full_screen_cpp {

// The name a live window manager gives itself on its check window (_NET_WM_NAME), or "".
std::string WindowManagerName(Display* x) {
    std::string name;
    IgnoringXErrors(x, [&] {
        std::vector<unsigned long> check =
            Property(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        const Atom nameAtom = XInternAtom(x, "_NET_WM_NAME", True),
                   utf8 = XInternAtom(x, "UTF8_STRING", True);
        if (check.size() != 1 || nameAtom == None || utf8 == None) return;
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, Window(check[0]), nameAtom, 0, 64, False, utf8, &actualType, &format,
                               &count, &after, &data) == Success &&
            data && format == 8)
            name.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
    });
    return name;
}

// Whether the window's largest size, as its hints give it, leaves it no bigger than its smallest.
bool FixedSize(Display* x, Window window) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return false;
    long supplied = 0;
    const bool fixed = XGetWMNormalHints(x, window, hints, &supplied) && (hints->flags & PMaxSize) &&
                       (hints->flags & PMinSize) && hints->max_width <= hints->min_width &&
                       hints->max_height <= hints->min_height;
    XFree(hints);
    return fixed;
}

// Reads the window's size hints, lets change them say what to set (false: nothing), and sets it.
template <typename Change> void ChangeSizeHints(SDL_Window* window, Change change) {
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    if (!XGetWMNormalHints(x, xWindow, hints, &supplied)) hints->flags = 0;
    if (change(*hints)) {
        XSetWMNormalHints(x, xWindow, hints);
        XFlush(x);
    }
    XFree(hints);
}

} // namespace manager_full_screen_cpp
} // namespace

TFullScreenWord DesktopsFullScreenWord(SDL_Window* window) {
    TFullScreenWord word;
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return word;
    const std::vector<unsigned long> check =
        Property(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    word.manager = check.size() == 1 ? check[0] : 0;
    word.sizeFixed = manager_full_screen_cpp::FixedSize(x, xWindow);
    // metacity (and the managers of its code, marco and mutter) leaves full screen out of the
    // actions it allows a window that cannot be resized. A manager that lists no actions (i3) is
    // never taken for one that withholds: i3 floats a window only while its size is fixed.
    const Atom fullScreen = XInternAtom(x, "_NET_WM_ACTION_FULLSCREEN", False);
    const std::vector<unsigned long> allowed = Property(x, xWindow, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
    word.withheld =
        !allowed.empty() && std::find(allowed.begin(), allowed.end(), fullScreen) == allowed.end();
    // xfwm4 lists full screen all the same, and takes a pager's request, but its own Alt+F11 and
    // window menu refuse a window smaller than the monitor at its largest.
    if (!word.withheld && word.sizeFixed)
        word.withheld = manager_full_screen_cpp::WindowManagerName(x) == "Xfwm4";
    return word;
}

void AllowTheDesktopsFullScreen(SDL_Window* window, int width, int height) {
    manager_full_screen_cpp::ChangeSizeHints(window, [&](XSizeHints& hints) {
        // The sizes a window manager lets the player drag to are the base size and steps of the
        // increment from it: a step as large as the largest size leaves the player the window's size.
        constexpr int LARGEST = 32767;
        hints.flags |= PMinSize | PMaxSize | PBaseSize | PResizeInc;
        hints.min_width = hints.base_width = width;
        hints.min_height = hints.base_height = height;
        hints.max_width = hints.max_height = LARGEST;
        hints.width_inc = LARGEST - width;
        hints.height_inc = LARGEST - height;
        return true;
    });
}

void WithdrawTheFullScreenOffer(SDL_Window* window) {
    manager_full_screen_cpp::ChangeSizeHints(window, [](XSizeHints& hints) {
        if (!(hints.flags & (PBaseSize | PResizeInc))) return false;
        hints.flags &= ~(PBaseSize | PResizeInc);
        return true;
    });
}

void MoveTheFullScreenTo(SDL_Window* window, int x, int y) {
    Display* display = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, display, xWindow)) return;
    XMoveWindow(display, xWindow, x, y);
    XFlush(display);
}

void AskForFullScreenFromTheMap(SDL_Window* window) {
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x, xWindow, &attributes) || attributes.map_state != IsUnmapped) return;
    const Atom wmState = XInternAtom(x, "WM_STATE", True);
    if (wmState != None && !Property(x, xWindow, "WM_STATE", wmState).empty()) return;
    if (HasNetState(x, xWindow, "_NET_WM_STATE_FULLSCREEN")) return;
    const Atom fullScreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(x, xWindow, XInternAtom(x, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    XFlush(x);
}

void AskToLeaveFullScreen(SDL_Window* window) {
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow;
    event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0; // _NET_WM_STATE_REMOVE
    event.xclient.data.l[1] = long(XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x);
}

} // namespace platform

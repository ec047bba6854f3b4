#include "x_display.h"

// Before Xlib, whose macros (None, Bool...) would rewrite gtest's own names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

#include <algorithm>
#include <vector>

namespace desktop {

namespace {

Display* X(void* display) {
    return static_cast<Display*>(display);
}

// The windows the runs ask about belong to other programs, which may destroy them between two
// questions: a window manager that quits takes its frames along while WindowOfProcess walks the
// tree. On the runs' own connections such a window gone (BadWindow, or BadDrawable from a request
// on a drawable) answers "nothing", where Xlib's default handler would end the whole test program
// mid-run. Every other error there is the harness's own fault (a wrong atom, an image asked outside
// the screen, an event only one client may select that another holds) and fails the test, as an X
// error fails every run. A BadMatch is no window gone: the harness reads the image of the root
// alone, which never goes.
std::vector<Display*> runConnections;
XErrorHandler otherHandler = nullptr;

int WindowGone(Display* d, XErrorEvent* error) {
    if (std::find(runConnections.begin(), runConnections.end(), d) == runConnections.end())
        return otherHandler ? otherHandler(d, error) : 0;
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    char text[256] = {};
    XGetErrorText(d, error->error_code, text, sizeof text);
    ADD_FAILURE() << "X error on the harness's connection: " << text << ", request "
                  << int(error->request_code) << "." << int(error->minor_code) << ", resource "
                  << error->resourceid;
    return 0;
}

// The first value of a window's property of 32-bit items, none where the window has no such
// property (or is gone).
std::optional<unsigned long> FirstValue(Display* d, Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(d, window, property, 0, 1, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (format == 32 && count == 1) value = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
    }
    return value;
}

} // namespace

TXDisplay::TXDisplay(const std::string& name) : display(XOpenDisplay(name.c_str())) {
    if (!display) return;
    static const bool installed = [] {
        otherHandler = XSetErrorHandler(WindowGone);
        return true;
    }();
    (void)installed;
    runConnections.push_back(X(display));
}

TXDisplay::~TXDisplay() {
    if (!display) return;
    // Errors of requests still on their way belong to this connection, not to another's handler.
    XSync(X(display), False);
    runConnections.erase(std::remove(runConnections.begin(), runConnections.end(), X(display)),
                         runConnections.end());
    XCloseDisplay(X(display));
}

platform::PixmapRef TXDisplay::Screenshot() {
    Display* d = X(display);
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    XImage* image =
        XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    platform::PixmapRef shot = platform::CreatePixmap(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* p = shot->At(x, y);
            p[0] = uint8_t((pixel & image->red_mask) >> 16);
            p[1] = uint8_t((pixel & image->green_mask) >> 8);
            p[2] = uint8_t(pixel & image->blue_mask);
            p[3] = 255;
        }
    XDestroyImage(image);
    shot->Changed();
    return shot;
}

unsigned long TXDisplay::WindowOfProcess(pid_t pid) {
    Display* d = X(display);
    const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
    std::vector<Window> pending = {DefaultRootWindow(d)};
    while (!pending.empty()) {
        const Window w = pending.back();
        pending.pop_back();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            const bool match =
                format == 32 && count == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid;
            XFree(data);
            if (match) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i)
                pending.push_back(children[i]);
            if (children) XFree(children);
        }
    }
    return 0;
}

TRect TXDisplay::Geometry(unsigned long window) {
    Display* d = X(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool TXDisplay::Iconic(unsigned long window) {
    Display* d = X(display);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    return FirstValue(d, window, wmState, wmState) == 3ul; // IconicState
}

std::optional<bool> TXDisplay::SaverBlanking() {
    Display* d = X(display);
    int event = 0, error = 0;
    if (!XScreenSaverQueryExtension(d, &event, &error)) return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return std::nullopt;
    std::optional<bool> on;
    if (XScreenSaverQueryInfo(d, DefaultRootWindow(d), info)) on = info->state == ScreenSaverOn;
    XFree(info);
    return on;
}

TRect TXDisplay::WithFrame(unsigned long window, const TRect& inside) {
    Display* d = X(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    TRect framed = inside;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32 && count == 4) {
            const long* frame = reinterpret_cast<const long*>(data); // left, right, top, bottom
            framed = {inside.x - int(frame[0]), inside.y - int(frame[2]), inside.w + int(frame[0] + frame[1]),
                      inside.h + int(frame[2] + frame[3])};
        }
        XFree(data);
    }
    return framed;
}

bool TXDisplay::HasState(unsigned long window, const std::string& name) {
    Display* d = X(display);
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False), wanted = XInternAtom(d, name.c_str(), False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const Atom* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || atoms[i] == wanted;
        XFree(data);
    }
    return found;
}

namespace {

// A request to the window manager about the window, as a pager sends it: an EWMH client message
// to the root window.
void AskTheManager(Display* d, unsigned long window, const char* type, long l0, long l1, long l3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[3] = l3;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d);
}

} // namespace

void TXDisplay::RequestFullScreen(unsigned long window, bool fullScreen) {
    Display* d = X(display);
    // _NET_WM_STATE_ADD or _REMOVE, from a pager (2).
    AskTheManager(d, window, "_NET_WM_STATE", fullScreen ? 1 : 0,
                  long(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False)), 2);
}

void TXDisplay::RequestClose(unsigned long window) {
    // At the current time, from a pager (2).
    AskTheManager(X(display), window, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0);
}

bool TXDisplay::KeyboardHeldByAnother() {
    Display* d = X(display);
    const int status =
        XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return status == AlreadyGrabbed;
}

bool TXDisplay::TopWindowCovers(const TRect& rect) {
    Display* d = X(display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
    bool covers = false;
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        covers = a.x <= rect.x && a.y <= rect.y && a.x + a.width >= rect.x + rect.w &&
                 a.y + a.height >= rect.y + rect.h;
        break;
    }
    if (children) XFree(children);
    return covers;
}

unsigned long TXDisplay::Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(X(display), &focus, &revert);
    return focus;
}

unsigned long TXDisplay::ActiveWindow() {
    Display* d = X(display);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    return FirstValue(d, DefaultRootWindow(d), active, XA_WINDOW).value_or(0);
}

bool TXDisplay::HasWindowManager() {
    Display* d = X(display);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    return FirstValue(d, DefaultRootWindow(d), check, XA_WINDOW).has_value();
}

TRect TXDisplay::LargestTopLevel() {
    Display* d = X(display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    TRect largest;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return largest;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width * attributes.height > largest.w * largest.h)
            largest = {attributes.x, attributes.y, attributes.width, attributes.height};
    }
    if (children) XFree(children);
    return largest;
}

std::function<TRect()> WindowArea(TXDisplay& x, const TProcess& process) {
    return [&x, &process] {
        const unsigned long window = x.WindowOfProcess(process.Pid());
        return window ? x.Geometry(window) : TRect{};
    };
}

} // namespace desktop

// The desktop around the window: SDL's hints for it, full-screen requests and pointer moves.
#include "platform/window/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace platform {

bool VideoDriverIs(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}

namespace {

// A window manager's check window may be gone (the manager quit and left its property behind):
// reading it must not end the program through Xlib's default error handler.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The 32-bit items of a window's property of the type, or none.
std::vector<unsigned long> Property(Display* x, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom property = XInternAtom(x, name, True);
    if (property == None) return items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && actualType == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The EWMH way: a live window manager names its check window on the root and on the check window
// itself, and lists the states it supports.
bool WindowManagerSupportsFullScreen(Display* x) {
    XSync(x, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const Window root = DefaultRootWindow(x);
    bool supported = false;
    std::vector<unsigned long> check = Property(x, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() == 1 && Property(x, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check) {
        const Atom fullScreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", True);
        for (unsigned long atom : Property(x, root, "_NET_SUPPORTED", XA_ATOM))
            supported = supported || (fullScreen != None && Atom(atom) == fullScreen);
    }
    XSync(x, False);
    XSetErrorHandler(previous);
    return supported;
}

} // namespace

void SetDesktopHints() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Never imitate a pointer move on Wayland by locking the pointer: showing the cursor after such
    // a lock crashes inside libwayland-client. MoveMouse does not ask there in the first place.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    // Decorations through libdecor from the start, which asks the compositor to draw them and
    // draws them itself where it answers "client-side". Left to SDL, a compositor's "client-side"
    // makes SDL 2.26 drop the window's toplevel (ShowGameWindow brings it back) and SDL 2.30 on
    // wait inside SDL_ShowWindow for good. A player's own setting of the hint stands.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
}

bool DesktopTakesFullScreenRequests(SDL_Window* window) {
    if (!window) return false;
    if (VideoDriverIs("wayland")) return true;
    if (!VideoDriverIs("x11")) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    return WindowManagerSupportsFullScreen(info.info.x11.display);
}

namespace {

// Whether the window has its xdg-shell toplevel, the role that lets the compositor show it.
bool HasToplevel(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND &&
           info.info.wl.xdg_toplevel != nullptr;
}

} // namespace

void AskToLeaveFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!VideoDriverIs("x11") || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* x = info.info.x11.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0; // _NET_WM_STATE_REMOVE
    event.xclient.data.l[1] = long(XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x);
}

namespace {

// The X11 display and window of an SDL window on the x11 driver, or false.
bool X11Window(SDL_Window* window, Display*& x, Window& xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !VideoDriverIs("x11") || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    x = info.info.x11.display;
    xWindow = info.info.x11.window;
    return true;
}

// Whether the window manager lists the state (an atom's name) in the window's _NET_WM_STATE.
bool HasNetState(Display* x, Window window, const char* state) {
    const Atom atom = XInternAtom(x, state, True);
    if (atom == None) return false;
    for (unsigned long item : Property(x, window, "_NET_WM_STATE", XA_ATOM))
        if (Atom(item) == atom) return true;
    return false;
}

} // namespace

bool DesktopShowsFullScreen(SDL_Window* window) {
    if (!window) return false;
    if (VideoDriverIs("wayland")) return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    Display* x = nullptr;
    Window xWindow = 0;
    return X11Window(window, x, xWindow) && HasNetState(x, xWindow, "_NET_WM_STATE_FULLSCREEN");
}

bool DesktopHidesWindow(SDL_Window* window) {
    if (!window) return false;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return true;
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return false;
    const Atom wmState = XInternAtom(x, "WM_STATE", True);
    constexpr unsigned long ICONIC = 3; // IconicState
    if (wmState != None) {
        const std::vector<unsigned long> state = Property(x, xWindow, "WM_STATE", wmState);
        if (!state.empty() && state[0] == ICONIC) return true;
    }
    return HasNetState(x, xWindow, "_NET_WM_STATE_HIDDEN");
}

namespace {

// The window manager's work area (_NET_WORKAREA) of the current desktop, which it updates as the
// screen changes: the whole X screen less its panels and docks.
bool WorkArea(Display* x, SDL_Rect& area) {
    const Window root = DefaultRootWindow(x);
    const std::vector<unsigned long> areas = Property(x, root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<unsigned long> current = Property(x, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const size_t desktop = current.size() == 1 ? size_t(current[0]) : 0;
    if (areas.size() < 4 * (desktop + 1)) return false;
    area = SDL_Rect{int(areas[4 * desktop]), int(areas[4 * desktop + 1]), int(areas[4 * desktop + 2]),
                    int(areas[4 * desktop + 3])};
    return area.w > 0 && area.h > 0;
}

} // namespace

bool ScreenAreaNow(SDL_Window* window, TWindowRect& usable, TWindowRect& whole) {
    Display* display = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, display, xWindow)) return false;
    Window root = 0;
    int rootX = 0, rootY = 0;
    unsigned rootW = 0, rootH = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &rootX, &rootY, &rootW, &rootH, &border,
                      &depth))
        return false;
    // SDL 2 keeps the display's bounds it saw at start after a RandR change (a screen turned to
    // portrait kept its landscape bounds): with one display, the screen is the X screen, less what
    // the window manager keeps for its panels.
    SDL_Rect area{0, 0, int(rootW), int(rootH)}, bounds = area;
    const int index = std::max(SDL_GetWindowDisplayIndex(window), 0);
    if (SDL_GetNumVideoDisplays() > 1) {
        if (SDL_GetDisplayUsableBounds(index, &area) != 0 || SDL_GetDisplayBounds(index, &bounds) != 0)
            return false;
    } else {
        WorkArea(display, area);
    }
    whole = TWindowRect{bounds.x, bounds.y, bounds.w, bounds.h};
    usable.x = std::max(area.x, 0);
    usable.y = std::max(area.y, 0);
    usable.w = std::min(area.x + area.w, int(rootW)) - usable.x;
    usable.h = std::min(area.y + area.h, int(rootH)) - usable.y;
    return usable.w > 0 && usable.h > 0;
}

namespace {

// The name a live window manager gives itself on its check window (_NET_WM_NAME), or "".
std::string WindowManagerName(Display* x) {
    std::string name;
    XSync(x, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    std::vector<unsigned long> check =
        Property(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    const Atom nameAtom = XInternAtom(x, "_NET_WM_NAME", True), utf8 = XInternAtom(x, "UTF8_STRING", True);
    if (check.size() == 1 && nameAtom != None && utf8 != None) {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, Window(check[0]), nameAtom, 0, 64, False, utf8, &actualType, &format,
                               &count, &after, &data) == Success &&
            data && format == 8)
            name.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
    }
    XSync(x, False);
    XSetErrorHandler(previous);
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

} // namespace

TFullScreenWord DesktopsFullScreenWord(SDL_Window* window) {
    TFullScreenWord word;
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return word;
    const std::vector<unsigned long> check =
        Property(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    word.manager = check.size() == 1 ? check[0] : 0;
    word.sizeFixed = FixedSize(x, xWindow);
    // metacity (and the managers of its code, marco and mutter) leaves full screen out of the
    // actions it allows a window that cannot be resized. A manager that lists no actions (i3) is
    // never taken for one that withholds: i3 floats a window only while its size is fixed.
    const Atom fullScreen = XInternAtom(x, "_NET_WM_ACTION_FULLSCREEN", False);
    const std::vector<unsigned long> allowed = Property(x, xWindow, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
    word.withheld =
        !allowed.empty() && std::find(allowed.begin(), allowed.end(), fullScreen) == allowed.end();
    // xfwm4 lists full screen all the same, and takes a pager's request, but its own Alt+F11 and
    // window menu refuse a window smaller than the monitor at its largest.
    if (!word.withheld && word.sizeFixed) word.withheld = WindowManagerName(x) == "Xfwm4";
    return word;
}

namespace {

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

} // namespace

void AllowTheDesktopsFullScreen(SDL_Window* window, int width, int height) {
    ChangeSizeHints(window, [&](XSizeHints& hints) {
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
    ChangeSizeHints(window, [](XSizeHints& hints) {
        if (!(hints.flags & (PBaseSize | PResizeInc))) return false;
        hints.flags &= ~(PBaseSize | PResizeInc);
        return true;
    });
}

void LetTheXScreenSaverRun(SDL_Window* window) {
    Display* x = nullptr;
    Window xWindow = 0;
    int opcode = 0, event = 0, error = 0;
    if (!X11Window(window, x, xWindow) || !XQueryExtension(x, "MIT-SCREEN-SAVER", &opcode, &event, &error))
        return;
    // Loaded as SDL loads it: the game itself needs no more of the extension.
    using Suspend = void (*)(Display*, Bool);
    static const Suspend suspend = [] {
        void* library = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<Suspend>(dlsym(library, "XScreenSaverSuspend")) : nullptr;
    }();
    if (!suspend) return;
    // The server counts the holds of each connection: SDL's own is the one that holds it.
    suspend(x, False);
    XFlush(x);
}

bool X11WindowName(SDL_Window* window, std::string& display, unsigned long& xWindow) {
    Display* x = nullptr;
    Window id = 0;
    if (!X11Window(window, x, id)) return false;
    display = DisplayString(x);
    xWindow = id;
    return true;
}

void NameTheWindowsIcon(SDL_Window* window, const std::string& utf8) {
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return;
    XChangeProperty(x, xWindow, XInternAtom(x, "_NET_WM_ICON_NAME", False),
                    XInternAtom(x, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.c_str()), int(utf8.size()));
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(x, list, 1, XStdICCTextStyle, &text) == Success) {
        XSetWMIconName(x, xWindow, &text);
        XFree(text.value);
    }
    XFlush(x);
}

bool WindowSizeOnServer(SDL_Window* window, int& w, int& h) {
    Display* display = nullptr;
    Window xWindow = 0;
    XWindowAttributes attributes;
    if (!X11Window(window, display, xWindow) || !XGetWindowAttributes(display, xWindow, &attributes))
        return false;
    w = attributes.width;
    h = attributes.height;
    return true;
}

bool OnWayland() {
    return VideoDriverIs("wayland");
}

void ShowGameWindow(SDL_Window* window) {
    SDL_ShowWindow(window);
    if (!VideoDriverIs("wayland") || HasToplevel(window)) return;
    // SDL dropped the toplevel to redo it with libdecor while the window still counted as hidden.
    SDL_HideWindow(window);
    SDL_ShowWindow(window);
}

bool SystemPointerMovable() {
    return !VideoDriverIs("wayland");
}

} // namespace platform

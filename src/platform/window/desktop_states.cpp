/*
 * Answers each question about the window afresh and keeps nothing between calls: from SDL's flags
 * where they are enough, otherwise from properties read off the X server. A null window gives
 * false throughout, and so does one without an X11 window wherever only X could tell.
 */
#include "platform/window/desktop_states.h"

#include "platform/window/sdl_desktop.h"
#include "platform/window/x_properties.h"
#include "platform/window/x_wayland.h"

#include <SDL.h>

namespace platform {
namespace {
namespace desktop_states_cpp {

// The EWMH way: a live window manager names its check window on the root and on the check window
// itself, and lists the states it supports.
bool WindowManagerSupportsFullScreen(Display* x) {
    const Window root = DefaultRootWindow(x);
    bool supported = false;
    IgnoringXErrors(x, [&] {
        std::vector<unsigned long> check = Property(x, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        // The root's property can outlast the manager that set it, so the window it names must
        // name itself too: a root holding 0x400001 counts only if window 0x400001 holds exactly
        // that value. That window may be gone, hence the error trap around the reads.
        if (check.size() != 1 ||
            Property(x, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != check)
            return;
        // True only looks the atom up: None means nobody on this server has created it, so no
        // manager can be listing it.
        const Atom fullScreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", True);
        for (unsigned long atom : Property(x, root, "_NET_SUPPORTED", XA_ATOM))
            supported = supported || (fullScreen != None && Atom(atom) == fullScreen);
    });
    return supported;
}

} // namespace desktop_states_cpp
} // namespace

bool DesktopTakesFullScreenRequests(SDL_Window* window) {
    if (!window) return false;
    if (OnWayland()) return true;
    Display* x = nullptr;
    Window xWindow = 0;
    return X11Window(window, x, xWindow) && desktop_states_cpp::WindowManagerSupportsFullScreen(x);
}

bool DesktopShowsFullScreen(SDL_Window* window) {
    if (!window) return false;
    if (OnWayland()) return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    Display* x = nullptr;
    Window xWindow = 0;
    return X11Window(window, x, xWindow) && HasNetState(x, xWindow, "_NET_WM_STATE_FULLSCREEN");
}

bool DesktopHidesWindow(SDL_Window* window) {
    if (!window) return false;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return true;
    return WindowManagerMinimised(window);
}

bool WindowManagerMinimised(SDL_Window* window) {
    if (!window) return false;
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return false;
    const Atom wmState = XInternAtom(x, "WM_STATE", True);
    constexpr unsigned long ICONIC = 3; // IconicState
    if (wmState != None) {
        // The property's type is the WM_STATE atom itself, and its first value is the state: 3
        // returns true here, while 1 (normal) still goes on to the _NET_WM_STATE_HIDDEN test.
        const std::vector<unsigned long> state = Property(x, xWindow, "WM_STATE", wmState);
        if (!state.empty() && state[0] == ICONIC) return true;
    }
    return HasNetState(x, xWindow, "_NET_WM_STATE_HIDDEN");
}

bool OnXWayland(SDL_Window* window) {
    if (!window) return false;
    Display* x = nullptr;
    Window xWindow = 0;
    return X11Window(window, x, xWindow) && XServerIsXWayland(x);
}

} // namespace platform

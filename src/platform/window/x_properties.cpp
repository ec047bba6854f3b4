/*
 * Bridges SDL's window to Xlib and reads window properties for the rest of the layer. X11Window
 * yields the display and window id that the readers take, and HasNetState is a search through the
 * atoms Property returns.
 */
#include "platform/window/x_properties.h"

#include "platform/window/sdl_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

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

std::vector<unsigned long> Property(Display* x, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    // True looks the name up without creating it: a name no client ever interned cannot be a
    // property on this window.
    Atom property = XInternAtom(x, name, True);
    if (property == None) return items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && actualType == type && format == 32) {
        // Xlib hands format 32 items over as longs, even where a long has 64 bits, so reading them
        // as uint32_t would split each in two.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

bool HasNetState(Display* x, Window window, const char* state) {
    const Atom atom = XInternAtom(x, state, True);
    if (atom == None) return false;
    for (unsigned long item : Property(x, window, "_NET_WM_STATE", XA_ATOM))
        if (Atom(item) == atom) return true;
    return false;
}

} // namespace platform

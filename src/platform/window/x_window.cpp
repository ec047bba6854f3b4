/*
 * Reads and writes a few facts of the game's window through Xlib. Each function first gets the
 * display and id from X11Window and stops there if it fails, leaving the caller's outputs
 * untouched.
 */
#include "platform/window/x_window.h"

#include "platform/window/x_properties.h"

#include <X11/Xutil.h>

namespace platform {

bool X11WindowName(SDL_Window* window, std::string& display, unsigned long& xWindow) {
    Display* x = nullptr;
    Window id = 0;
    if (!X11Window(window, x, id)) return false;
    display = DisplayString(x);
    xWindow = id;
    return true;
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

void NameTheWindowsIcon(SDL_Window* window, const std::string& utf8) {
    Display* x = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, x, xWindow)) return;
    // The modern property holds raw UTF-8: format 8 counts bytes, so the length is utf8.size(),
    // without the closing null.
    XChangeProperty(x, xWindow, XInternAtom(x, "_NET_WM_ICON_NAME", False),
                    XInternAtom(x, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.c_str()), int(utf8.size()));
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(x, list, 1, XStdICCTextStyle, &text) == Success) {
        XSetWMIconName(x, xWindow, &text);
        XFree(text.value);
    }
    // Property changes wait in Xlib's buffer; the flush sends them now without waiting for an
    // answer.
    XFlush(x);
}

} // namespace platform

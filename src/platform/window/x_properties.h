// What the desktop's X files read off the X server: the game's window as Xlib knows it, a window's
// 32-bit properties, the window manager's states of a window, and reads that a vanished window must
// not end. Includes Xlib, whose macros (None, Bool, Status) rewrite what follows them: only files
// compiled alone include it. Internal to the platform layer.
#pragma once

#include "platform/window/x_error_trap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

struct SDL_Window;

namespace platform {

// The X11 display and window of an SDL window on the x11 driver, or false.
bool X11Window(SDL_Window* window, Display*& x, Window& xWindow);

// The 32-bit items of a window's property of the type, or none.
std::vector<unsigned long> Property(Display* x, Window window, const char* name, Atom type);

// Whether the window manager lists the state (an atom's name) in the window's _NET_WM_STATE.
bool HasNetState(Display* x, Window window, const char* state);

// Runs read with its X errors passed over, neither written down nor counted, after the requests
// before it are answered: a window manager's check window may be gone (the manager quit and left
// its property behind), and reading it must not end the program through Xlib's default error
// handler. Inside a TXErrorTrap, whose errors it reads: none is left for the trap to pass on.
template <typename Read> void IgnoringXErrors(Display* x, Read read) {
    XSync(x, False); // the errors of the requests before it are not its own
    TXErrorTrap trap;
    trap.Watch(x);
    read();
    trap.FirstError(); // waits for the answers
}

} // namespace platform

// The screen the game's window is on, as it is now: which one of how many, the part of it a window
// may take, and that screen whole. Internal to the platform layer.
#pragma once

#include "platform/window/window_place.h"

#include <vector>

struct SDL_Window;

namespace platform {

struct TScreenNow {
    int displays = 1, display = 0; // how many screens there are, and which the window is on
    TWindowRect usable, whole;
    TWindowRect screen; // the X screen
    // Every monitor the X server names, where it names more than one, within the X screen.
    std::vector<TMonitorAreas> monitors;
};

// The screen the window is on. Its usable part and its whole: where the X server names other
// monitors (RandR 1.5) than SDL has displays, the monitor the window lies most on, less
// what the window manager keeps for its panels (_NET_WORKAREA); else with one display the window
// manager's work area and the X screen, else the usable bounds and the bounds of the window's
// display; each within the X screen's size read from the server (SDL keeps the sizes it saw at
// start after a RandR change). False where the program cannot place its window (Wayland), or the area cannot
// be read: which screen, of how many, is still told.
bool ScreenAreaNow(SDL_Window* window, TScreenNow& now);

// What the game's own full screen covers where no window manager acts on the request: the screen
// the window is on (a monitor of a split output, or one output of several) within the X screen.
// False where it cannot be read.
bool ScreenToCover(SDL_Window* window, TWindowRect& cover);

} // namespace platform

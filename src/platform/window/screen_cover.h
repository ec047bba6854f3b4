// Whether other programs' windows cover all of the game's window that the player can see: the
// arithmetic alone, over rectangles, fed by the X reader (x_window_stack.cpp). A screen locker
// covers the screen with a window of its own while it holds the keyboard; the window manager's
// outlines and switchers while the player holds a drag or Alt+Tab do not count.
//
// What counts:
//   - only what can be seen: the game's window clipped to the monitors (the root where none are
//     named), less a rim of SCREEN_RIM pixels at each monitor's edge. xsecurelock draws its cover in
//     the compositor's overlay window, which the server lists as no window's child and the reader
//     never sees; what the reader sees of it is its obscurer, which stops 1 px short of every edge
//     by design. A window wholly out of sight is covered by nobody;
//   - a window's cover is its input shape within its bounding shape: xfwm4's wireframe takes the
//     input of its whole frame and draws only the outline;
//   - the window manager's own windows (its frames, outlines, switchers) cover nothing themselves;
//     the client windows inside a frame do, as do the windows within one whose input shape is
//     empty (a window the pointer passes through). Windows that draw nothing (InputOnly) are not
//     read at all;
//   - only windows stacked above the game's top level.
#pragma once

#include "platform/window/window_place.h"

#include <vector>

namespace platform {

// A monitor's edge may be left this many pixels uncovered by a cover that still counts as whole.
constexpr int SCREEN_RIM = 4;

// Frames within frames (a frame, its wrapper, the client) are looked into this deep: the cover
// looks and the X reader reads to the same depth.
constexpr int COVER_DEPTH = 3;

// One window on the root, as the X reader found it; places are on the root.
struct TStackedWindow {
    TWindowRect bounds; // the window with its border
    // Its shapes; a window with no shape set has its bounds for both.
    std::vector<TWindowRect> bounding, input;
    bool managersOwn = false; // made by the window manager's client
    // Its children, bottom to top, read only for the manager's own windows and those whose input
    // shape is empty: looked into where the window covers nothing itself.
    std::vector<TStackedWindow> children;
    bool operator==(const TStackedWindow&) const = default;
};

struct TCoverScene {
    TWindowRect window;                // the game's window's inside
    std::vector<TWindowRect> monitors; // empty: the screen whole
    TWindowRect screen;                // the root
    // The shown windows stacked above the game's top level, bottom to top.
    std::vector<TStackedWindow> above;
    bool operator==(const TCoverScene&) const = default;
};

bool CoveredWhole(const TCoverScene& scene);

} // namespace platform

// The monitors the X server names through RandR 1.5: an output split in two (xrandr --setmonitor,
// as a desktop does for a wide or tiled screen) or outputs joined in one, which SDL 2 does not see:
// it counts RandR's outputs as its displays. Internal to the platform layer.
#pragma once

#include "platform/window/window_place.h"

#include <X11/Xlib.h>

#include <vector>

namespace platform {

// The active monitors, as the server lists them; none where it has no RandR 1.5.
std::vector<TMonitor> XMonitors(Display* x);

} // namespace platform

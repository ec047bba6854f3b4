// Whether an X server is XWayland, a Wayland compositor's X server: there a screen locker is a
// Wayland client, which X tells nothing of (no grab, no window over the game's). Internal to the
// platform layer.
#pragma once

#include <X11/Xlib.h>

namespace platform {

// Asked once a window: XWayland names its extension (since 23.1) and its outputs ("XWAYLAND0").
bool XServerIsXWayland(Display* x);

} // namespace platform

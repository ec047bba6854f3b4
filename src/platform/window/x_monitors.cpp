/*
 * Turns the server's RandR monitor list into rectangles with a primary flag, or an empty list if
 * RandR cannot give one.
 */
#include "platform/window/x_monitors.h"

#include <X11/extensions/Xrandr.h>

namespace platform {

std::vector<TMonitor> XMonitors(Display* x) {
    std::vector<TMonitor> monitors;
    int event = 0, error = 0, major = 0, minor = 0;
    // Version 1.5 gives 105 and passes, 1.4 gives 104 and returns the empty list before
    // XRRGetMonitors is called.
    if (!XRRQueryExtension(x, &event, &error) || !XRRQueryVersion(x, &major, &minor) ||
        major * 100 + minor < 105)
        return monitors;
    int count = 0;
    XRRMonitorInfo* listed = XRRGetMonitors(x, DefaultRootWindow(x), True, &count);
    if (!listed) return monitors;
    for (int i = 0; i < count; ++i)
        monitors.push_back(TMonitor{TWindowRect{listed[i].x, listed[i].y, listed[i].width, listed[i].height},
                                    listed[i].primary != 0});
    XRRFreeMonitors(listed);
    return monitors;
}

} // namespace platform

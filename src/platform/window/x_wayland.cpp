/*
 * Decides whether the server is XWayland by two signs, the extension's name first and an output's
 * name second.
 */
#include "platform/window/x_wayland.h"

#include <X11/extensions/Xrandr.h>

#include <cstring>

namespace platform {
namespace {
namespace x_wayland_cpp {

// Whether the server's first output is named as XWayland names its outputs.
bool OutputsNamedByXWayland(Display* x) {
    int event = 0, error = 0;
    if (!XRRQueryExtension(x, &event, &error)) return false;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x, DefaultRootWindow(x));
    if (!resources) return false;
    bool named = false;
    // A server may list no outputs, and then outputs[0] must not be read.
    if (resources->noutput > 0) {
        if (XRROutputInfo* output = XRRGetOutputInfo(x, resources, resources->outputs[0])) {
            // Only the first eight characters are compared, so XWAYLAND0 and XWAYLAND1 both match.
            named = std::strncmp(output->name, "XWAYLAND", 8) == 0;
            XRRFreeOutputInfo(output);
        }
    }
    XRRFreeScreenResources(resources);
    return named;
}

} // namespace x_wayland_cpp
} // namespace

bool XServerIsXWayland(Display* x) {
    if (!x) return false;
    int opcode = 0, event = 0, error = 0;
    // The outputs are asked for only when the extension is absent, which spares the RandR round
    // trips.
    return XQueryExtension(x, "XWAYLAND", &opcode, &event, &error) ||
           x_wayland_cpp::OutputsNamedByXWayland(x);
}

} // namespace platform

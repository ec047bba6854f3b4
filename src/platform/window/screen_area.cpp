#include "platform/window/screen_area.h"

#include "platform/window/x_monitors.h"
#include "platform/window/x_properties.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

namespace platform {
namespace {
namespace screen_area_cpp {

// The window manager's work area (_NET_WORKAREA) of the current desktop, which it updates as the
// screen changes: the whole X screen less its panels and docks.
bool WorkArea(Display* x, SDL_Rect& area) {
    const Window root = DefaultRootWindow(x);
    const std::vector<unsigned long> areas = Property(x, root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<unsigned long> current = Property(x, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const size_t desktop = current.size() == 1 ? size_t(current[0]) : 0;
    if (areas.size() < 4 * (desktop + 1)) return false;
    area = SDL_Rect{int(areas[4 * desktop]), int(areas[4 * desktop + 1]), int(areas[4 * desktop + 2]),
                    int(areas[4 * desktop + 3])};
    return area.w > 0 && area.h > 0;
}

// A monitor less the work area's margins. The work area is one rectangle for the whole X screen,
// and xfwm4 gives the first monitor's: one that leaves this monitor out tells nothing of its panels.
TWindowRect UsablePart(Display* x, const TWindowRect& monitor) {
    SDL_Rect work;
    TWindowRect usable = monitor;
    if (WorkArea(x, work)) usable = Overlap(monitor, TWindowRect{work.x, work.y, work.w, work.h});
    if (usable.w == 0 || usable.h == 0) usable = monitor;
    return usable;
}

// The monitor the window lies most on, whole and less the work area's margins: SDL 2 sees RandR's
// outputs as its displays, one output split in monitors is one display to it, and an output turned
// off or on while it runs leaves it the displays and bounds it had (an area clipped to nothing).
void OnItsMonitor(SDL_Window* window, Display* x, const std::vector<TMonitor>& monitors, TScreenNow& now,
                  SDL_Rect& area, SDL_Rect& bounds) {
    TWindowRect placed;
    SDL_GetWindowPosition(window, &placed.x, &placed.y);
    SDL_GetWindowSize(window, &placed.w, &placed.h);
    now.displays = int(monitors.size());
    now.display = MonitorOfWindow(monitors, placed);
    const TWindowRect monitor = monitors[size_t(now.display)].rect;
    const TWindowRect usable = UsablePart(x, monitor);
    bounds = SDL_Rect{monitor.x, monitor.y, monitor.w, monitor.h};
    area = SDL_Rect{usable.x, usable.y, usable.w, usable.h};
}

// Whether SDL's displays are the monitors the X server names. SDL 2 counts RandR's outputs as its
// displays: an output split in two is one display to it, and where each half of a split is named
// with an output of its own (the second mirroring the first, so that window managers reading the
// monitors through GTK see both halves), two displays each of the whole picture.
bool DisplaysAreTheMonitors(const std::vector<TMonitor>& monitors, int displays) {
    if (int(monitors.size()) != displays) return false;
    if (monitors.size() < 2) return true;
    const auto order = [](const TWindowRect& a, const TWindowRect& b) {
        return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
    };
    std::vector<TWindowRect> named, seen;
    for (const TMonitor& monitor : monitors)
        named.push_back(monitor.rect);
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) return true;
        seen.push_back(TWindowRect{bounds.x, bounds.y, bounds.w, bounds.h});
    }
    std::sort(named.begin(), named.end(), order);
    std::sort(seen.begin(), seen.end(), order);
    return named == seen;
}

// A rectangle within the X screen.
TWindowRect OnTheScreen(const TWindowRect& r, unsigned rootW, unsigned rootH) {
    return Overlap(r, TWindowRect{0, 0, int(rootW), int(rootH)});
}

// Every monitor, for the follower to give back the one the player put the window on, where the
// window lies on several alike (a full screen that covers them all).
void ListTheMonitors(Display* x, const std::vector<TMonitor>& monitors, unsigned rootW, unsigned rootH,
                     TScreenNow& now) {
    if (monitors.size() < 2) return;
    for (const TMonitor& monitor : monitors)
        now.monitors.push_back(
            TMonitorAreas{monitor.rect, OnTheScreen(UsablePart(x, monitor.rect), rootW, rootH)});
}

} // namespace screen_area_cpp
} // namespace

bool ScreenAreaNow(SDL_Window* window, TScreenNow& now) {
    now.displays = SDL_GetNumVideoDisplays();
    now.display = SDL_GetWindowDisplayIndex(window);
    Display* display = nullptr;
    Window xWindow = 0;
    if (!X11Window(window, display, xWindow)) return false;
    Window root = 0;
    int rootX = 0, rootY = 0;
    unsigned rootW = 0, rootH = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &rootX, &rootY, &rootW, &rootH, &border,
                      &depth))
        return false;
    // SDL 2 keeps the display's bounds it saw at start after a RandR change (a screen turned to
    // portrait kept its landscape bounds): with one display, the screen is the X screen, less what
    // the window manager keeps for its panels.
    SDL_Rect area{0, 0, int(rootW), int(rootH)}, bounds = area;
    now.screen = TWindowRect{0, 0, int(rootW), int(rootH)};
    const std::vector<TMonitor> monitors = XMonitors(display);
    screen_area_cpp::ListTheMonitors(display, monitors, rootW, rootH, now);
    if (!monitors.empty() && !screen_area_cpp::DisplaysAreTheMonitors(monitors, now.displays)) {
        screen_area_cpp::OnItsMonitor(window, display, monitors, now, area, bounds);
    } else if (now.displays > 1) {
        const int index = std::max(now.display, 0);
        if (SDL_GetDisplayUsableBounds(index, &area) != 0 || SDL_GetDisplayBounds(index, &bounds) != 0)
            return false;
    } else {
        screen_area_cpp::WorkArea(display, area);
    }
    now.whole = TWindowRect{bounds.x, bounds.y, bounds.w, bounds.h};
    now.usable.x = std::max(area.x, 0);
    now.usable.y = std::max(area.y, 0);
    now.usable.w = std::min(area.x + area.w, int(rootW)) - now.usable.x;
    now.usable.h = std::min(area.y + area.h, int(rootH)) - now.usable.y;
    return now.usable.w > 0 && now.usable.h > 0;
}

bool ScreenToCover(SDL_Window* window, TWindowRect& cover) {
    TScreenNow now;
    ScreenAreaNow(window, now);
    cover = Overlap(now.whole, now.screen);
    return cover.w > 0 && cover.h > 0;
}

} // namespace platform

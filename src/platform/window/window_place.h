// Where the window of a mode goes on the screen as it is now: pure arithmetic on rectangles, so
// that the rules are tested without a display.
#pragma once

#include <vector>

namespace platform {

struct TWindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TWindowRect&) const = default;
};

// What the window manager draws around the window's inside.
struct TWindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const TWindowBorders&) const = default;
};

// The inside of a window of width x height, borders around it, centred in the screen's area and
// wholly within it: made smaller, its proportions kept, where the area cannot hold it (the
// picture is letterboxed into any size).
TWindowRect PlaceWindow(const TWindowRect& area, const TWindowBorders& borders, int width, int height);

// The inside moved as little as takes it, borders around it, within the area; to the area's left or
// top edge along a side where it is too large to lie within.
TWindowRect MoveWithin(const TWindowRect& area, const TWindowBorders& borders, const TWindowRect& inside);

// The part of one rectangle that lies within the other; of no width or height where none does.
TWindowRect Overlap(const TWindowRect& a, const TWindowRect& b);

// A monitor the X server names: where it is on the X screen, and whether it is the primary one.
struct TMonitor {
    TWindowRect rect;
    bool primary = false;
};

// A monitor whole, and the part of it a window may take (less the panels on it).
struct TMonitorAreas {
    TWindowRect whole, usable;
};

// Which of the monitors the window lies most on. Where it lies on two alike (a window centred on
// the screen, across their seam) or on none, the primary one, else the first. -1 where there is none.
int MonitorOfWindow(const std::vector<TMonitor>& monitors, const TWindowRect& window);

} // namespace platform

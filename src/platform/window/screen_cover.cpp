#include "platform/window/screen_cover.h"

#include <algorithm>

namespace platform {
namespace {
namespace screen_cover_cpp {

// A region as rectangles that may overlap: it is only ever cut and asked whether anything is left.
using TRegion = std::vector<TWindowRect>;

bool Empty(const TWindowRect& r) {
    return r.w <= 0 || r.h <= 0;
}

TWindowRect Common(const TWindowRect& a, const TWindowRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// The region less the rectangle: what is left of each piece, as the strips above, below, left and
// right of the cut.
void Cut(TRegion& region, const TWindowRect& cut) {
    TRegion left;
    for (const TWindowRect& r : region) {
        const TWindowRect c = Common(r, cut);
        if (Empty(c)) {
            left.push_back(r);
            continue;
        }
        const TWindowRect strips[] = {
            {r.x, r.y, r.w, c.y - r.y},
            {r.x, c.y + c.h, r.w, r.y + r.h - (c.y + c.h)},
            {r.x, c.y, c.x - r.x, c.h},
            {c.x + c.w, c.y, r.x + r.w - (c.x + c.w), c.h},
        };
        for (const TWindowRect& s : strips)
            if (!Empty(s)) left.push_back(s);
    }
    region.swap(left);
}

// What the player can see of the game's window: its part on each monitor, less the monitor's rim.
TRegion InSight(const TCoverScene& scene) {
    const std::vector<TWindowRect> monitors =
        scene.monitors.empty() ? std::vector<TWindowRect>{scene.screen} : scene.monitors;
    TRegion region;
    for (const TWindowRect& m : monitors) {
        const TWindowRect inner{m.x + SCREEN_RIM, m.y + SCREEN_RIM, m.w - 2 * SCREEN_RIM,
                                m.h - 2 * SCREEN_RIM};
        const TWindowRect seen = Common(Common(scene.window, inner), scene.screen);
        if (!Empty(seen)) region.push_back(seen);
    }
    return region;
}

// What a window takes the input of and draws: its input shape within its bounding shape, within
// what its parent lets show.
TRegion CoverOf(const TStackedWindow& w, const TWindowRect& clip) {
    TRegion cover;
    if (w.managersOwn) return cover;
    for (const TWindowRect& drawn : w.bounding)
        for (const TWindowRect& takes : w.input) {
            const TWindowRect c = Common(Common(drawn, takes), clip);
            if (!Empty(c)) cover.push_back(c);
        }
    return cover;
}

// Cuts from the region what the windows cover; one that covers nothing itself (the manager's
// frame, a window the input passes through) is looked into.
void CutCovered(const std::vector<TStackedWindow>& windows, const TWindowRect& clip, int depth,
                TRegion& region) {
    for (const TStackedWindow& w : windows) {
        const TRegion cover = CoverOf(w, clip);
        for (const TWindowRect& r : cover)
            Cut(region, r);
        if (cover.empty() && depth < COVER_DEPTH)
            CutCovered(w.children, Common(clip, w.bounds), depth + 1, region);
    }
}

} // namespace screen_cover_cpp
} // namespace

bool CoveredWhole(const TCoverScene& scene) {
    using namespace screen_cover_cpp;
    TRegion region = InSight(scene);
    if (region.empty()) return false;
    CutCovered(scene.above, scene.screen, 0, region);
    return region.empty();
}

} // namespace platform

/*
 * Does the arithmetic of the scrolling, zooming level map, keeping no state: callers pass the
 * geometry and positions and get back a zoom amount, a scroll, a dot index or a rectangle. A
 * scroll is the screen position of the map's top-left corner, so moving right over the map makes X
 * more negative. Both zooms run with r falling from 1 to 0, and the scale k is 1 minus the zoom
 * amount.
 */
#include "screens/level_map_math.h"

namespace {
namespace level_map_math_cpp {

constexpr float EDGE_BAND = 60.0f;
constexpr float EDGE_SPEED = 2.0f; // pixels per tick at the very edge
constexpr float DOT_HALF = 10.0f;

// Holds a dot coordinate where the screen can centre it: within [screen/2, size - screen/2],
// the lower bound applied last.
float HoldCentre(float t, float size, float screen) {
    const float half = size / 2.0f, room = (size - screen) / 2.0f;
    if (t - half > room) t = half + room;
    if (t - half < -room) t = half - room;
    return t;
}

// The glide's goal on one axis: the dot in the middle at scale k, within the map's edges; the
// second bound wins.
float GlideGoal(float t, int screen, float size, float k) {
    float goal = float(screen / 2) - t * k;
    if (goal > 0.0f) goal = 0.0f;
    if (goal < float(screen) - size * k) goal = float(screen) - size * k;
    return goal;
}

// Where the map is narrower than the screen, low is positive and the result is 0.
float Clamp(float value, float low) {
    if (value < low) value = low;
    if (value > 0.0f) value = 0.0f;
    return value;
}

} // namespace level_map_math_cpp
} // namespace

// If Fit() is 0.8, zooming in goes from 0.2 at r = 1 to 0 at r = 0, so k rises from 0.8 to 1. The
// other way goes from 0 to 0.4, twice as far, and k falls from 1 to 0.6.
float MapZoomAmount(const TMapGeometry& g, int zoomIn, float r) {
    const float rest = 1.0f - g.Fit();
    if (zoomIn != 0) return r * rest;
    return 2.0f * (1.0f - r) * rest;
}

TMapScroll OpeningZoomScroll(const TMapGeometry& g, float dotX, float dotY, float zoomAmount, float r) {
    const float tx = level_map_math_cpp::HoldCentre(dotX, g.MapW, float(g.ScreenW));
    const float ty = level_map_math_cpp::HoldCentre(dotY + float(g.YOffset), g.MapH, float(g.ScreenH));
    const float k = 1.0f - zoomAmount;
    TMapScroll s;
    // At r = 1 the second term vanishes and the scaled map is centred. At r = 0 and k = 1 the sum
    // is ScreenW / 2 - tx, which puts the held dot in mid-screen.
    s.X = (float(g.ScreenW) - g.MapW * k) / 2.0f + (1.0f - r) * (g.MapW / 2.0f - tx) * k;
    s.Y = (float(g.ScreenH) - g.MapH * k) / 2.0f + (1.0f - r) * (g.MapH / 2.0f - ty) * k;
    return s;
}

TMapScroll ChoiceZoomScroll(const TMapGeometry& g, float dotX, float dotY, int lastX, int lastY, float r) {
    // The scale at the end of the zoom, r = 0, so the goal stays fixed during the glide.
    const float k = 1.0f - MapZoomAmount(g, 0, 0.0f);
    const float gx = level_map_math_cpp::GlideGoal(dotX, g.ScreenW, g.MapW, k);
    const float gy = level_map_math_cpp::GlideGoal(dotY + float(g.YOffset), g.ScreenH, g.MapH, k);
    TMapScroll s;
    // Starts at the last scroll and ends at the goal: from -300 to -100, r = 0.5 gives -200.
    s.X = float(lastX) - (1.0f - r) * (float(lastX) - gx);
    s.Y = float(lastY) - (1.0f - r) * (float(lastY) - gy);
    return s;
}

TMapScroll EdgeScroll(const TMapGeometry& g, TMapScroll scroll, float mx, float my, float delta) {
    const float sw = float(g.ScreenW), sh = float(g.ScreenH);
    // The speed grows evenly towards the edge: at mx = 30 the map moves 1 pixel a tick, at 0 it
    // moves 2, each times delta. Both axes are tested, so a corner scrolls diagonally.
    if (mx < level_map_math_cpp::EDGE_BAND)
        scroll.X += (level_map_math_cpp::EDGE_BAND - mx) / level_map_math_cpp::EDGE_BAND *
                    level_map_math_cpp::EDGE_SPEED * delta;
    if (mx > sw - level_map_math_cpp::EDGE_BAND)
        scroll.X -= (level_map_math_cpp::EDGE_BAND - (sw - mx)) / level_map_math_cpp::EDGE_BAND *
                    level_map_math_cpp::EDGE_SPEED * delta;
    if (my < level_map_math_cpp::EDGE_BAND)
        scroll.Y += (level_map_math_cpp::EDGE_BAND - my) / level_map_math_cpp::EDGE_BAND *
                    level_map_math_cpp::EDGE_SPEED * delta;
    if (my > sh - level_map_math_cpp::EDGE_BAND)
        scroll.Y -= (level_map_math_cpp::EDGE_BAND - (sh - my)) / level_map_math_cpp::EDGE_BAND *
                    level_map_math_cpp::EDGE_SPEED * delta;
    scroll.X = level_map_math_cpp::Clamp(scroll.X, sw - g.MapW);
    scroll.Y = level_map_math_cpp::Clamp(scroll.Y, sh - g.MapH);
    return scroll;
}

int DotUnderPointer(const std::vector<TAccuratePoint>& dots, const TMapGeometry& g, TMapScroll scroll,
                    float mx, float my) {
    // A dot at 100 is hit from 90 up to, but not including, 110. Where boxes overlap the first in
    // the list wins. No scale is applied, so this fits the map drawn at full size.
    for (size_t i = 0; i < dots.size(); i++) {
        const float dx = dots[i].X + scroll.X;
        const float dy = dots[i].Y + scroll.Y + float(g.YOffset);
        if (dx - level_map_math_cpp::DOT_HALF <= mx && mx < dx + level_map_math_cpp::DOT_HALF &&
            dy - level_map_math_cpp::DOT_HALF <= my && my < dy + level_map_math_cpp::DOT_HALF)
            return int(i);
    }
    return -1;
}

TMapRect FarBackgroundRect(TMapScroll scroll, float k, float bgW, float bgH) {
    // The background moves at half the map's scroll, which makes it look farther away: at k = 1 a
    // scroll of -200 puts its left edge at -100 - 50 = -150.
    return {scroll.X / 2.0f - 50.0f * k, scroll.Y / 2.0f - 210.0f * k, bgW * k, bgH * k};
}

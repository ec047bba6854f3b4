/*
 * Rectangle arithmetic that reads and changes no state outside its arguments. The sizes and
 * positions returned for a window are those of its inside, so borders are taken off the area
 * before fitting and added back before centring. Choosing a monitor rests on the overlap's area,
 * which is 0 for rectangles apart.
 */
#include "platform/window/window_place.h"

#include <algorithm>

namespace platform {

TWindowRect PlaceWindow(const TWindowRect& area, const TWindowBorders& borders, int width, int height) {
    const int roomW = area.w - borders.left - borders.right, roomH = area.h - borders.top - borders.bottom;
    TWindowRect inside{0, 0, width, height};
    // A size that is not positive, or borders that leave no room, skips the fitting and keeps the
    // size asked for.
    if (width > 0 && height > 0 && roomW > 0 && roomH > 0 && (width > roomW || height > roomH)) {
        // In whole pixels, rounded down: the side that fills the room is exact.
        if (long(width) * roomH <= long(height) * roomW) {
            // 1600 x 1200 in a room of 1000 x 600: 960000 <= 1200000, so the height becomes 600
            // and the width 1600 * 600 / 1200 = 800.
            inside.h = roomH;
            inside.w = std::max(1, int(long(width) * roomH / height));
        } else {
            inside.w = roomW;
            inside.h = std::max(1, int(long(height) * roomW / width));
        }
    }
    const int frameW = inside.w + borders.left + borders.right,
              frameH = inside.h + borders.top + borders.bottom;
    // A frame larger than the area starts at its edge instead of before it.
    inside.x = area.x + std::max(0, (area.w - frameW) / 2) + borders.left;
    inside.y = area.y + std::max(0, (area.h - frameH) / 2) + borders.top;
    return inside;
}

TWindowRect MoveWithin(const TWindowRect& area, const TWindowBorders& borders, const TWindowRect& inside) {
    TWindowRect moved = inside;
    const int lastX = area.x + area.w - borders.right - inside.w,
              lastY = area.y + area.h - borders.bottom - inside.h;
    // The max comes last so the left edge wins: 120 wide in 100 without borders gives lastX -20,
    // then 0.
    moved.x = std::max(std::min(inside.x, lastX), area.x + borders.left);
    moved.y = std::max(std::min(inside.y, lastY), area.y + borders.top);
    return moved;
}

TWindowRect Overlap(const TWindowRect& a, const TWindowRect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return TWindowRect{x, y, std::max(0, std::min(a.x + a.w, b.x + b.w) - x),
                       std::max(0, std::min(a.y + a.h, b.y + b.h) - y)};
}

int MonitorOfWindow(const std::vector<TMonitor>& monitors, const TWindowRect& window) {
    int best = -1;
    long bestArea = 0;
    for (int i = 0; i < int(monitors.size()); ++i) {
        const TWindowRect on = Overlap(monitors[i].rect, window);
        const long area = long(on.w) * on.h;
        // The first monitor is taken even at area 0, so a later primary one can still win that
        // tie.
        if (best < 0 || area > bestArea || (area == bestArea && monitors[i].primary)) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

} // namespace platform

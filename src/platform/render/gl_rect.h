// A rectangle as GL's viewport and scissor take it: x, y, width and height in the bottom-up
// pixels of the bound framebuffer, where a TBox is top-down. Internal to the platform layer.
#pragma once

#include "platform/render/TBox.h"

#include <algorithm>

namespace platform {

struct TGLRect {
    int x = 0, y = 0, w = 0, h = 0;
    // The part both rectangles cover; no width or height when none.
    TGLRect Intersect(const TGLRect& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        return TGLRect{x0, y0, std::max(0, std::min(x + w, o.x + o.w) - x0),
                       std::max(0, std::min(y + h, o.y + o.h) - y0)};
    }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const TGLRect&) const = default;
};

// The rows of a box (top-down) of a buffer `height` rows high, as GL counts them (bottom-up), and
// back: the one place rows are turned over. An empty box has no width or height.
inline TGLRect BottomUp(const TBox& box, int height) {
    return TGLRect{box.x0, height - box.y1, std::max(0, box.Width()), std::max(0, box.Height())};
}
inline TBox TopDown(const TGLRect& rect, int height) {
    return TBox{rect.x, height - (rect.y + rect.h), rect.x + rect.w, height - rect.y};
}

} // namespace platform

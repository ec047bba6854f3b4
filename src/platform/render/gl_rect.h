// A rectangle as GL's viewport and scissor take it: x, y, width and height in the bottom-up
// pixels of the bound framebuffer. Internal to the platform layer.
#pragma once

#include "platform/render/damage.h"

#include <algorithm>

namespace platform {

struct TGLRect {
    int x = 0, y = 0, w = 0, h = 0;
    // The rectangle of a box in GL's pixels; an empty box has no width or height.
    static TGLRect Of(const TBox& box) {
        return TGLRect{box.x0, box.y0, std::max(0, box.Width()), std::max(0, box.Height())};
    }
    bool operator==(const TGLRect&) const = default;
};

} // namespace platform

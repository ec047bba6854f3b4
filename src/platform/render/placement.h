// Where the logical frame lands in the window, and which buffer it is drawn into on the way there.
// GL-free: the window side chooses both, the renderer draws by them. Internal to the platform layer.
#pragma once

#include "platform/render/TBox.h"

namespace platform {

// The window's drawable (drawableW x drawableH) and the rectangle (x, y, w, h) of it, top-down,
// that the frame is scaled into; the rest is black bands.
struct TPlacement {
    int drawableW = 0, drawableH = 0, x = 0, y = 0, w = 0, h = 0;
    // Whether the frame of frameW x frameH fills the whole drawable at its own size.
    bool Unscaled(int frameW, int frameH) const {
        return *this == TPlacement{frameW, frameH, 0, 0, frameW, frameH};
    }
    bool operator==(const TPlacement&) const = default;
};

// The placement's rectangle as a box of the drawable.
inline TBox PlacedBox(const TPlacement& p) {
    return TBox{p.x, p.y, p.x + p.w, p.y + p.h};
}

// Where frames are drawn: straight into the window's back buffer at the frame's size (the
// placement is the whole drawable), into it at the window's scale (into the placement's
// rectangle), or into a logical framebuffer that is then scaled into the placement's rectangle.
enum class FrameTarget { Window, WindowScaled, Offscreen };

} // namespace platform

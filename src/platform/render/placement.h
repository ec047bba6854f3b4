// Where the logical frame lands in the window. Internal to the platform layer.
#pragma once

namespace platform {

// The window's drawable (drawableW x drawableH) and the rectangle (x, y, w, h) of it, top-down,
// that the frame is scaled into; the rest is black bands.
struct TPlacement {
    int drawableW = 0, drawableH = 0, x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TPlacement&) const = default;
};

} // namespace platform

// A rectangle of pixels, top-down, as the renderer's damage, placement and clips count them.
// Internal to the platform layer.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct TBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // [x0, x1) x [y0, y1)
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const TBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    TBox Intersect(const TBox& o) const {
        return TBox{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    TBox Union(const TBox& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return TBox{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    long Area() const { return Empty() ? 0 : long(Width()) * Height(); }
    bool operator==(const TBox&) const = default;
};

// The pixels a shape within [x0, x1] x [y0, y1] can draw: a pixel is drawn where its centre lies
// inside, and a pixel of margin covers any rounding.
inline TBox PixelsReached(float x0, float y0, float x1, float y1) {
    return TBox{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1,
                int(std::ceil(y1)) + 1};
}

} // namespace platform

// Collision layers kept as lists of shapes; a test compares opaque pixels where shapes overlap.
#include "platform/render/collide.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {
namespace collide_cpp {

// One entry of a layer, and also the probe tested against the layers. The pixmap is held by shared
// reference, so it outlives the image it came from for as long as a layer keeps the shape.
struct Shape {
    int x = 0, y = 0, w = 0, h = 0; // top-left and size
    PixmapRef pixels;               // null: a solid rectangle
    const void* id = nullptr;
};

std::array<std::vector<Shape>, 32> layers;

// Takes layer coordinates and subtracts the shape's corner to reach its own pixels. Byte 3 is
// alpha, and any value but 0 counts, so even alpha 1 hits. At checks no bounds: the caller must
// stay inside the shape.
bool Opaque(const Shape& s, int px, int py) {
    if (!s.pixels) return true;
    return s.pixels->At(px - s.x, py - s.y)[3] != 0;
}

bool Touch(const Shape& a, const Shape& b) {
    // The overlap is half-open: x 10, w 5 against x 14 gives the single column 14, while against x
    // 15 the loops never run.
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Opaque(a, x, y) && Opaque(b, x, y)) return true;
    return false;
}

std::vector<const void*> Collide(const Shape& shape, unsigned testMask, unsigned writeMask) {
    std::vector<const void*> hits;
    // Leaving before the write loop also keeps empty shapes out of the layers.
    if (shape.w <= 0 || shape.h <= 0) return hits;
    for (int layer = 0; layer < 32; ++layer) {
        if (!(testMask & (1u << layer))) continue;
        // An identifier is reported once per entry touched, so a shape written into two tested
        // layers appears twice.
        for (const Shape& other : layers[layer])
            if (Touch(shape, other)) hits.push_back(other.id);
    }
    // Written only after the test, so a shape never hits itself when both masks share a layer.
    for (int layer = 0; layer < 32; ++layer)
        if (writeMask & (1u << layer)) layers[layer].push_back(shape);
    return hits;
}

} // namespace collide_cpp
} // namespace

void ResetCollisions(unsigned mask) {
    for (int layer = 0; layer < 32; ++layer)
        if (mask & (1u << layer)) collide_cpp::layers[layer].clear();
}

std::vector<const void*> CollideImage(const ImageRef& image, int x, int y, int frame, unsigned testMask,
                                      unsigned writeMask, const void* id) {
    if (!image || frame < 0 || frame >= (int)image->frames.size()) return {};
    collide_cpp::Shape s;
    // The handle is cut toward zero to whole pixels: 2.7 moves the shape by 2.
    s.x = x - int(image->handleX);
    s.y = y - int(image->handleY);
    s.w = image->width;
    s.h = image->height;
    ResidentFrame(*image, frame);
    s.pixels = image->frames[frame];
    s.id = id;
    return collide_cpp::Collide(s, testMask, writeMask);
}

std::vector<const void*> CollideRect(int x, int y, int width, int height, unsigned testMask,
                                     unsigned writeMask, const void* id) {
    // The pixels stay null, which makes Opaque accept the whole rectangle.
    collide_cpp::Shape s;
    s.x = x;
    s.y = y;
    s.w = width;
    s.h = height;
    s.id = id;
    return collide_cpp::Collide(s, testMask, writeMask);
}

} // namespace platform

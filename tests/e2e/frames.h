// Measures of the frames the e2e runs keep: how much of a frame is lit and how much two frames
// differ.
#pragma once

#include "GLWindow.h"

#include "platform/render/TPixmap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace e2eframes {

// The frame a run kept after flip n (SLEETWHISTLE_FRAMES into the run folder's frames/), or null.
inline platform::PixmapRef KeptFrame(const std::string& runFolder, int n) {
    return platform::LoadPixmap(runFolder + "frames/frame-" + std::to_string(n) + ".png");
}
// The same, kept too under the build's test output as <keepAs>.png for a person to look at.
inline platform::PixmapRef KeptFrame(const std::string& runFolder, int n, const std::string& keepAs) {
    platform::PixmapRef frame = KeptFrame(runFolder, n);
    if (frame) testsupport::SaveTestOutput(frame, keepAs + ".png");
    return frame;
}

inline uint32_t Rgb(const platform::PixmapRef& frame, int x, int y) {
    return platform::ReadPixel(frame, x, y) & 0xFFFFFF;
}

// Share of pixels brighter than (16, 16, 16) in any channel.
inline double BrightShare(const platform::PixmapRef& frame) {
    int bright = 0;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x) {
            uint32_t p = Rgb(frame, x, y);
            if (((p >> 16) & 255) > 16 || ((p >> 8) & 255) > 16 || (p & 255) > 16) ++bright;
        }
    return double(bright) / double(frame->width * frame->height);
}

// Share of pixels of a rectangle that differ between two frames.
inline double DifferentShareIn(const platform::PixmapRef& a, const platform::PixmapRef& b, int x0, int y0,
                               int x1, int y1) {
    int different = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Rgb(a, x, y) != Rgb(b, x, y)) ++different;
    return double(different) / double((x1 - x0) * (y1 - y0));
}

// Share of pixels that differ between two frames of one size.
inline double DifferentShare(const platform::PixmapRef& a, const platform::PixmapRef& b) {
    return DifferentShareIn(a, b, 0, 0, a->width, a->height);
}

// Share of the pixels in a box of the frame that match a picture within 12 per channel; (px, py)
// is where the box starts in the picture.
inline double ShareMatching(const platform::PixmapRef& frame, int x, int y, int w, int h,
                            const platform::PixmapRef& source, int px, int py) {
    if (!frame || !source) return 0;
    int same = 0;
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            uint32_t a = platform::ReadPixel(frame, x + dx, y + dy),
                     b = platform::ReadPixel(source, px + dx, py + dy);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) <= 12;
            same += near;
        }
    return double(same) / double(w * h);
}

// The options' full-screen switch shows "on" rather than "off"; data is the game tree's data
// folder, with its slash.
inline bool ToggleShowsOn(const platform::PixmapRef& frame, const std::string& data) {
    const platform::PixmapRef on = platform::LoadPixmap(data + "menus/on.png"),
                              off = platform::LoadPixmap(data + "menus/off.png");
    return ShareMatching(frame, 286, 429, 40, 30, on, 10, 10) >
           ShareMatching(frame, 286, 429, 40, 30, off, 10, 10);
}

} // namespace e2eframes

/*
 * Converts pointer positions between window and mode pixels; both directions recompute the same
 * letterbox, so they agree on its bands.
 */
#include "platform/window/pointer_map.h"

#include <algorithm>
#include <cmath>

namespace platform {

TLetterbox FrameLetterbox(int frameW, int frameH, int drawW, int drawH) {
    if (frameW <= 0 || frameH <= 0) return {0, 0, drawW, drawH};
    // The smaller ratio fits both sides: 640x480 in 1920x1080 takes 2.25, giving 1440x1080 at x
    // 240.
    const double scale = std::min(double(drawW) / frameW, double(drawH) / frameH);
    TLetterbox box;
    box.w = int(std::lround(frameW * scale));
    box.h = int(std::lround(frameH * scale));
    box.x = (drawW - box.w) / 2;
    box.y = (drawH - box.h) / 2;
    return box;
}

void WindowPixelToMode(const TPointerMap& map, int px, int py, int& mx, int& my) {
    const TLetterbox box = FrameLetterbox(map.frameW, map.frameH, map.drawW, map.drawH);
    mx = px;
    my = py;
    if (box.w <= 0 || box.h <= 0) return;
    // Floor, not truncation: one pixel left of the box must give a negative, not 0.
    mx = int(std::floor((px + 0.5 - box.x) * map.modeW / box.w));
    my = int(std::floor((py + 0.5 - box.y) * map.modeH / box.h));
}

void ModeToWindowPixel(const TPointerMap& map, int mx, int my, int& px, int& py) {
    const TLetterbox box = FrameLetterbox(map.frameW, map.frameH, map.drawW, map.drawH);
    // With 320 mode pixels across 640, 10 gives 21, which reads back as 10.
    px = box.x + int((mx + 0.5) * box.w / map.modeW);
    py = box.y + int((my + 0.5) * box.h / map.modeH);
}

} // namespace platform

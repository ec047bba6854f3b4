// Where the pointer is in the game's mode: pure arithmetic on the window's pixels, the letterbox the
// frame is drawn in and the mode, so that the mapping is tested without a display. The window asks
// for no high-density drawable, so SDL reports the pointer in the drawable's pixels, whatever size
// the desktop gave the window; where a compositor shows a smaller buffer scaled up (a viewport), SDL
// brings the pointer back into the buffer's pixels.
#pragma once

namespace platform {

// Where a frame of frameW x frameH lands in a drawable of drawW x drawH: scaled to fit, centred,
// its proportions kept; the whole drawable where the frame has no size.
struct TLetterbox {
    int x = 0, y = 0, w = 0, h = 0;
};
TLetterbox FrameLetterbox(int frameW, int frameH, int drawW, int drawH);

// The drawable, the frame drawn in it and the mode the game reads the pointer in.
struct TPointerMap {
    int drawW = 0, drawH = 0;
    int frameW = 0, frameH = 0;
    int modeW = 0, modeH = 0;
};

// The mode pixel under the centre of the window pixel (px, py); outside 0..mode-1 in the bands.
void WindowPixelToMode(const TPointerMap& map, int px, int py, int& mx, int& my);
// The window pixel under the centre of the mode pixel, so that reading it back gives that pixel.
void ModeToWindowPixel(const TPointerMap& map, int mx, int my, int& px, int& py);

} // namespace platform

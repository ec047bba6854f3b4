// The logical frame: the picture the game draws, at the open mode's virtual resolution. The window
// side opens modes and says which renderer holds the frame; drawing and reading ask here.
#pragma once

#include "platform/render/TPixmap.h"

namespace platform {

class TRenderer;

// Width and height of the logical framebuffer. Without an open mode (recording tests), the
// virtual resolution last set, else the game's 800 x 600.
int LogicalWidth();
int LogicalHeight();
// The logical frame drawn so far, in logical coordinates (clipped); null without an open mode.
PixmapRef GrabPixmap(int x, int y, int width, int height);

// The renderer of the open mode, which the window side owns and hands here (null while none is
// open): it holds the logical frame, and draws reach it unless a test set its own (SetRenderer).
void SetModeRenderer(TRenderer* renderer);
TRenderer* ModeRenderer();
// The virtual resolution asked for (0 x 0: none, the mode's own size), held here alone: the open
// mode's frame is of that size, and so is the frame while no mode is open.
void SetVirtualFrameSize(float width, float height);
// The logical frame's size in a mode of modeW x modeH.
void FrameSizeIn(int modeW, int modeH, int& width, int& height);

} // namespace platform

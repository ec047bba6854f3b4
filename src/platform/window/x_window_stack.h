// The windows stacked above the game's, read off the X server for the cover (screen_cover.h). Each
// question is sent for every window of a level at once and the answers read after: a look costs a
// few round trips however many windows there are (bench_cover_read, on Xvfb on a loaded machine:
// 0.3 ms a look with no window over the game, 7 ms with 500, 2 ms of that the cover's arithmetic).
// Internal to the window module.
#pragma once

#include "platform/window/screen_cover.h"

struct _XDisplay; // Xlib's Display

namespace platform {

// The game's window (an X window id) and what lies above it, on the connection given; false where
// the window is gone or is no root's child's. Windows going meanwhile are passed over.
bool ReadCoverScene(_XDisplay* x, unsigned long window, TCoverScene& scene);

} // namespace platform

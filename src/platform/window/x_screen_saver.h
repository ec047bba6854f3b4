// The X server's own screen saver, as the server tells it. Internal to the platform layer.
#pragma once

namespace platform {

// Whether X's screen saver is on now (blanking the screen or showing its pictures), asked of the
// server on the connection given (a Display*). False where the server has no saver extension or
// libXss cannot be loaded: the saver is then never taken for away.
bool XScreenSaverOn(void* display);

} // namespace platform

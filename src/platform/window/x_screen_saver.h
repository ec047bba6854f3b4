// The X server's own screen saver, as the server tells it. Internal to the platform layer.
#pragma once

#include <string>

namespace platform {

// Why the saver cannot be read on the connection given (a Display*): the server has no saver
// extension, or libXss cannot be loaded; "" where it can. Asked once a connection by its owner:
// libXext writes a warning to the standard error at every call of an extension the server lacks.
std::string XScreenSaverUnreadable(void* display);

// Whether X's screen saver is on now (blanking the screen or showing its pictures), asked of the
// server on the connection given, which XScreenSaverUnreadable found readable.
bool XScreenSaverOn(void* display);

} // namespace platform

// The game's connection to its Wayland compositor, watched for its loss.
//
// A compositor that ends (killed, crashed, or one that closes the game's connection) reaches the
// game only as SDL's quit, the event a player's own request to end sends too: the game would quit
// as asked, its fade drawn for nobody, and end with status 0 as if all were well. libwayland keeps
// the connection's failure, so the game asks it at every poll of the system's events (and a thread
// of its own asks a few times a second, for a game's thread caught in SDL's wait for a frame) and
// ends as it does when its X server is gone (EndOnLostConnection in x_error_trap.h): at once, with
// the display named on the standard error and in the error log, and status 1. Internal to the
// platform layer.
#pragma once

#include <string>

namespace platform {

// Ends the game once the connection of its window to the Wayland compositor has failed; otherwise
// does nothing. Off Wayland, and before the window is made, it returns at once: called at every
// poll of the system's events, after SDL has read the connection. The first call with a Wayland
// window starts the thread that looks from aside.
void EndIfWaylandConnectionLost();
// Before SDL closes the connection at the game's end: the thread that looks from aside looks no more.
void StopWatchingWaylandConnection();
// The display's name in the words, as libwayland finds the compositor: WAYLAND_DISPLAY's value
// (null where unset) or its default, "wayland-0".
std::string WaylandDisplayName(const char* waylandDisplay);
// The cause in the words for the failed connection's error (wl_display_get_error's errno).
std::string WaylandLostCause(int error);

} // namespace platform

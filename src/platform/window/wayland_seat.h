// What the player's Wayland seat has: a keyboard, a pointer, a touch screen. SDL tells where the
// keyboard's focus is, but not that there is no keyboard, where that focus never comes: a kiosk or
// a tablet with a touch screen alone, a seat with a pointer alone. The seat is asked of the
// compositor on a queue of the game's own beside SDL's, through SDL's libwayland-client, looked up
// where SDL loaded it: the game links none, and starts where it is not installed.
#pragma once

#include <optional>

struct SDL_Window;

namespace platform {

struct TSeatDevices {
    bool keyboard = false;
    bool pointer = false;
    bool touch = false;
};

// The devices of the compositor's seats as last told, asked once and then kept up to date as the
// compositor tells of changes; none where the window is not a Wayland one or the seat cannot be
// asked (then the seat is taken to have a keyboard, as before).
std::optional<TSeatDevices> WaylandSeatDevices(SDL_Window* window);

} // namespace platform

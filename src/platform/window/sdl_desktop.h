// What SDL is told and asked of the desktop: which video driver it runs on, the hints it is given
// before its video starts, showing the window, and whether the system pointer may be moved.
// Internal to the platform layer.
#pragma once

struct SDL_Window;

namespace platform {

// Whether SDL's video runs on the driver named ("x11", "wayland").
bool VideoDriverIs(const char* name);

// Whether the window lives on a Wayland compositor (natively, not through XWayland).
bool OnWayland();

// Tells SDL, before its video starts, how to treat the desktop: the compositor may be bypassed,
// a click that focuses the window is a click, the pointer is never warped by locking it on
// Wayland, and decorations there come through libdecor.
void SetDesktopHints();

// Shows the window and makes sure the desktop maps it. On Wayland SDL may switch the window to
// client-side decorations while showing it (the compositor answered "client-side" to the request
// for server-side ones, as cage does) and then leaves it unmapped: it is shown anew.
void ShowGameWindow(SDL_Window* window);

// Asks SDL for full screen (the desktop's, at the window's output) or a window. SDL moves the
// pointer to where it already is as it switches; through XWayland (throughXWayland) that move, made
// while the cursor is hidden, would start the server's imitation of a pointer move by a pointer
// lock: the X pointer then goes by the hand's steps from where the lock began, far from where the
// desktop draws its pointer, and stops at the window's edges. There the cursor is shown across the
// switch, which keeps the move the X server's own.
void SwitchFullScreen(SDL_Window* window, bool fullScreen, bool throughXWayland);

// Whether the game may move the system pointer. Wayland lets no client do it: SDL would imitate
// it by locking the pointer, and showing the cursor again afterwards crashes libwayland-client.
bool SystemPointerMovable();

} // namespace platform

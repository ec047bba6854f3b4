// What the desktop shows of the game's window, read at the moment asked: whether something there
// takes full-screen requests, whether it has the window full screen, whether it hides it, and
// whether its X server is a Wayland compositor's.
// Internal to the platform layer.
#pragma once

struct SDL_Window;

namespace platform {

// Whether something on the desktop places windows and honours a full-screen request: always on
// Wayland; on X11 only a window manager that says it supports the full-screen state. On a bare X
// server nobody would act on the request, and the window is sized and placed by hand instead.
bool DesktopTakesFullScreenRequests(SDL_Window* window);

// Whether the desktop has the window in its full-screen state now: the window manager's
// _NET_WM_STATE on X11, read from the X server (SDL 2 keeps the state it asked for, whatever the
// window manager did since), and on Wayland the state of the compositor's last configure, which
// SDL keeps in the window's flags.
bool DesktopShowsFullScreen(SDL_Window* window);

// Whether the desktop hides the window now (minimised): SDL's flags, and on X11 the window
// manager's own word too, _NET_WM_STATE_HIDDEN or the ICCCM's iconic state, which a taskbar's
// request sets before SDL hears of it.
bool DesktopHidesWindow(SDL_Window* window);
// The window manager's word alone, read now: the window is minimised (iconic, or hidden by its
// state). False where no window manager says so, and off X11.
bool WindowManagerMinimised(SDL_Window* window);

// Whether the window's X server is XWayland (x_wayland.h): there, as natively on Wayland, the
// desktop's screen lock can be seen only through the focus it takes from the window (the locker is
// a Wayland client; on X11 the lock watch sees the locker itself, lock_watch.h), and a warp of the
// pointer is emulated by locking it.
bool OnXWayland(SDL_Window* window);

} // namespace platform

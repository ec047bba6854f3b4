// What the desktop around the game's window does with it: whether a window manager or a
// compositor there takes full-screen requests, and whether the system pointer may be moved.
// Internal to the platform layer.
#pragma once

#include "platform/window/window_place.h"

#include <string>

struct SDL_Window;

namespace platform {

// Whether SDL's video runs on the driver named ("x11", "wayland").
bool VideoDriverIs(const char* name);

// Tells SDL, before its video starts, how to treat the desktop: the compositor may be bypassed,
// a click that focuses the window is a click, the pointer is never warped by locking it on
// Wayland, and decorations there come through libdecor.
void SetDesktopHints();

// Whether something on the desktop places windows and honours a full-screen request: always on
// Wayland; on X11 only a window manager that says it supports the full-screen state. On a bare X
// server nobody would act on the request, and the window is sized and placed by hand instead.
bool DesktopTakesFullScreenRequests(SDL_Window* window);

// Asks an X11 window manager to take the window out of full screen, before SDL does: SDL first
// puts back the size hints of a window that cannot be resized, so the window manager would fit the
// still full-screen frame to them, a step compositing managers repaint badly (xfwm4 left a strip
// of the last full-screen frame on the desktop). Does nothing elsewhere.
void AskToLeaveFullScreen(SDL_Window* window);

// Whether the desktop has the window in its full-screen state now: the window manager's
// _NET_WM_STATE on X11, read from the X server (SDL 2 keeps the state it asked for, whatever the
// window manager did since), and on Wayland the state of the compositor's last configure, which
// SDL keeps in the window's flags.
bool DesktopShowsFullScreen(SDL_Window* window);

// Whether the desktop hides the window now (minimised): SDL's flags, and on X11 the window
// manager's own word too, _NET_WM_STATE_HIDDEN or the ICCCM's iconic state, which a taskbar's
// request sets before SDL hears of it.
bool DesktopHidesWindow(SDL_Window* window);

// The part of the screen a window may take, as it is now: with one display the window manager's
// work area, else the usable bounds of the window's display, within the X screen's size read from
// the server (SDL keeps the sizes it saw at start after a RandR change); and that screen whole.
// False where the program cannot place its window (Wayland).
bool ScreenAreaNow(SDL_Window* window, TWindowRect& usable, TWindowRect& whole);

// What an X11 window manager says of its own full screen (its key, its window menu) for the window
// as its size hints make it now, which AllowTheDesktopsFullScreen mends. Nothing elsewhere.
struct TFullScreenWord {
    bool withheld = false;
    bool sizeFixed = false;    // the hints leave the window one size
    unsigned long manager = 0; // the manager's check window, 0 where none runs
};
TFullScreenWord DesktopsFullScreenWord(SDL_Window* window);

// Lets the window manager make the window of width x height full screen, while the player still
// cannot drag it to another size. Does nothing off X11.
void AllowTheDesktopsFullScreen(SDL_Window* window, int width, int height);

// Takes back what AllowTheDesktopsFullScreen gave, before SDL sizes the window or makes it full
// screen: SDL sets or drops the smallest and largest sizes and keeps the rest, and the steps of the
// offer with them had the window manager give the window the largest size they allow (32767 x 32767
// under metacity, where the game's GL crashed). Does nothing off X11.
void WithdrawTheFullScreenOffer(SDL_Window* window);

// Gives the X screen saver back after SDL_EnableScreenSaver: SDL held it through the X server's own
// extension where the session bus had no saver to ask (no bus, or a desktop without the service),
// and gives back only what it held through the bus. Does nothing where the saver is not held.
void LetTheXScreenSaverRun(SDL_Window* window);

// The X display's name and the window's id there; false off X11.
bool X11WindowName(SDL_Window* window, std::string& display, unsigned long& xWindow);

// Names the X window's icon (_NET_WM_ICON_NAME, WM_ICON_NAME) with its title, which SDL 2 leaves
// unnamed: a task list that shows icon names (jwm's) showed the window's class instead. Does
// nothing off X11.
void NameTheWindowsIcon(SDL_Window* window, const std::string& utf8);

// The X window's size as the server has it now; false elsewhere.
bool WindowSizeOnServer(SDL_Window* window, int& w, int& h);

// Whether the window lives on a Wayland compositor (natively, not through XWayland).
bool OnWayland();

// Shows the window and makes sure the desktop maps it. On Wayland SDL may switch the window to
// client-side decorations while showing it (the compositor answered "client-side" to the request
// for server-side ones, as cage does) and then leaves it unmapped: it is shown anew.
void ShowGameWindow(SDL_Window* window);

// Whether the game may move the system pointer. Wayland lets no client do it: SDL would imitate
// it by locking the pointer, and showing the cursor again afterwards crashes libwayland-client.
bool SystemPointerMovable();

} // namespace platform

// An X11 window manager's own full screen, dealt with directly: what it says of it for the game's
// window (xfwm4 named there), the size hints that offer it to a window the player cannot resize
// and take that offer back, and the request to leave it before SDL does. Each does nothing off
// X11. Internal to the platform layer.
#pragma once

struct SDL_Window;

namespace platform {

// What an X11 window manager says of its own full screen (its key, its window menu) for the window
// as its size hints make it now, which AllowTheDesktopsFullScreen mends. Nothing elsewhere.
struct TFullScreenWord {
    bool withheld = false;
    bool sizeFixed = false;    // the hints leave the window one size
    unsigned long manager = 0; // the manager's check window, 0 where none runs
};
TFullScreenWord DesktopsFullScreenWord(SDL_Window* window);

// Lets the window manager make the window of width x height full screen, while the player still
// cannot drag it to another size.
void AllowTheDesktopsFullScreen(SDL_Window* window, int width, int height);

// Takes back what AllowTheDesktopsFullScreen gave, before SDL sizes the window or makes it full
// screen: SDL sets or drops the smallest and largest sizes and keeps the rest, and the steps of the
// offer with them had the window manager give the window the largest size they allow (32767 x 32767
// under metacity, where the game's GL crashed).
void WithdrawTheFullScreenOffer(SDL_Window* window);

// Asks the window manager to take the window out of full screen, before SDL does: SDL first puts
// back the size hints of a window that cannot be resized, so the window manager would fit the
// still full-screen frame to them, a step compositing managers repaint badly (xfwm4 left a strip
// of the last full-screen frame on the desktop).
void AskToLeaveFullScreen(SDL_Window* window);

// Marks a window never mapped yet (withdrawn: no WM_STATE) full screen in its state, as a window may
// ask before its first map: the window manager takes it as it maps the window. A window it manages,
// shown or minimised, is left alone: its state is the manager's to write. SDL asks again once the window is
// shown, which changes nothing then; asked only then, openbox would give the window the focus with the full
// screen, whatever the player is typing into.
void AskForFullScreenFromTheMap(SDL_Window* window);

// Moves the full-screen window to the corner of a monitor: a window manager puts a full-screen
// window on the monitor it is moved to (openbox).
void MoveTheFullScreenTo(SDL_Window* window, int x, int y);

} // namespace platform

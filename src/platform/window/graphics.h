// Graphics modes and the frame: one SDL window and one GL 3.3 context live for the whole run.
// A mode's size, or the virtual resolution, is the logical frame's; Flip presents it letterboxed
// into the window, which full screen asks the desktop to give the whole output (a borderless
// window the desktop's size where nobody would answer), and mouse events are mapped back into it.
// Where the frame is drawn on the way (straight into the window, at its scale, or off screen) is
// the window side's choice at each flip.
// SLEETWHISTLE_FRAMES=DIR:N1,N2 writes the logical frame after flip Ni to DIR/frame-Ni.png; the
// value is checked with the other seams at start (seams.h).
#pragma once

#include "platform/render/TPixmap.h"
#include "platform/render/logical_frame.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct TGraphicsDriver {
    std::string name;
};
struct TGraphics {
    int width = 0, height = 0, depth = 0, hertz = 0, flags = 0;
};
using GraphicsRef = std::shared_ptr<TGraphics>;

enum : int { GFX_BACKBUFFER = 2 };

// The OpenGL 2D driver; null when the system offers no OpenGL.
TGraphicsDriver* OpenGL2DDriver();
// Why the driver could not be had, as last tried: what was tried and the system's reason ("an
// OpenGL 3.3 context: ..."); empty when nothing failed.
std::string OpenGLProblem();
void SetGraphicsDriver(TGraphicsDriver* driver, int defaultFlags = GFX_BACKBUFFER);

int CountGraphicsModes();
// True when the video system found no display: it fell back to drawing nowhere (an off-screen or
// dummy driver) without the user asking for one through SDL_VIDEODRIVER, or the desktop driver
// asked for (x11, wayland) could not start.
bool VideoWithoutDisplay();
bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz);
// Whether a full-screen mode of that size exists (hertz 0: any rate).
bool GraphicsModeExists(int width, int height, int depth = 0, int hertz = 0);

// Closes the open mode, then opens a window (depth 0) or full screen (depth > 0); null on failure.
// Every opening switches polled input on; images loaded before stay valid.
GraphicsRef Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
void EndGraphics();
// At the run's end: the GL context, the window and SDL's video closed, the window gone from the
// desktop at once. Left to the system's end of the process, they wait on the drivers' threads: the
// last thread to go frees all of the process's memory, and where that is a driver's thread of the
// lowest priority (Mesa's shader cache), it takes seconds on a busy machine, the window still up.
void CloseVideo();
// The open mode, or null.
GraphicsRef CurrentGraphics();
// Lets the system deliver its pending window events.
void PollSystem();
// The full-screen state the desktop gave the open mode's window by itself, once, and none while
// it did not: its own key (i3's and sway's Mod+f), its window menu or a pager's request, on X11
// the window manager's _NET_WM_STATE, on Wayland the compositor's configure. Its answers to the
// modes the game opens are not changes of its own.
std::optional<bool> DesktopFullScreenChange();
// Why the game cannot follow the desktop in full (the screen lockers not watched), once for each
// time it was found; "" when nothing new happened. The game logs it.
std::string TakeDesktopNotice();
// Presents the logical frame. sync 1: wait for the vertical blank; 0: at once; -1: paced at the
// mode's refresh rate (windows opened with a rate).
void Flip(int sync = -1);
// Number of flips since start.
long FlipCount();
// Out of play with nothing of the window in sight: minimised, hidden (on another workspace) or
// under a locker's cover; on Wayland held at all, once the frame that shows it held is up, since
// the compositor keeps that frame on show. A frame drawn then is seen by nobody or changes nothing.
bool OutOfSight();
// Held with the window on show where the desktop keeps its last frame up (Wayland): a frame that
// shows the game held is shown once, and then nothing more is drawn.
bool HeldOnShow();
// The frame just flipped showed the game held (its pause drawn): nothing more is drawn while it
// stays held where the desktop keeps that frame on show. Told by whoever drew the pause, since a
// frame flipped before the game heard it was held shows it in play.
void HeldFrameShown();
// The wait of a game held out of play: sleeps until the desktop has something to say, or for a
// moment (the watch looks again within it); on the fake clock, 10 ms of it. A window that lost its
// pixels in sight meanwhile (another window moved off it) shows the last frame again.
void WaitWhileAway();

// Drawing coordinates 0..width and 0..height fill the whole mode.
void SetVirtualResolution(float width, float height);

// Native glue. Coordinates are bottom-up desktop pixels (y runs up from the desktop's lower edge).
void DesktopSize(int& width, int& height);
int DesktopRate();
// The game's window, or 0 in full screen / without a mode.
long ActiveWindow();
// Lower-left corner of the window's drawing area; (0, 0) for window 0.
void WindowOrigin(long window, int& x, int& y);
// The pointer position.
void CursorPos(int& x, int& y);

void ShowMouse();
void HideMouse();
// Whether the system pointer is shown over the window.
bool MouseShown();
// Moves the system pointer to pixel (x, y) of the mode.
void MoveMouse(int x, int y);
// Whether the game's own pointer is left undrawn: where the game cannot move the system pointer
// (Wayland), while the system pointer is outside the window, so that the player never sees two.
bool GamePointerHidden();

} // namespace platform

// What the files of the graphics side share: the one window, its GL context and renderer, the open
// mode, and what starts them and places the frame in the window. Internal to the window module.
#pragma once

#include "platform/render/GLRenderer.h"
#include "platform/window/desktop_follow.h"
#include "platform/window/flip_pacing.h"
#include "platform/window/frame_seams.h"
#include "platform/window/graphics.h"
#include "platform/window/lock_watch.h"
#include "platform/window/window_place.h"
#include "platform/window/window_present.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The graphics side's state for the run; named apart from Xlib's Display, which these files see too.
struct TGraphicsState {
    bool sdlStarted = false;
    bool sdlFailed = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<TGLRenderer> renderer;
    TWindowPresenter presenter;
    GraphicsRef mode;
    bool fullScreen = false;
    bool everShown = false;
    // The desktop places the window and takes full-screen requests: what it does with the window's
    // full-screen state by itself is watched.
    bool desktopPlaces = false;
    // The X server is XWayland: a warp of the pointer is emulated there by locking it.
    bool xwayland = false;
    // A lock can be seen only through the focus: Wayland, natively or through XWayland.
    bool lockSeenOnlyByFocus = false;
    TDesktopFollow follow;
    // The follower's last answers: in front of the player, locked, and the desktop's own
    // full-screen state the game has not taken yet.
    bool inFront = false;
    bool locked = false;
    // Out of play with nothing of the window in sight (minimised, hidden, under a locker's cover),
    // or held on Wayland, where the compositor keeps the window's last frame up as it was.
    bool outOfSight = false;
    // Held on Wayland with the window on show, and whether a frame has shown the game held since:
    // until one has, one is owed, so that the window shows the game held (its picture, "Paused")
    // and not what was before, or nothing at all.
    bool heldOnShow = false;
    bool heldFrameShown = false;
    // A finger was put on the window since the desktop was last looked at.
    bool touched = false;
    // The window lost what it showed (an expose, a restore) since the last frame was shown.
    bool pixelsLost = false;
    std::optional<bool> desktopsMode;
    bool desktopStateUnsure = true; // a window event came: the desktop's state is read at once
    WatchTime desktopStateRead{};
    TDesktopMoment desktop; // as last read
    TLockWatch lockWatch;
    // What the lock rule is fed from one look to the next: the grab, the cover last read and when.
    TLockFeed lockFeed;
    std::vector<std::string> notices; // for TakeDesktopNotice
    // The window's size as the X server had it when last read, and SDL's size then (see
    // WindowPixelSize); read again at once after a window event.
    bool serverSizeUnsure = true;
    int serverW = 0, serverH = 0, sdlW = 0, sdlH = 0;
    long flips = 0;
    int lastFlipSync = -1; // as asked, for tests of the callers that choose it
    int lastMouseX = 0, lastMouseY = 0;
    int lastSync = -2;
    FlipTime lastFlip = std::chrono::steady_clock::now();
    // Test seams.
    int fakeDesktopW = 0, fakeDesktopH = 0;
    // The test seam: off screen, or into the window (at its scale where it is not the frame's
    // size); none, as the picture's size chooses.
    std::optional<FrameTarget> frameTargetForced;
    TFrameSeams frameSeams;
};

TGraphicsState& GraphicsState();

// Starts SDL's video and events once; false when they cannot start.
bool StartVideo();
// The one window and GL context of the run, made hidden on first need.
bool StartContext();
// A hidden window of the app's title, ready for GL.
SDL_Window* MakeWindow(int width, int height);
// The desktop's size and refresh rate (1024 x 768 at 60 Hz when the system cannot tell).
void RealDesktop(int& w, int& h, int& rate);
// The window's drawable size in pixels: on X11 the server's (see desktop_glue.cpp).
void WindowPixelSize(int& w, int& h);
// Tells the follower of the mode just opened; whether the window is to be shown, and raised.
TDesktopOrders FollowTheNewMode(TGraphicsState& d, int width, int height);
// Reads what is known of the window now and does what the desktop's follower says (see
// FollowTheDesktop).
void FollowTheDesktopNow(TGraphicsState& d);
// Where the renderer's logical frame lands in a drawable of drawW x drawH.
void Letterbox(int drawW, int drawH, int& x, int& y, int& w, int& h);
// Chooses where the open mode's frames are drawn and where they land in the window, from the
// drawable's size now (see ChosenTarget in graphics.cpp).
void PlaceFrame();

} // namespace platform

// Following the desktop: what is known of the window is read from SDL, the X server and the window
// manager into a moment, the follower (desktop_follow.h) says what to do, and that is done here:
// the window placed and sized, full screen asked again or offered, the pause told, the desktop's
// full-screen state handed to the game.
#include "platform/window/graphics.h"

#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/window/desktop_states.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/graphics_state.h"
#include "platform/window/input.h"
#include "platform/window/manager_full_screen.h"
#include "platform/window/screen_area.h"
#include "platform/window/sdl_desktop.h"
#include "platform/window/wayland_seat.h"
#include "platform/window/x_window.h"

#include <SDL.h>

#include <chrono>
#include <utility>

namespace platform {

void WindowTouched() {
    GraphicsState().touched = true;
    GraphicsState().desktopStateUnsure = true;
}

void DesktopStateMayHaveChanged() {
    GraphicsState().desktopStateUnsure = true;
    GraphicsState().serverSizeUnsure = true;
}

namespace {
namespace desktop_follow_glue_cpp {

// How often the state is read besides after a window event: the lock feed's cadence.
constexpr std::chrono::milliseconds LOOKS_EVERY = DESKTOP_LOOKS_EVERY;

// On X11: whether another program's grab holds the keyboard taken from the window, and while one
// does, whether other programs' windows cover it (a locker's), how long the player has touched
// nothing, and whether X's screen saver is on: what the watch read, made the rule's by the feed
// (lock_feed.h), which asks the watch for the cover when it is due. The watch starts at the first
// read, and the feed with it.
void ReadTheLockersSigns(TGraphicsState& d, TDesktopMoment& m) {
    std::string display;
    unsigned long xWindow = 0;
    if (!X11WindowName(d.window, display, xWindow)) return;
    if (const std::optional<TGrab> begun = d.lockWatch.Watch(display, xWindow))
        d.lockFeed = TLockFeed(*begun, m.now);
    for (std::string notice; !(notice = d.lockWatch.TakeNotice()).empty();)
        d.notices.push_back(notice);
    m.lockSigns = d.lockFeed.Look(d.lockWatch.Read(m.now), [&d] { return d.lockWatch.Covered(); });
}

// Natively on Wayland, what the seat has, and whether the pointer or a finger reached the window:
// where there is no keyboard, no focus comes to wait for.
void ReadTheSeat(TGraphicsState& d, TDesktopMoment& m) {
    m.reached = SDL_GetMouseFocus() == d.window || std::exchange(d.touched, false);
    if (const std::optional<TSeatDevices> seat = WaylandSeatDevices(d.window)) {
        m.seatHasKeyboard = seat->keyboard;
        m.seatCanReach = seat->pointer || seat->touch;
    }
}

// What is known of the window now, from SDL, the X server and the window manager.
TDesktopMoment ReadMoment(TGraphicsState& d, WatchTime now) {
    TDesktopMoment m;
    m.now = now;
    const bool x11 = VideoDriverIs("x11");
    m.sdlFullScreen = x11 && (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_GetWindowSize(d.window, &m.sdlW, &m.sdlH);
    d.serverSizeUnsure = true;
    // On Wayland the compositor's size of a window out of full screen is its surface's: SDL 2 keeps
    // the size it asked for where a tiling compositor gave another, and holds the pointer within it.
    // The window asks for no high-density drawable: its pixels are the surface's points.
    if (x11)
        WindowPixelSize(m.serverW, m.serverH);
    else if (!(SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN))
        SDL_GL_GetDrawableSize(d.window, &m.serverW, &m.serverH);
    m.desktopHides = DesktopHidesWindow(d.window);
    m.desktopFullScreen = DesktopShowsFullScreen(d.window);
    m.focused = SDL_GetKeyboardFocus() == d.window;
    m.lockSeenOnlyByFocus = d.lockSeenOnlyByFocus;
    ReadTheSeat(d, m);
    ReadTheLockersSigns(d, m);
    TWindowBorders frame;
    if (SDL_GetWindowBordersSize(d.window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0)
        m.frame = frame;
    TScreenNow screen;
    if (ScreenAreaNow(d.window, screen)) {
        m.area = screen.usable;
        m.screen = screen.whole;
        TWindowRect window{0, 0, m.serverW, m.serverH};
        SDL_GetWindowPosition(d.window, &window.x, &window.y);
        m.window = window;
        m.monitors = screen.monitors;
    }
    m.displays = screen.displays;
    m.display = screen.display;
    const TFullScreenWord word = DesktopsFullScreenWord(d.window);
    m.fullScreenWithheld = word.withheld;
    m.sizeFixed = word.sizeFixed;
    m.windowManager = word.manager;
    return m;
}

// SDL fixes the size hints at the new size and keeps the steps of a full-screen offer, from which
// no step reaches a size other than the offer's: the window manager would take the largest,
// 32767 x 32767 (metacity). The offer is made again for the new size once the manager withholds.
void ResizeTheWindow(TGraphicsState& d, int width, int height) {
    WithdrawTheFullScreenOffer(d.window);
    SDL_SetWindowSize(d.window, width, height);
}

// The size the desktop keeps giving the window becomes SDL's. On Wayland the window can then be
// resized: SDL 2 holds a window that cannot be at the size it last set, so a tile the compositor
// narrows later (another window opened beside it) would cut the picture off; the game's next
// window mode makes it fixed again (EnterWindow).
void TakeTheDesktopsSize(TGraphicsState& d, int width, int height) {
    if (OnWayland()) SDL_SetWindowResizable(d.window, SDL_TRUE);
    ResizeTheWindow(d, width, height);
}

// Where the screen's area is unknown (Wayland), the window has the mode's size, centred as SDL
// centres it.
void PlaceTheWindow(TGraphicsState& d, const TDesktopOrders::TPlace& place) {
    if (!place.where) {
        ResizeTheWindow(d, place.width, place.height);
        SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    const TWindowRect& where = *place.where;
    ResizeTheWindow(d, where.w, where.h);
    SDL_SetWindowPosition(d.window, where.x, where.y);
}

// The window's size stays the one it has; the window manager may now make it full screen.
void OfferFullScreen(TGraphicsState& d) {
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    AllowTheDesktopsFullScreen(d.window, w, h);
    TraceMilestone("window manager's full screen offered");
}

void Carry(TGraphicsState& d, const TDesktopOrders& orders) {
    if (!orders.why.empty()) TraceMilestone(orders.why);
    if (orders.sdlSize) TakeTheDesktopsSize(d, orders.sdlSize->first, orders.sdlSize->second);
    if (orders.place) PlaceTheWindow(d, *orders.place);
    if (orders.offerFullScreen) OfferFullScreen(d);
    if (orders.fullScreenOnto)
        MoveTheFullScreenTo(d.window, orders.fullScreenOnto->x, orders.fullScreenOnto->y);
    // The follower reads SDL's flags on X11 only: on Wayland they still say full screen, and SDL
    // is not asked again for what it has.
    const bool askAgain = orders.fullScreenAgain && !(SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN);
    if (askAgain) {
        TraceMilestone("full screen asked again at the restore");
        SwitchFullScreen(d.window, true, d.xwayland);
    }
    // What was done is read back at the next look.
    if (orders.place || orders.sdlSize || orders.offerFullScreen || orders.fullScreenOnto || askAgain)
        d.desktopStateUnsure = true;
}

void Follow(TGraphicsState& d, bool read) {
    const WatchTime now = std::chrono::steady_clock::now();
    if (read) {
        d.desktopStateUnsure = false;
        d.desktopStateRead = now;
        d.desktop = ReadMoment(d, now);
    }
    d.desktop.now = now;
    const TDesktopOrders orders = d.follow.Follow(d.desktop);
    Carry(d, orders);
    // The pause follows the one answer both ways, told at each change and kept by the event queue
    // as a state (OutOfPlay); scripted input brings its own. A lock takes out of play a game that
    // was not in front yet (one started under the lock, before its focus).
    const bool falls = (d.inFront && !orders.inFront) || (orders.locked && !d.locked);
    if (!OsInputIgnored() && (falls || (!d.inFront && orders.inFront)))
        PostEvent(TEvent{orders.inFront ? EVENT_APP_RESUME : EVENT_APP_SUSPEND, 0, 0, 0});
    d.inFront = orders.inFront;
    d.locked = orders.locked;
    // Back in sight, the first frame is drawn whole: what the window showed before is gone. On
    // Wayland, natively or through XWayland, the compositor keeps the last frame up while the game
    // is held: one more frame shows it held, and then nothing is drawn, as for a minimised window.
    const bool onShow = !d.desktop.desktopHides && !orders.inFront && d.lockSeenOnlyByFocus;
    const bool outOfSight = !orders.inFront && (d.desktop.desktopHides || orders.locked || onShow);
    if (d.outOfSight && !outOfSight) WindowPixelsLost();
    if (!outOfSight) d.heldFrameShown = false;
    d.heldOnShow = outOfSight && onShow;
    d.outOfSight = outOfSight;
    KeepDesktopsMode(d.desktopsMode, orders.desktopsMode);
}

} // namespace desktop_follow_glue_cpp
} // namespace

void FollowTheDesktop() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode || !d.window) return;
    // On X11 each read of the window manager's state waits for the server's answer: read at once
    // after a window event, and a few times a second for a window manager that changes the state
    // and nothing else (a window it may not resize), and for a screen changed under the window.
    // Minimised and out of play, only the window's own events (its restore) change what the game
    // does: the reads wait for them, and the lock watch's connection is only emptied meanwhile.
    const auto now = std::chrono::steady_clock::now();
    const bool due = now - d.desktopStateRead >= desktop_follow_glue_cpp::LOOKS_EVERY;
    const bool minimised = !OnWayland() && d.outOfSight && d.desktop.desktopHides && !d.locked;
    if (minimised && due && !d.desktopStateUnsure) {
        d.lockWatch.Drain();
        d.desktopStateRead = now;
    }
    const bool read = OnWayland() || d.desktopStateUnsure || (due && !minimised);
    desktop_follow_glue_cpp::Follow(d, read);
}

void FollowTheDesktopNow(TGraphicsState& d) {
    desktop_follow_glue_cpp::Follow(d, true);
}

TDesktopOrders FollowTheNewMode(TGraphicsState& d, int width, int height) {
    TDesktopMoment m;
    m.now = std::chrono::steady_clock::now();
    m.desktopHides = DesktopHidesWindow(d.window);
    d.desktopPlaces = DesktopTakesFullScreenRequests(d.window);
    d.xwayland = OnXWayland(d.window);
    d.lockSeenOnlyByFocus = OnWayland() || d.xwayland;
    d.desktopsMode.reset();
    d.lockWatch.TryAgain(); // a server whose client slots were all taken may have one free now
    if (const std::optional<int> seconds = Seams().idleLockSeconds)
        d.follow.SetIdleLockLine(std::chrono::seconds(*seconds));
    return d.follow.Opened(d.fullScreen, width, height, d.desktopPlaces, m);
}

std::string TakeDesktopNotice() {
    std::vector<std::string>& notices = GraphicsState().notices;
    if (notices.empty()) return "";
    std::string notice = notices.front();
    notices.erase(notices.begin());
    return notice;
}

std::optional<bool> DesktopFullScreenChange() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode) return std::nullopt;
    const std::optional<bool> change = d.desktopsMode;
    d.desktopsMode.reset();
    if (change)
        TraceMilestone(std::string("desktop made the window ") + (*change ? "full screen" : "a window"));
    return change;
}

} // namespace platform

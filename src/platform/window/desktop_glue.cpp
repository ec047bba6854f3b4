// The desktop and the pointer: the desktop's size and rate, the window's place in bottom-up desktop
// coordinates, the system and game pointers, and what the input side needs of the window.
#include "platform/window/graphics.h"

#include "platform/render/logical_frame.h"
#include "platform/system/system.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/graphics_state.h"
#include "platform/window/input.h"
#include "platform/window/window_manager.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

namespace platform {

void RealDesktop(int& w, int& h, int& rate) {
    w = 1024;
    h = 768;
    rate = 60;
    if (!StartVideo()) return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
        if (mode.refresh_rate > 0) rate = mode.refresh_rate;
    }
}

// ---- native glue: bottom-up desktop coordinates -------------------------------------------

void DesktopSize(int& width, int& height) {
    TGraphicsState& d = GraphicsState();
    if (d.fakeDesktopW > 0) {
        width = d.fakeDesktopW;
        height = d.fakeDesktopH;
        return;
    }
    int rate;
    RealDesktop(width, height, rate);
}

int DesktopRate() {
    if (GraphicsState().fakeDesktopW > 0) return 60;
    int w, h, rate;
    RealDesktop(w, h, rate);
    return rate;
}

long ActiveWindow() {
    TGraphicsState& d = GraphicsState();
    return (d.mode && !d.fullScreen && d.window) ? long(SDL_GetWindowID(d.window)) : 0;
}

void WindowOrigin(long window, int& x, int& y) {
    TGraphicsState& d = GraphicsState();
    x = y = 0;
    if (window == 0 || !d.mode || d.fullScreen || !d.window) return;
    int wx = 0, wy = 0, dw, dh;
    SDL_GetWindowPosition(d.window, &wx, &wy);
    DesktopSize(dw, dh);
    x = wx;
    y = dh - (wy + d.mode->height);
}

void CursorPos(int& x, int& y) {
    TGraphicsState& d = GraphicsState();
    int dw, dh;
    DesktopSize(dw, dh);
    if (d.mode && !d.fullScreen && d.window) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(d.window, &wx, &wy);
        x = wx + d.lastMouseX;
        y = dh - (wy + d.lastMouseY);
    } else {
        x = d.lastMouseX;
        y = dh - d.lastMouseY;
    }
}

void ShowMouse() {
    if (StartVideo()) SDL_ShowCursor(SDL_ENABLE);
}

void HideMouse() {
    if (StartVideo()) SDL_ShowCursor(SDL_DISABLE);
}

bool MouseShown() {
    return StartVideo() && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool GamePointerHidden() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode || !d.window || SystemPointerMovable() || OsInputIgnored()) return false;
    return SDL_GetMouseFocus() != d.window;
}

void MoveMouse(int x, int y) {
    TGraphicsState& d = GraphicsState();
    d.lastMouseX = x;
    d.lastMouseY = y;
    if (!d.mode || !d.window) return;
    int dw = 0, dh = 0;
    WindowPixelSize(dw, dh);
    int lx, ly, lw, lh;
    Letterbox(dw, dh, lx, ly, lw, lh);
    // The centre of the mode pixel, so that reading the pointer back gives the same pixel.
    int px = lx + int((x + 0.5) * lw / d.mode->width), py = ly + int((y + 0.5) * lh / d.mode->height);
    if (SystemPointerMovable())
        SDL_WarpMouseInWindow(d.window, px, py);
    else
        PostPointerMoved(x, y); // only the game's own pointer moves, as if the system had moved it
}

// ---- internal ---------------------------------------------------------------------------------

void WindowToMode(int px, int py, int& mx, int& my) {
    TGraphicsState& d = GraphicsState();
    mx = px;
    my = py;
    if (!d.mode || !d.window) return;
    int ww = 0, wh = 0;
    WindowPixelSize(ww, wh);
    int lx, ly, lw, lh;
    Letterbox(ww, wh, lx, ly, lw, lh);
    if (lw <= 0 || lh <= 0) return;
    // The mode pixel under the window pixel's centre.
    mx = int(std::floor((px + 0.5 - lx) * d.mode->width / lw));
    my = int(std::floor((py + 0.5 - ly) * d.mode->height / lh));
}

void LogicalToMode(float lx, float ly, int& mx, int& my) {
    TGraphicsState& d = GraphicsState();
    if (!d.mode) {
        mx = int(lx);
        my = int(ly);
        return;
    }
    mx = int(std::floor(lx * d.mode->width / float(LogicalWidth())));
    my = int(std::floor(ly * d.mode->height / float(LogicalHeight())));
}

void NoteMousePosition(int mx, int my) {
    GraphicsState().lastMouseX = mx;
    GraphicsState().lastMouseY = my;
}

// SDL 2 on X11 keeps the size it last asked for where a window manager refused it (i3 keeps a
// window it tiles at the tile's size, also one that a manager started after the game took over),
// and hears of no change while the server's size stays what it last told: the picture and the
// pointer would go by a size the window does not have. So the size is the server's, read again
// whenever SDL's moved, after a window event and with the desktop's state.
void WindowPixelSize(int& w, int& h) {
    TGraphicsState& d = GraphicsState();
    w = h = 0;
    if (!d.window) return;
    SDL_GL_GetDrawableSize(d.window, &w, &h);
    if (!VideoDriverIs("x11")) return;
    if (d.serverSizeUnsure || w != d.sdlW || h != d.sdlH) {
        d.sdlW = w;
        d.sdlH = h;
        d.serverSizeUnsure = false;
        if (!WindowSizeOnServer(d.window, d.serverW, d.serverH)) d.serverW = d.serverH = 0;
    }
    if (d.serverW > 0 && d.serverH > 0) {
        w = d.serverW;
        h = d.serverH;
    }
}

void WindowPixelsLost() {
    TGraphicsState& d = GraphicsState();
    d.serverSizeUnsure = true;
    if (d.renderer) d.renderer->ForgetShownFrames();
    d.presenter.SizeMayHaveChanged();
}

void DesktopStateMayHaveChanged() {
    GraphicsState().desktopStateUnsure = true;
    GraphicsState().serverSizeUnsure = true;
}

namespace {
namespace desktop_glue_cpp {

// On X11, whether another program's grab holds the keyboard taken from the window (a locker's).
bool KeyboardGrabbedAway(TGraphicsState& d) {
    std::string display;
    unsigned long xWindow = 0;
    if (!X11WindowName(d.window, display, xWindow)) return false;
    d.grabWatch.Watch(display, xWindow);
    return d.grabWatch.GrabbedAway();
}

// What is known of the window now, from SDL, the X server and the window manager.
TDesktopMoment ReadMoment(TGraphicsState& d, WatchTime now) {
    TDesktopMoment m;
    m.now = now;
    const bool x11 = VideoDriverIs("x11");
    m.sdlFullScreen = x11 && (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_GetWindowSize(d.window, &m.sdlW, &m.sdlH);
    d.serverSizeUnsure = true;
    if (x11) WindowPixelSize(m.serverW, m.serverH);
    m.desktopHides = DesktopHidesWindow(d.window);
    m.desktopFullScreen = DesktopShowsFullScreen(d.window);
    // With nobody to give the focus (a bare X server) the shown window is the one in front.
    m.focused = !d.desktopPlaces || SDL_GetKeyboardFocus() == d.window;
    m.keyboardGrabbedAway = KeyboardGrabbedAway(d);
    TWindowBorders frame;
    if (SDL_GetWindowBordersSize(d.window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0)
        m.frame = frame;
    TWindowRect area, screen;
    if (ScreenAreaNow(d.window, area, screen)) {
        m.area = area;
        m.screen = screen;
        TWindowRect window{0, 0, m.serverW, m.serverH};
        SDL_GetWindowPosition(d.window, &window.x, &window.y);
        m.window = window;
    }
    m.displays = SDL_GetNumVideoDisplays();
    m.display = SDL_GetWindowDisplayIndex(d.window);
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
    if (orders.sdlSize) ResizeTheWindow(d, orders.sdlSize->first, orders.sdlSize->second);
    if (orders.place) PlaceTheWindow(d, *orders.place);
    if (orders.offerFullScreen) OfferFullScreen(d);
    // The follower reads SDL's flags on X11 only: on Wayland they still say full screen, and SDL
    // is not asked again for what it has.
    const bool askAgain = orders.fullScreenAgain && !(SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN);
    if (askAgain) {
        TraceMilestone("full screen asked again at the restore");
        SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // What was done is read back at the next look.
    if (orders.place || orders.sdlSize || orders.offerFullScreen || askAgain) d.desktopStateUnsure = true;
}

// SDL's own inhibit (the X saver, the session bus's where there is one), held only while the game
// is in front of the player: a minimised or unfocused game lets the desktop's saver and locker run.
void HoldTheScreenSaver(SDL_Window* window, bool hold) {
    if (hold == !SDL_IsScreenSaverEnabled()) return;
    if (hold) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
        LetTheXScreenSaverRun(window);
    }
    TraceMilestone(hold ? "screen saver held off" : "screen saver let run");
}

void Follow(TGraphicsState& d, bool read) {
    const WatchTime now = std::chrono::steady_clock::now();
    if (read) {
        d.desktopStateUnsure = false;
        d.desktopStateRead = now;
        d.desktop = ReadMoment(d, now);
    }
    d.desktop.now = now;
    const bool wasInFront = d.follow.InFrontOfPlayer();
    Carry(d, d.follow.Follow(d.desktop));
    const bool inFront = d.follow.InFrontOfPlayer();
    HoldTheScreenSaver(d.window, inFront);
    // A locker's grab, or a minimise that left the focus, comes with no focus lost from SDL.
    if (wasInFront && !inFront && !OsInputIgnored()) PostEvent(TEvent{EVENT_APP_SUSPEND, 0, 0, 0});
}

} // namespace desktop_glue_cpp
} // namespace

void FollowTheDesktop() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode || !d.window) return;
    // On X11 each read of the window manager's state waits for the server's answer: read at once
    // after a window event, and a few times a second for a window manager that changes the state
    // and nothing else (a window it may not resize), and for a screen changed under the window.
    const bool read = OnWayland() || d.desktopStateUnsure ||
                      std::chrono::steady_clock::now() - d.desktopStateRead >= std::chrono::milliseconds(250);
    desktop_glue_cpp::Follow(d, read);
}

void FollowTheDesktopNow(TGraphicsState& d) {
    desktop_glue_cpp::Follow(d, true);
}

bool WindowInFrontOfPlayer() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode || !d.window || OsInputIgnored()) return false;
    return d.follow.InFrontOfPlayer();
}

std::optional<bool> DesktopFullScreenChange() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode) return std::nullopt;
    const std::optional<bool> change = d.follow.TakeDesktopsMode();
    if (change)
        TraceMilestone(std::string("desktop made the window ") + (*change ? "full screen" : "a window"));
    return change;
}

bool VideoStarted() {
    return GraphicsState().sdlStarted;
}

SDL_Window* GameWindow() {
    return GraphicsState().window;
}

} // namespace platform

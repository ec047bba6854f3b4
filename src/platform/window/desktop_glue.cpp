// The desktop and the pointer: the desktop's size and rate, the window's place in bottom-up desktop
// coordinates, the system and game pointers, and what the input side needs of the window. What the
// game does as the desktop changes around the window is desktop_follow_glue.cpp's.
#include "platform/window/graphics.h"

#include "platform/render/logical_frame.h"
#include "platform/system/system.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/graphics_state.h"
#include "platform/window/input.h"
#include "platform/window/pointer_map.h"
#include "platform/window/sdl_desktop.h"
#include "platform/window/x_window.h"

#include <SDL.h>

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

namespace {
namespace desktop_glue_cpp {

// Whether the game moves the system pointer. Not on Wayland (sdl_desktop.h), nor through XWayland,
// which imitates a warp by locking the pointer while the game hides the cursor: under sway a tablet,
// a touch screen or a remote desktop's pointer then moves the game's pointer by the distance from
// where the lock holds it rather than to where it points, and the pointer cannot leave the window.
bool MovesTheSystemPointer(const TGraphicsState& d) {
    return SystemPointerMovable() && !d.xwayland;
}

// The window's pixels as they are now, the frame drawn in them and the open mode.
TPointerMap PointerMapNow(const TGraphicsState& d) {
    TPointerMap map;
    WindowPixelSize(map.drawW, map.drawH);
    map.frameW = d.renderer ? d.renderer->TargetWidth() : map.drawW;
    map.frameH = d.renderer ? d.renderer->TargetHeight() : map.drawH;
    map.modeW = d.mode->width;
    map.modeH = d.mode->height;
    return map;
}

} // namespace desktop_glue_cpp
} // namespace

bool GamePointerHidden() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode || !d.window || desktop_glue_cpp::MovesTheSystemPointer(d) || OsInputIgnored()) return false;
    return SDL_GetMouseFocus() != d.window;
}

void MoveMouse(int x, int y) {
    TGraphicsState& d = GraphicsState();
    d.lastMouseX = x;
    d.lastMouseY = y;
    if (!d.mode || !d.window) return;
    int px, py;
    ModeToWindowPixel(desktop_glue_cpp::PointerMapNow(d), x, y, px, py);
    if (desktop_glue_cpp::MovesTheSystemPointer(d))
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
    WindowPixelToMode(desktop_glue_cpp::PointerMapNow(d), px, py, mx, my);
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
    d.pixelsLost = true;
    if (d.renderer) d.renderer->ForgetShownFrames();
    d.presenter.SizeMayHaveChanged();
}

bool VideoStarted() {
    return GraphicsState().sdlStarted;
}

SDL_Window* GameWindow() {
    return GraphicsState().window;
}

} // namespace platform

// The window, the GL context and graphics modes, Flip, and the native window queries. What the
// frame seams keep of each flip is in frame_seams.h.
#include "platform/window/graphics.h"

#include "platform/render/GLRenderer.h"
#include "platform/render/draw.h"
#include "platform/render/logical_frame.h"
#include "platform/render/window_present.h"
#include "platform/system/system.h"
#include "platform/system/text.h"
#include "platform/window/flip_pacing.h"
#include "platform/window/frame_seams.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/input.h"
#include "platform/window/testing.h"
#include "platform/window/window_manager.h"
#include "platform/window/x_error_trap.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

namespace platform {
namespace {

struct Display {
    bool sdlStarted = false;
    bool sdlFailed = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<TGLRenderer> renderer;
    TWindowPresenter presenter;
    GraphicsRef mode;
    bool fullScreen = false;
    bool everShown = false;
    float virtualW = 0, virtualH = 0;
    long flips = 0;
    int lastFlipSync = -1; // as asked, for tests of the callers that choose it
    int lastMouseX = 0, lastMouseY = 0;
    int lastSync = -2;
    FlipTime lastFlip = std::chrono::steady_clock::now();
    // Test seams.
    int fakeDesktopW = 0, fakeDesktopH = 0;
    int frameTargetForced = -1; // the test seam: -1 as chosen, 0 straight into the window, 1 off screen
    TFrameSeams frameSeams;
};

Display& DisplayState() {
    static Display d;
    return d;
}

TGraphicsDriver glDriver{"OpenGL"};
TGraphicsDriver* currentDriver = nullptr;

bool StartVideo() {
    Display& d = DisplayState();
    if (d.sdlStarted) return true;
    if (d.sdlFailed) return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Never imitate a pointer move on Wayland by locking the pointer: showing the cursor after such
    // a lock crashes inside libwayland-client. MoveMouse does not ask there in the first place.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    // Decorations through libdecor from the start, which asks the compositor to draw them and
    // draws them itself where it answers "client-side". Left to SDL, a compositor's "client-side"
    // makes SDL 2.26 drop the window's toplevel (ShowGameWindow brings it back) and SDL 2.30 on
    // wait inside SDL_ShowWindow for good. A player's own setting of the hint stands.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "Cannot start the video system: " << SDL_GetError() << std::endl;
        d.sdlFailed = true;
        return false;
    }
    d.sdlStarted = true;
    return true;
}

// Draws only the frames something reads (see TGLRenderer::SetDrawOnRead): only on the fake clock,
// where the run's course never depends on how long a frame takes.
bool DrawOnReadRequested() {
    const char* env = std::getenv("SLEETWHISTLE_DRAW_ON_READ");
    return env && *env && std::string(env) != "0" && FakeClockActive();
}

SDL_Window* MakeWindow(int width, int height) {
    return SDL_CreateWindow(Latin1ToUtf8(AppTitle()).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

// The X error met, if any, to follow a message.
std::string WithXError(TXErrorTrap& trap) {
    const std::string error = trap.FirstError();
    return error.empty() ? "" : " (X error: " + error + ")";
}

// The one window and GL context of the run, made hidden on first need.
bool StartContext() {
    Display& d = DisplayState();
    if (d.context) return true;
    if (!StartVideo()) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // An X error on the way (indirect GLX refused, a driver that fails to load) ends the run with
    // the game's own message instead of inside Xlib.
    TXErrorTrap xErrors;
    d.window = MakeWindow(800, 600);
    if (!d.window) {
        std::cerr << "Cannot create a window: " << SDL_GetError() << WithXError(xErrors) << std::endl;
        return false;
    }
    xErrors.Watch(d.window);
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        std::cerr << "Cannot create an OpenGL 3.3 context: " << SDL_GetError() << WithXError(xErrors)
                  << std::endl;
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        return false;
    }
    const std::string xError = xErrors.FirstError();
    if (!xError.empty()) std::cerr << "X error while making the window: " << xError << std::endl;
    SetGLContextAlive(true);
    d.renderer = std::make_unique<TGLRenderer>();
    d.renderer->SetDrawOnRead(DrawOnReadRequested());
    d.presenter.Attach(d.window);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(d.window, &dw, &dh);
    d.renderer->SetWindowFramebuffer(d.presenter.WindowFramebuffer(dw, dh));
    TraceMilestone(std::string("presenting ") + d.presenter.WayName());
    return true;
}

// Whether frames are drawn off screen and scaled once into the window: always with
// SLEETWHISTLE_OFFSCREEN_FRAME=1 (or the test seam), never with =0, and otherwise wherever the
// picture in the window has more pixels than the frame. Measured on the software renderer with
// the board at rest, drawing at the frame's size and scaling the changed parts costs 25 % less
// than drawing at the window's scale full screen on 1024x768, half at 1920x1080 and a quarter at
// 3840x2160.
bool OffscreenFrame(int frameW, int frameH, int pictureW, int pictureH) {
    static const int asked = [] {
        const char* env = std::getenv("SLEETWHISTLE_OFFSCREEN_FRAME");
        if (!env || !*env) return -1;
        return std::string(env) == "0" ? 0 : 1;
    }();
    const int forced = DisplayState().frameTargetForced >= 0 ? DisplayState().frameTargetForced : asked;
    if (forced >= 0) return forced == 1;
    return long(pictureW) * pictureH > long(frameW) * frameH;
}

// Where a logical frame of lw x lh lands in a drawable of drawW x drawH: scaled to fit, centred,
// aspect kept. A window of the frame's proportions is the frame; one the desktop gave another
// shape (a tiling layout, a shell that maximises every window) gets black bands as full screen.
void Letterbox(int lw, int lh, int drawW, int drawH, int& x, int& y, int& w, int& h) {
    if (lw <= 0 || lh <= 0) {
        x = y = 0;
        w = drawW;
        h = drawH;
        return;
    }
    double scale = std::min(double(drawW) / lw, double(drawH) / lh);
    w = int(std::lround(lw * scale));
    h = int(std::lround(lh * scale));
    x = (drawW - w) / 2;
    y = (drawH - h) / 2;
}

// Where the renderer's logical frame lands.
void Letterbox(int drawW, int drawH, int& x, int& y, int& w, int& h) {
    Display& d = DisplayState();
    Letterbox(d.renderer ? d.renderer->TargetWidth() : drawW, d.renderer ? d.renderer->TargetHeight() : drawH,
              drawW, drawH, x, y, w, h);
}

// Frames are drawn straight into the window's back buffer, at the window's scale where it
// differs from the logical frame's size, or off screen at their own size and then scaled into
// the window (see OffscreenFrame).
void ChooseFrameTarget() {
    Display& d = DisplayState();
    if (!d.mode || !d.renderer) return;
    int lw = d.virtualW > 0 ? int(std::lround(d.virtualW)) : d.mode->width;
    int lh = d.virtualH > 0 ? int(std::lround(d.virtualH)) : d.mode->height;
    TGLRenderer::Placement place;
    SDL_GL_GetDrawableSize(d.window, &place.drawableW, &place.drawableH);
    Letterbox(lw, lh, place.drawableW, place.drawableH, place.x, place.y, place.w, place.h);
    d.renderer->SetTarget(lw, lh, OffscreenFrame(lw, lh, place.w, place.h), place);
}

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

// Mesa's software renderer keeps the back buffer it took when the context was first made current
// on a window until that window's first swap, whatever size the window has been given since: the
// first frame after a resize goes out at the old size. A compositor that has asked a window never
// shown for full screen takes that frame as the window's answer (KWin then keeps it at 800x600 in
// the output's corner). So such a window is made anew at the output's size before its first full
// screen; the context, and every texture with it, moves over.
void RemakeUnshownWindow(Display& d, int width, int height) {
    SDL_Window* fresh = MakeWindow(width, height);
    if (!fresh) return;
    if (SDL_GL_MakeCurrent(fresh, d.context) != 0) {
        SDL_DestroyWindow(fresh);
        return;
    }
    SDL_DestroyWindow(d.window);
    d.window = fresh;
}

// Full screen: asked of the window manager or compositor, which gives the window the whole output
// whatever it does with other windows; the picture is letterboxed into whatever size that is.
// Where nobody would act on the request (a bare X server), the window is made the desktop's size
// and put at its corner by hand.
void EnterFullScreen(Display& d) {
    int dw, dh, rate;
    if (DesktopTakesFullScreenRequests(d.window)) {
        if (OnWayland() && !d.everShown) {
            RealDesktop(dw, dh, rate);
            RemakeUnshownWindow(d, dw, dh);
            // Shown before full screen is asked: SDL 2 (2.26, 2.32) counts a hidden window that
            // wants full screen as full screen on an output as soon as the compositor says the
            // window entered it, and Mir says so while the window is being shown, before any frame,
            // so the request was never sent. The window appears only with its first frame, after
            // the request.
            ShowGameWindow(d.window);
        }
        // Resizable while full screen on Wayland: Mir first answers the request with the output's
        // size in the old state, on which SDL 2.26 drops full screen for a moment and pins a window
        // that cannot be resized to its own size (title bar included), and Mir then holds the
        // full-screen window to that size. EnterWindow makes the window fixed again.
        if (OnWayland()) SDL_SetWindowResizable(d.window, SDL_TRUE);
        SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Window* window = d.window;
    RealDesktop(dw, dh, rate);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowSize(window, dw, dh);
    SDL_SetWindowPosition(window, 0, 0);
}

// Full screen is left with a black frame, which commits the change: a compositor applies a new
// state with the window's next frame, and none may follow (a message box after the mode ends).
void LeaveFullScreen(SDL_Window* window) {
    AskToLeaveFullScreen(window);
    SDL_SetWindowFullscreen(window, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

// A decorated window of the mode's size, centred where the desktop lets the program place it.
void EnterWindow(SDL_Window* window, int width, int height) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowResizable(window, SDL_FALSE);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Whether the video drivers asked for (a comma-separated list; none: the system's choice) all
// draw on a desktop's display server, so that failing to start them means no display is there.
bool DriversNeedADisplay(const std::string& asked) {
    std::stringstream list(asked);
    std::string name;
    while (std::getline(list, name, ','))
        if (name != "x11" && name != "wayland") return false;
    return true;
}

} // namespace

// ---- modes ---------------------------------------------------------------------------------

bool VideoWithoutDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!StartVideo()) return DriversNeedADisplay(asked ? asked : "");
    if (asked && *asked) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return driver == "offscreen" || driver == "dummy";
}

TGraphicsDriver* OpenGL2DDriver() {
    return StartContext() ? &glDriver : nullptr;
}
void SetGraphicsDriver(TGraphicsDriver* driver, int) {
    currentDriver = driver;
}

int CountGraphicsModes() {
    Display& d = DisplayState();
    if (d.fakeDesktopW > 0) return 1;
    if (!StartVideo()) return 0;
    return std::max(0, SDL_GetNumDisplayModes(0));
}

bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz) {
    Display& d = DisplayState();
    if (d.fakeDesktopW > 0) {
        if (index != 0) return false;
        width = d.fakeDesktopW;
        height = d.fakeDesktopH;
        depth = 32;
        hertz = 60;
        return true;
    }
    SDL_DisplayMode mode;
    if (!StartVideo() || SDL_GetDisplayMode(0, index, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    depth = SDL_BITSPERPIXEL(mode.format) >= 24 ? 32 : 16;
    hertz = mode.refresh_rate;
    return true;
}

bool GraphicsModeExists(int width, int height, int depth, int hertz) {
    int dw, dh;
    DesktopSize(dw, dh);
    if (width <= 0 || height <= 0 || width > dw || height > dh) return false;
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) return false;
    if (FakeModeDepthMissing(depth)) return false;
    return hertz == 0 || hertz == 60 || hertz == DesktopRate();
}

GraphicsRef Graphics(int width, int height, int depth, int hertz, int flags) {
    Display& d = DisplayState();
    EndGraphics();
    if (width <= 0 || height <= 0 || !StartContext()) return nullptr;
    if (depth > 0 && !GraphicsModeExists(width, height, depth, 0)) return nullptr;
    d.fullScreen = depth > 0;
    SDL_SetWindowTitle(d.window, Latin1ToUtf8(AppTitle()).c_str());
    if (d.fullScreen)
        EnterFullScreen(d);
    else
        EnterWindow(d.window, width, height);
    ShowGameWindow(d.window);
    d.everShown = true;
    SDL_RaiseWindow(d.window);
    d.presenter.SizeMayHaveChanged(); // the window manager may act on it at any flip from here
    d.mode = std::make_shared<TGraphics>(TGraphics{width, height, depth, hertz, flags});
    SetModeRenderer(d.renderer.get());
    d.virtualW = d.virtualH = 0;
    SetUnopenedFrameSize(0, 0);
    ChooseFrameTarget();
    d.renderer->ForgetShownFrames(); // the window's pixels are another mode's
    SetActiveGLRenderer(d.renderer.get());
    ResetViewport();
    EnablePolledInput();
    if (d.fullScreen) MoveMouse(width / 2, height / 2);
    return d.mode;
}

void EndGraphics() {
    Display& d = DisplayState();
    if (!d.mode) return;
    if (d.renderer) {
        d.renderer->Flush();
        TraceMilestone("checkpoints " + std::to_string(d.renderer->CheckpointsTaken()) + " taken, " +
                       std::to_string(d.renderer->CheckpointedFrames()) + " frames restored from them");
    }
    SetActiveGLRenderer(nullptr);
    if (d.window && DesktopTakesFullScreenRequests(d.window)) {
        // The window stays shown from one mode to the next: compositors lose track of a window
        // hidden and shown again around a change of state (weston kept the black backdrop of a
        // full screen left while hidden; XWayland put the window back partly off the output).
        if (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) LeaveFullScreen(d.window);
    } else if (d.window) {
        SDL_HideWindow(d.window);
    }
    d.mode = nullptr;
    SetModeRenderer(nullptr);
}

GraphicsRef CurrentGraphics() {
    return DisplayState().mode;
}

void SetVirtualResolution(float width, float height) {
    Display& d = DisplayState();
    if (width <= 0 || height <= 0) return;
    d.virtualW = width;
    d.virtualH = height;
    SetUnopenedFrameSize(width, height);
    ChooseFrameTarget();
}

// ---- the frame -------------------------------------------------------------------------------

namespace {

// Draws the frame where it changed into the window's back buffer, scaled into the window.
TGLRenderer::Shown PresentFrame(Display& d) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(d.window, &dw, &dh);
    int x, y, w, h;
    Letterbox(dw, dh, x, y, w, h);
    if (d.presenter.WholeFrames()) {
        // The reference: every batch of every frame drawn, none restored from a checkpoint.
        d.renderer->ForgetShownFrames(); // an off-screen frame too
        d.renderer->SetCheckpoints(false);
    }
    if (d.presenter.BackBufferRemade(dw, dh)) {
        // The software renderer takes a window's new size only after a swap, and rectangles
        // copied never tell it: the old buffer is swapped out before the frame is drawn, on every
        // way, or the frame swapped next would be the old buffer's size in the window's corner.
        if (d.presenter.SwapsOutOldBuffer()) SDL_GL_SwapWindow(d.window);
        d.renderer->ForgetShownFrames();
    }
    d.renderer->SetWindowFramebuffer(d.presenter.WindowFramebuffer(dw, dh));
    return d.renderer->Present({dw, dh, x, y, w, h}, d.presenter.BackBufferAge());
}

// Shows what PresentFrame drew, at the swap interval the sync asks.
void Show(Display& d, const TGLRenderer::Shown& shown, int sync) {
    int interval = sync > 0 ? 1 : 0;
    if (interval != d.lastSync) {
        // Refused under Xvfb and by some drivers, taken and then not waited for by others: Flip
        // paces such flips itself.
        SDL_GL_SetSwapInterval(interval);
        d.lastSync = interval;
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(d.window, &dw, &dh);
    d.presenter.Show(d.window, shown, dw, dh);
    d.renderer->SetWindowFramebuffer(d.presenter.WindowFramebuffer(dw, dh));
}

// Sleeps until a flip of this sync may go, on the real clock: flips of sync -1 at the rate the
// window was opened with, flips that ask for the vertical blank never faster than the desktop.
void PaceFlip(Display& d, int sync) {
    FlipTime now = std::chrono::steady_clock::now();
    FlipTime go = now;
    if (d.mode && !FakeClockActive()) {
        if (sync < 0 && d.mode->hertz > 0)
            go = PacedFlipTime(d.lastFlip, now, std::chrono::microseconds(1000000 / d.mode->hertz));
        else if (sync > 0)
            go = VerticalBlankFlipTime(d.lastFlip, now, DesktopRate());
    }
    if (go > now) std::this_thread::sleep_until(go);
    d.lastFlip = go;
}

} // namespace

void Flip(int sync) {
    Display& d = DisplayState();
    d.frameSeams.Configure();
    ++d.flips;
    d.lastFlipSync = sync;
    if (d.mode && d.renderer) {
        d.renderer->Flush();
        TGLRenderer::Shown shown;
        const bool presents = !d.renderer->DrawsOnRead();
        d.renderer->KeepPresentedDamage(d.frameSeams.KeepsDamage());
        if (presents) shown = PresentFrame(d);
        d.frameSeams.KeepFrame(d.flips, *d.renderer);
        if (presents) {
            Show(d, shown, sync);
            d.frameSeams.KeepShown(d.flips, *d.renderer, d.window);
        }
        ChooseFrameTarget(); // the window may have been resized under us
    }
    PaceFlip(d, sync);
    if (d.flips == 1 || d.flips % 60 == 0) TraceMilestone("flip " + std::to_string(d.flips));
    ClockFlipped();
}

long FlipCount() {
    return DisplayState().flips;
}
int LastFlipSync() {
    return DisplayState().lastFlipSync;
}

// ---- native glue: bottom-up desktop coordinates -------------------------------------------

void DesktopSize(int& width, int& height) {
    Display& d = DisplayState();
    if (d.fakeDesktopW > 0) {
        width = d.fakeDesktopW;
        height = d.fakeDesktopH;
        return;
    }
    int rate;
    RealDesktop(width, height, rate);
}

int DesktopRate() {
    if (DisplayState().fakeDesktopW > 0) return 60;
    int w, h, rate;
    RealDesktop(w, h, rate);
    return rate;
}

long ActiveWindow() {
    Display& d = DisplayState();
    return (d.mode && !d.fullScreen && d.window) ? long(SDL_GetWindowID(d.window)) : 0;
}

void WindowOrigin(long window, int& x, int& y) {
    Display& d = DisplayState();
    x = y = 0;
    if (window == 0 || !d.mode || d.fullScreen || !d.window) return;
    int wx = 0, wy = 0, dw, dh;
    SDL_GetWindowPosition(d.window, &wx, &wy);
    DesktopSize(dw, dh);
    x = wx;
    y = dh - (wy + d.mode->height);
}

void CursorPos(int& x, int& y) {
    Display& d = DisplayState();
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
    Display& d = DisplayState();
    if (!d.mode || !d.window || SystemPointerMovable() || OsInputIgnored()) return false;
    return SDL_GetMouseFocus() != d.window;
}

void MoveMouse(int x, int y) {
    Display& d = DisplayState();
    d.lastMouseX = x;
    d.lastMouseY = y;
    if (!d.mode || !d.window) return;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(d.window, &dw, &dh);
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
    Display& d = DisplayState();
    mx = px;
    my = py;
    if (!d.mode || !d.window) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    int lx, ly, lw, lh;
    Letterbox(ww, wh, lx, ly, lw, lh);
    if (lw <= 0 || lh <= 0) return;
    // The mode pixel under the window pixel's centre.
    mx = int(std::floor((px + 0.5 - lx) * d.mode->width / lw));
    my = int(std::floor((py + 0.5 - ly) * d.mode->height / lh));
}

void LogicalToMode(float lx, float ly, int& mx, int& my) {
    Display& d = DisplayState();
    if (!d.mode) {
        mx = int(lx);
        my = int(ly);
        return;
    }
    mx = int(std::floor(lx * d.mode->width / float(LogicalWidth())));
    my = int(std::floor(ly * d.mode->height / float(LogicalHeight())));
}

void NoteMousePosition(int mx, int my) {
    DisplayState().lastMouseX = mx;
    DisplayState().lastMouseY = my;
}

void WindowPixelsLost() {
    Display& d = DisplayState();
    if (d.renderer) d.renderer->ForgetShownFrames();
    d.presenter.SizeMayHaveChanged();
}

bool VideoStarted() {
    return DisplayState().sdlStarted;
}

SDL_Window* GameWindow() {
    return DisplayState().window;
}

// ---- test seams -------------------------------------------------------------------------------

void CaptureFrames(const std::string& spec) {
    DisplayState().frameSeams.SetFrames(spec);
}

long CaptureNextFrame() {
    Display& d = DisplayState();
    d.frameSeams.Configure();
    return d.frameSeams.AddFrame(d.flips + 1) ? d.flips + 1 : 0;
}

void ForceOffscreenFrame(bool on) {
    DisplayState().frameTargetForced = on ? 1 : 0;
    ChooseFrameTarget();
}

void ChooseFrameTargetFreely() {
    DisplayState().frameTargetForced = -1;
    ChooseFrameTarget();
}

bool FrameOffscreen() {
    Display& d = DisplayState();
    return d.mode && d.renderer && d.renderer->Target() == TGLRenderer::FrameTarget::Offscreen;
}

void SetFakeDesktop(int width, int height) {
    DisplayState().fakeDesktopW = width;
    DisplayState().fakeDesktopH = height;
}

} // namespace platform

namespace platform {
namespace {
std::set<int> missingDepths;
}

void SetFakeMissingDepth(int depth) {
    if (depth == 0)
        missingDepths.clear();
    else
        missingDepths.insert(depth);
}

bool FakeModeDepthMissing(int depth) {
    return missingDepths.count(depth) > 0;
}

} // namespace platform

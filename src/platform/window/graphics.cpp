// Graphics modes: the window or full screen of each mode, and where its frame is drawn. The rest of
// the graphics side is beside it: starting the window and context in graphics_start.cpp, Flip in
// flip.cpp, the desktop and pointer in desktop_glue.cpp, following the desktop in
// desktop_follow_glue.cpp, the test seams in graphics_seams.cpp.
#include "platform/window/graphics.h"

#include "platform/render/draw.h"
#include "platform/render/logical_frame.h"
#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/system/text.h"
#include "platform/window/desktop_states.h"
#include "platform/window/graphics_state.h"
#include "platform/window/input.h"
#include "platform/window/manager_full_screen.h"
#include "platform/window/pointer_map.h"
#include "platform/window/screen_area.h"
#include "platform/window/sdl_desktop.h"
#include "platform/window/testing.h"
#include "platform/window/x_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {
namespace {
namespace graphics_cpp {

// Where frames of frameW x frameH placed so are drawn: off screen, and scaled once into the window,
// always with SLEETWHISTLE_OFFSCREEN_FRAME=1 (or the test seam), never with =0, and otherwise
// wherever the picture in the window has more pixels than the frame; else into the window, at its
// scale where the placement is not the whole drawable at the frame's size. Measured on the
// software renderer with the board at rest, drawing at the frame's size and scaling the changed
// parts costs 25 % less than drawing at the window's scale full screen on 1024x768, half at
// 1920x1080 and a quarter at 3840x2160.
FrameTarget ChosenTarget(int frameW, int frameH, const TPlacement& place) {
    std::optional<FrameTarget> target = GraphicsState().frameTargetForced;
    if (!target && Seams().offscreenFrame)
        target = *Seams().offscreenFrame ? FrameTarget::Offscreen : FrameTarget::WindowScaled;
    if (!target)
        target = long(place.w) * place.h > long(frameW) * frameH ? FrameTarget::Offscreen
                                                                 : FrameTarget::WindowScaled;
    switch (*target) {
    case FrameTarget::Offscreen:
        return FrameTarget::Offscreen;
    case FrameTarget::Window:
    case FrameTarget::WindowScaled:
        return place.Unscaled(frameW, frameH) ? FrameTarget::Window : FrameTarget::WindowScaled;
    }
    return FrameTarget::Offscreen; // not reached: every target is named above
}

// A logical frame in a window the desktop gave another shape (a tiling layout, a shell that maximises
// every window) gets black bands as full screen.
void Letterbox(int lw, int lh, int drawW, int drawH, int& x, int& y, int& w, int& h) {
    const TLetterbox box = FrameLetterbox(lw, lh, drawW, drawH);
    x = box.x;
    y = box.y;
    w = box.w;
    h = box.h;
}

} // namespace graphics_cpp
} // namespace

// Where the renderer's logical frame lands.
void Letterbox(int drawW, int drawH, int& x, int& y, int& w, int& h) {
    TGraphicsState& d = GraphicsState();
    graphics_cpp::Letterbox(d.renderer ? d.renderer->TargetWidth() : drawW,
                            d.renderer ? d.renderer->TargetHeight() : drawH, drawW, drawH, x, y, w, h);
}

// Frames are drawn straight into the window's back buffer, at the window's scale where it
// differs from the logical frame's size, or off screen at their own size and then scaled into
// the window (see ChosenTarget).
void PlaceFrame() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode || !d.renderer) return;
    int drawableW = 0, drawableH = 0;
    WindowPixelSize(drawableW, drawableH);
    int lw = 0, lh = 0;
    FrameSizeIn(d.mode->width, d.mode->height, lw, lh);
    TPlacement place;
    place.drawableW = drawableW;
    place.drawableH = drawableH;
    graphics_cpp::Letterbox(lw, lh, drawableW, drawableH, place.x, place.y, place.w, place.h);
    d.renderer->SetTarget(lw, lh, graphics_cpp::ChosenTarget(lw, lh, place), place);
}

namespace {
namespace graphics_cpp {

// Mesa's software renderer keeps the back buffer it took when the context was first made current
// on a window until that window's first swap, whatever size the window has been given since: the
// first frame after a resize goes out at the old size. A compositor that has asked a window never
// shown for full screen takes that frame as the window's answer (KWin then keeps it at 800x600 in
// the output's corner). So such a window is made anew at the output's size before its first full
// screen; the context, and every texture with it, moves over.
void RemakeUnshownWindow(TGraphicsState& d, int width, int height) {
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
// Where nobody would act on the request (a bare X server), the window is made the size of the
// screen it is on and put at its corner by hand: the player's monitor, not the first output.
void EnterFullScreen(TGraphicsState& d) {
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
        WithdrawTheFullScreenOffer(d.window);
        SwitchFullScreen(d.window, true, d.xwayland);
        return;
    }
    SDL_Window* window = d.window;
    TWindowRect cover;
    if (!ScreenToCover(window, cover)) {
        RealDesktop(dw, dh, rate);
        cover = TWindowRect{0, 0, dw, dh};
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowSize(window, cover.w, cover.h);
    SDL_SetWindowPosition(window, cover.x, cover.y);
}

// Full screen is left with a black frame, which commits the change: a compositor applies a new
// state with the window's next frame, and none may follow (a message box after the mode ends).
void LeaveFullScreen(SDL_Window* window, bool throughXWayland) {
    AskToLeaveFullScreen(window);
    SwitchFullScreen(window, false, throughXWayland);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

// A decorated window of the mode's size, centred on the screen as it is now where the desktop lets
// the program place it, and made smaller where that screen cannot hold it: placed as the desktop's
// follower says, at once or once SDL has it out of full screen.
void EnterWindow(TGraphicsState& d) {
    SDL_Window* window = d.window;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) SwitchFullScreen(window, false, d.xwayland);
    SDL_SetWindowResizable(window, SDL_FALSE);
    SDL_SetWindowBordered(window, SDL_TRUE);
    FollowTheDesktopNow(d);
}

} // namespace graphics_cpp
} // namespace

// ---- modes ---------------------------------------------------------------------------------

int CountGraphicsModes() {
    TGraphicsState& d = GraphicsState();
    if (d.fakeDesktopW > 0) return 1;
    if (!StartVideo()) return 0;
    return std::max(0, SDL_GetNumDisplayModes(0));
}

bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz) {
    TGraphicsState& d = GraphicsState();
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
    TGraphicsState& d = GraphicsState();
    EndGraphics();
    if (width <= 0 || height <= 0 || !StartContext()) return nullptr;
    if (depth > 0 && !GraphicsModeExists(width, height, depth, 0)) return nullptr;
    d.fullScreen = depth > 0;
    const std::string title = Latin1ToUtf8(AppTitle());
    SDL_SetWindowTitle(d.window, title.c_str());
    NameTheWindowsIcon(d.window, title);
    const TDesktopOrders opened = FollowTheNewMode(d, width, height);
    if (d.fullScreen)
        graphics_cpp::EnterFullScreen(d);
    else
        graphics_cpp::EnterWindow(d);
    // Only before the window's first map, and only of a window manager: a state written later, or
    // with nobody to take it off again, would outlive the full screen it asked for.
    if (opened.show && d.fullScreen && !d.everShown && d.desktopPlaces) AskForFullScreenFromTheMap(d.window);
    // A minimise that came while the switch was made (the player's, just after the key that asked
    // for the switch, on a busy machine) stays: the window is neither shown nor raised over it,
    // which would have the window manager restore it.
    const bool minimisedMeanwhile = d.everShown && WindowManagerMinimised(d.window);
    if (opened.show && !minimisedMeanwhile) ShowGameWindow(d.window);
    d.everShown = true;
    d.desktopStateUnsure = true;
    d.serverSizeUnsure = true;
    if (opened.raise && !minimisedMeanwhile) SDL_RaiseWindow(d.window);
    d.presenter.SizeMayHaveChanged(); // the window manager may act on it at any flip from here
    d.mode = std::make_shared<TGraphics>(TGraphics{width, height, depth, hertz, flags});
    SetModeRenderer(d.renderer.get());
    SetVirtualFrameSize(0, 0);
    PlaceFrame();
    d.renderer->ForgetShownFrames(); // the window's pixels are another mode's
    ResetViewport();
    EnablePolledInput();
    if (d.fullScreen) MoveMouse(width / 2, height / 2);
    return d.mode;
}

void EndGraphics() {
    TGraphicsState& d = GraphicsState();
    if (!d.mode) return;
    if (d.renderer) {
        d.renderer->Flush();
        TraceMilestone("checkpoints " + std::to_string(d.renderer->CheckpointsTaken()) + " taken, " +
                       std::to_string(d.renderer->CheckpointedFrames()) + " frames restored from them");
    }
    d.follow.Closed();
    if (d.window && DesktopTakesFullScreenRequests(d.window)) {
        // The window stays shown from one mode to the next: compositors lose track of a window
        // hidden and shown again around a change of state (weston kept the black backdrop of a
        // full screen left while hidden; XWayland put the window back partly off the output).
        // Only the game's own full screen is left: one the desktop gave a window by itself is
        // what the game takes as its next mode (SDL 3 and SDL on Wayland follow the desktop's
        // state in the window's flags).
        if (d.fullScreen && (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN))
            graphics_cpp::LeaveFullScreen(d.window, d.xwayland);
    } else if (d.window) {
        SDL_HideWindow(d.window);
    }
    d.mode = nullptr;
    SetModeRenderer(nullptr);
}

GraphicsRef CurrentGraphics() {
    return GraphicsState().mode;
}

void SetVirtualResolution(float width, float height) {
    if (width <= 0 || height <= 0) return;
    SetVirtualFrameSize(width, height);
    PlaceFrame();
}

} // namespace platform

// Flip: the frame drawn where it changed, shown in the window and paced; what the frame seams keep
// of each flip is in frame_seams.h.
#include "platform/window/graphics.h"

#include "platform/system/system.h"
#include "platform/window/flip_pacing.h"
#include "platform/window/graphics_state.h"
#include "platform/window/x_error_trap.h"

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

namespace platform {
namespace {
namespace flip_cpp {

// Draws the frame where it changed into the window's back buffer, scaled into the window.
TGLRenderer::Shown PresentFrame(TGraphicsState& d) {
    int dw = 0, dh = 0;
    WindowPixelSize(dw, dh);
    if (d.presenter.BackBufferRemade(dw, dh)) {
        // The software renderer takes a window's new size only after a swap, and rectangles
        // copied never tell it: the old buffer is swapped out before the frame is drawn, on every
        // way, or the frame swapped next would be the old buffer's size in the window's corner.
        if (d.presenter.SwapsOutOldBuffer()) SDL_GL_SwapWindow(d.window);
        d.renderer->ForgetShownFrames();
    }
    d.renderer->SetWindowFramebuffer(d.presenter.WindowFramebuffer(dw, dh));
    // Placed once a frame, in the drawable as it is now (dw x dh): a window resized since the
    // last flip shows this frame at its new size, bands and all.
    PlaceFrame();
    return d.renderer->Present(dw, dh, d.presenter.BackBufferAge());
}

// Shows what PresentFrame drew, at the swap interval the sync asks.
void Show(TGraphicsState& d, const TGLRenderer::Shown& shown, int sync) {
    int interval = sync > 0 ? 1 : 0;
    if (interval != d.lastSync) {
        // Refused under Xvfb and by some drivers, taken and then not waited for by others: Flip
        // paces such flips itself.
        SDL_GL_SetSwapInterval(interval);
        d.lastSync = interval;
    }
    // Into the drawable the frame was placed and drawn for.
    d.presenter.Show(d.window, shown);
    d.renderer->SetWindowFramebuffer(d.presenter.WindowFramebuffer(shown.drawableW, shown.drawableH));
}

// Sleeps until a flip of this sync may go, on the real clock: flips of sync -1 at the rate the
// window was opened with, flips that ask for the vertical blank never faster than the desktop.
void PaceFlip(TGraphicsState& d, int sync) {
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

// The wait away: SDL's, which wakes on the desktop's events; capped, so that the watch looks
// again and a signal's quit, which SDL hears only at a poll, is heard well within 0.3 s.
constexpr int AWAY_WAIT_MS = 100;

// The kept frame shown again as it was, no flip counted: nothing of the game moved.
void ShowTheFrameAgain(TGraphicsState& d) {
    if (!d.mode || !d.renderer || d.renderer->DrawsOnRead()) return;
    const TGLRenderer::Shown shown = PresentFrame(d);
    Show(d, shown, 0);
    d.pixelsLost = false;
}

} // namespace flip_cpp
} // namespace

bool HeldOnShow() {
    return GraphicsState().heldOnShow;
}

void HeldFrameShown() {
    TGraphicsState& d = GraphicsState();
    d.heldFrameShown = d.heldFrameShown || d.heldOnShow;
}

bool OutOfSight() {
    const TGraphicsState& d = GraphicsState();
    return d.outOfSight && !(d.heldOnShow && !d.heldFrameShown);
}

void WaitWhileAway() {
    TGraphicsState& d = GraphicsState();
    if (FakeClockActive() || !d.sdlStarted) {
        Delay(10);
        return;
    }
    SDL_WaitEventTimeout(nullptr, flip_cpp::AWAY_WAIT_MS);
    PollSystem();
    // A loop of its own held after its flip shows that frame held.
    if ((d.pixelsLost && !d.outOfSight) || (d.heldOnShow && !d.heldFrameShown))
        flip_cpp::ShowTheFrameAgain(d);
    HeldFrameShown();
}

void Flip(int sync) {
    TGraphicsState& d = GraphicsState();
    d.frameSeams.Configure();
    ++d.flips;
    d.lastFlipSync = sync;
    d.pixelsLost = false;
    if (d.mode && d.renderer) {
        d.renderer->Flush();
        TGLRenderer::Shown shown;
        const bool presents = !d.renderer->DrawsOnRead();
        d.renderer->KeepPresentedDamage(d.frameSeams.KeepsDamage());
        if (presents) shown = flip_cpp::PresentFrame(d);
        d.frameSeams.KeepFrame(d.flips, *d.renderer);
        if (presents) {
            flip_cpp::Show(d, shown, sync);
            d.frameSeams.KeepShown(d.flips, *d.renderer, d.window);
        }
    }
    flip_cpp::PaceFlip(d, sync);
    XErrorsFlipped();
    if (d.flips == 1 || d.flips % 60 == 0) TraceMilestone("flip " + std::to_string(d.flips));
    ClockFlipped();
}

long FlipCount() {
    return GraphicsState().flips;
}
int LastFlipSync() {
    return GraphicsState().lastFlipSync;
}

} // namespace platform

// How a drawn frame reaches the window: swapped in whole, or, where the system allows it, only
// the parts that changed. Internal to the platform layer.
#pragma once

#include "platform/render/GLRenderer.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

// The window's pixels as the X server holds them (X11 only; null elsewhere): what was presented.
PixmapRef ShownWindowPixels(SDL_Window* window);

class TWindowPresenter {
public:
    // Learns what the window's GL context offers; with the context current.
    void Attach(SDL_Window* window);
    // How many frames back the window's back buffer was drawn: 1 where changed rectangles are
    // copied to the window (the back buffer is then never swapped), the system's answer where it
    // tells the age of a swapped buffer, the emulated chain's own count, 0 where nobody knows
    // (the frame then goes in whole).
    int BackBufferAge() const;
    // Whether the window's back buffer may have been made anew since the last call, at the size
    // the X server or EGL reports. The drawable's size as SDL has it is given: each question to
    // the X server waits for its answer, so under GLX it is asked only after SizeMayHaveChanged,
    // for another drawable, or where SDL's size is not the one the server gave last; EGL answers
    // from what it holds.
    bool BackBufferRemade(int drawableW, int drawableH);
    // The window may have been resized: a mode was set, or an event said so.
    void SizeMayHaveChanged() { sizeUnsure = true; }
    // Whether the old back buffer must be swapped out after BackBufferRemade: the software
    // renderer under GLX draws the first frame after a resize into the old buffer and makes the
    // new one only at the swap, whichever way frames are shown.
    bool SwapsOutOldBuffer() const { return glx && softwareRenderer; }
    // The framebuffer the window's picture is drawn into for a drawable of this size: 0, the
    // window's back buffer, or the emulated chain's current buffer, all of whose buffers are made
    // anew (of age 0) when the drawable's size changed.
    unsigned WindowFramebuffer(int drawableW, int drawableH);
    // Shows what the renderer put into the back buffer, of the drawable it was presented into.
    void Show(SDL_Window* window, const TGLRenderer::Shown& shown);
    // Every frame drawn and swapped whole (SLEETWHISTLE_WHOLE_FRAMES=1).
    bool WholeFrames() const { return wholeRequested; }
    // The way in a few words, for the run's trace.
    std::string WayName() const;

private:
    // SLEETWHISTLE_SWAP_CHAIN=N (a test seam): the window's picture is drawn into one of N
    // framebuffers of the drawable's size, taken in turn, which is copied into the window's back
    // buffer and swapped; each buffer's age is the frames since it was drawn. The ways of a
    // graphics card that tells a buffer's age (ages 2 and up), which no stack here offers.
    enum class Way { Swap, SwapWithAgeGlx, SwapWithAgeEgl, CopyRectangles, EmulatedChain };
    struct TChainBuffer {
        unsigned framebuffer = 0, color = 0;
        long drawnAt = 0; // the frame it holds, counted from 1; 0: none yet
    };
    void MakeChain(int width, int height);

    Way way = Way::Swap;
    bool glx = false, softwareRenderer = false;
    int lastW = 0, lastH = 0;
    unsigned long lastDrawable = 0; // the GLX drawable lastW x lastH were asked of
    bool sizeUnsure = true;
    bool wholeRequested = false;
    int wholeFrames = 0; // still to be swapped in whole after the back buffer was made anew
    std::vector<TChainBuffer> chain;
    size_t current = 0;
    int chainW = 0, chainH = 0;
    long framesShown = 0;
};

} // namespace platform

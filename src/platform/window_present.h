// How a drawn frame reaches the window: swapped in whole, or, where the system allows it, only
// the parts that changed. Internal to the platform layer.
#pragma once

#include "platform/GLRenderer.h"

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
    // tells the age of a swapped buffer, 0 where nobody knows (the frame then goes in whole).
    int BackBufferAge() const;
    // Whether the window's back buffer may have been made anew since the last call, at the size
    // the X server or EGL reports, which they know before SDL has seen the event.
    bool BackBufferRemade();
    // Whether the old back buffer must be swapped out after BackBufferRemade: the software
    // renderer under GLX draws the first frame after a resize into the old buffer and makes the
    // new one only at the swap, whichever way frames are shown.
    bool SwapsOutOldBuffer() const { return glx && softwareRenderer; }
    // Shows what the renderer put into the back buffer.
    void Show(SDL_Window* window, const TGLRenderer::Shown& shown, int drawableW, int drawableH);
    // Copies rectangles rather than swapping (for tests and the notes of a run).
    bool CopiesRectangles() const { return way == Way::CopyRectangles; }
    // Every frame drawn and swapped whole (SLEETWHISTLE_WHOLE_FRAMES=1).
    bool WholeFrames() const { return wholeRequested; }
    // The way in a word, for the run's trace.
    const char* WayName() const;

private:
    enum class Way { Swap, SwapWithAgeGlx, SwapWithAgeEgl, CopyRectangles };
    Way way = Way::Swap;
    bool glx = false, softwareRenderer = false;
    int lastW = 0, lastH = 0;
    bool wholeRequested = false;
    int wholeFrames = 0; // still to be swapped in whole after the back buffer was made anew
};

} // namespace platform

// Partial presents: GLX_MESA_copy_sub_buffer on Mesa's software renderer, where a swap copies
// the whole back buffer to the window for every frame; the back buffer's age (GLX or EGL) where
// the system tells it, so that only what changed since that buffer was drawn is drawn again.
#include "platform/window/window_present.h"

#include "platform/render/gl_rect.h"
#include "platform/system/seams.h"
#include "platform/window/sdl_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Mesa's renderers that draw on the processor.
bool SoftwareRenderer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name = renderer;
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software Rasterizer") != std::string::npos || name.find("swrast") != std::string::npos;
}

// SLEETWHISTLE_WHOLE_FRAMES=1 draws and swaps every frame whole, as a reference for the partial
// ways.
bool WholeFramesRequested() {
    return Seams().wholeFrames;
}

bool GlxContext(Display*& display, GLXDrawable& drawable) {
    if (!VideoDriverIs("x11") || !glXGetCurrentContext()) return false;
    display = glXGetCurrentDisplay();
    drawable = glXGetCurrentDrawable();
    return display && drawable;
}

bool EglContext(EGLDisplay& display, EGLSurface& surface) {
    if (VideoDriverIs("x11") && glXGetCurrentContext()) return false;
    display = eglGetCurrentDisplay();
    surface = eglGetCurrentSurface(EGL_DRAW);
    return display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE;
}

} // namespace

PixmapRef ShownWindowPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* x = info.info.x11.display;
    XWindowAttributes attributes;
    XSync(x, False);
    if (!XGetWindowAttributes(x, info.info.x11.window, &attributes)) return nullptr;
    XImage* image = XGetImage(x, info.info.x11.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    auto pixmap = std::make_shared<TPixmap>(attributes.width, attributes.height, false);
    for (int row = 0; row < attributes.height; ++row)
        for (int column = 0; column < attributes.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            uint8_t* out = pixmap->At(column, row);
            out[0] = uint8_t((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            out[1] = uint8_t((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            out[2] = uint8_t((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            out[3] = 255;
        }
    XDestroyImage(image);
    return pixmap;
}

std::string TWindowPresenter::WayName() const {
    switch (way) {
    case Way::EmulatedChain:
        return "swaps of an emulated chain of " + std::to_string(chain.size()) +
               (wholeRequested ? ", drawn whole" : ", drawn again where changed since the buffer was drawn");
    case Way::CopyRectangles:
        return "copies of the changed rectangles";
    case Way::SwapWithAgeGlx:
        return "swaps, drawn again where changed since the back buffer was drawn (GLX buffer age)";
    case Way::SwapWithAgeEgl:
        return "swaps, drawn again where changed since the back buffer was drawn (EGL buffer age)";
    case Way::Swap:
        break;
    }
    return "whole swaps";
}

void TWindowPresenter::Attach(SDL_Window*) {
    way = Way::Swap;
    wholeRequested = WholeFramesRequested();
    Display* x = nullptr;
    GLXDrawable drawable = 0;
    EGLDisplay egl = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    glx = GlxContext(x, drawable);
    softwareRenderer = SoftwareRenderer();
    if (const std::optional<int> buffers = Seams().swapChain) {
        way = Way::EmulatedChain;
        chain.assign(size_t(*buffers), TChainBuffer{});
        return;
    }
    if (wholeRequested) return;
    if (glx) {
        const int screen = DefaultScreen(x);
        // On a graphics card a swap is cheap and keeps to the vertical blank: copies are for the
        // software renderer.
        if (softwareRenderer && epoxy_has_glx_extension(x, screen, "GLX_MESA_copy_sub_buffer"))
            way = Way::CopyRectangles;
        else if (epoxy_has_glx_extension(x, screen, "GLX_EXT_buffer_age"))
            way = Way::SwapWithAgeGlx;
    } else if (EglContext(egl, surface) && epoxy_has_egl_extension(egl, "EGL_EXT_buffer_age")) {
        way = Way::SwapWithAgeEgl;
    }
}

int TWindowPresenter::BackBufferAge() const {
    switch (way) {
    case Way::CopyRectangles:
        return wholeFrames > 0 ? 0 : 1;
    case Way::SwapWithAgeGlx: {
        Display* x = nullptr;
        GLXDrawable drawable = 0;
        unsigned age = 0;
        if (GlxContext(x, drawable)) glXQueryDrawable(x, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
        return int(age);
    }
    case Way::SwapWithAgeEgl: {
        EGLDisplay egl = EGL_NO_DISPLAY;
        EGLSurface surface = EGL_NO_SURFACE;
        EGLint age = 0;
        if (!EglContext(egl, surface) || !eglQuerySurface(egl, surface, EGL_BUFFER_AGE_EXT, &age)) return 0;
        return int(age);
    }
    case Way::EmulatedChain: {
        if (chain.empty() || !chain[current].drawnAt) return 0;
        return int(framesShown + 1 - chain[current].drawnAt);
    }
    case Way::Swap:
        break;
    }
    return 0;
}

bool TWindowPresenter::BackBufferRemade(int drawableW, int drawableH) {
    Display* x = nullptr;
    GLXDrawable drawable = 0;
    EGLDisplay egl = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    int w = 0, h = 0;
    if (GlxContext(x, drawable)) {
        // Two round trips to the X server a question on Mesa: asked only where the size may have
        // moved. Every resize reaches SDL as a configure event, which changes SDL's size or says
        // so (SizeMayHaveChanged); while SDL's size is not the server's last answer (a size SDL
        // took ahead of the server, a window manager yet to act), it is asked at every flip.
        if (!sizeUnsure && drawable == lastDrawable && drawableW == lastW && drawableH == lastH) return false;
        unsigned gw = 0, gh = 0;
        glXQueryDrawable(x, drawable, GLX_WIDTH, &gw);
        glXQueryDrawable(x, drawable, GLX_HEIGHT, &gh);
        w = int(gw);
        h = int(gh);
        lastDrawable = drawable;
        sizeUnsure = false;
    } else if (EglContext(egl, surface)) {
        // A buffer made at a new size has age 0; a driver that says otherwise is not believed.
        if (!eglQuerySurface(egl, surface, EGL_WIDTH, &w) || !eglQuerySurface(egl, surface, EGL_HEIGHT, &h))
            return false;
    } else {
        return false;
    }
    const bool remade = w != lastW || h != lastH;
    lastW = w;
    lastH = h;
    // Copies never swap the new buffer in: the frame after the one that swaps the old buffer out
    // goes in whole too, as copies read a stale image of the back buffer for the first frames
    // after the window grew.
    if (remade && way == Way::CopyRectangles) wholeFrames = 2;
    return remade;
}

void TWindowPresenter::MakeChain(int width, int height) {
    chainW = width;
    chainH = height;
    // With the window's channels: a blend that reads the destination's alpha finds none in a
    // window without it. (Mesa's software renderer still rounds some blends into a framebuffer
    // object one step apart from its own window buffer: a chain's frames are held to whole
    // redraws through a framebuffer.)
    GLint alphaBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    for (TChainBuffer& buffer : chain) {
        if (!buffer.framebuffer) {
            glGenFramebuffers(1, &buffer.framebuffer);
            glGenRenderbuffers(1, &buffer.color);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.color);
        glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, std::max(1, width),
                              std::max(1, height));
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffer.color);
        // Black, as the window's back buffer starts.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        buffer.drawnAt = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned TWindowPresenter::WindowFramebuffer(int drawableW, int drawableH) {
    if (way != Way::EmulatedChain) return 0;
    if (!chain[current].framebuffer || drawableW != chainW || drawableH != chainH)
        MakeChain(drawableW, drawableH);
    return chain[current].framebuffer;
}

void TWindowPresenter::Show(SDL_Window* window, const TGLRenderer::Shown& shown) {
    const int drawableW = shown.drawableW, drawableH = shown.drawableH;
    Display* x = nullptr;
    GLXDrawable drawable = 0;
    if (wholeFrames > 0) --wholeFrames;
    if (way == Way::EmulatedChain) {
        TChainBuffer& buffer = chain[current];
        glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, chainW, chainH, 0, 0, chainW, chainH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(window);
        buffer.drawnAt = ++framesShown;
        current = (current + 1) % chain.size();
        return;
    }
    // A whole frame is swapped in, which also keeps the back buffer's pixels on the software
    // renderer: its copy of a part reads a stale image of the back buffer for the first frames
    // after the window grew.
    if (way != Way::CopyRectangles || shown.whole || !GlxContext(x, drawable)) {
        SDL_GL_SwapWindow(window);
        return;
    }
    // Each copy flushes the drawing first, as a swap does.
    for (const TBox& rect : shown.rects) {
        // Rows counted in the drawable the frame was placed and drawn in.
        const TGLRect r = BottomUp(rect.Intersect(TBox{0, 0, drawableW, drawableH}), drawableH);
        if (!r.Empty()) glXCopySubBufferMESA(x, drawable, r.x, r.y, r.w, r.h);
    }
}

} // namespace platform

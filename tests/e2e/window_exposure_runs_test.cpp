// A window on a display of its own, which the system changes behind the game's back: covered and
// uncovered, its frame is shown whole again once the system says the window was exposed, though
// the frame changed nothing; resized as a window manager does, its frame fills the new size.
#include "GLWindow.h"

#include "platform/render/draw.h"
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/window_present.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <epoxy/glx.h>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::PixelNear;

namespace {

TEST(WindowExposure, AWindowCoveredAndUncoveredShowsItsFrameWholeAgain) {
    ASSERT_TRUE(Graphics(800, 600, 0, 60)) << "no window: is a display (Xvfb) running?";
    // The same frame at every flip changes no pixel, so nothing would be copied to the window;
    // the part another window covered is shown again once the system says it was exposed.
    auto scene = [] {
        SetClsColor(30, 60, 90);
        Cls();
        SetColor(250, 200, 10);
        DrawRect(100, 100, 300, 200);
        ResetDrawState();
    };
    for (int i = 0; i < 3; ++i) {
        scene();
        Flip(0);
    }
    // Spots of the window under the other one: the background twice and the rectangle.
    auto shown = [](const PixmapRef& window) {
        return window && PixelNear(window, 60, 60, 30, 60, 90, 0) &&
               PixelNear(window, 420, 60, 30, 60, 90, 0) && PixelNear(window, 200, 200, 250, 200, 10, 0);
    };
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!ShownWindowPixels(GameWindow()) || !SDL_GetWindowWMInfo(GameWindow(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        GTEST_SKIP() << "the window's pixels are read from an X server";
    EXPECT_TRUE(shown(ShownWindowPixels(GameWindow())));
    ::Display* x = info.info.x11.display;
    Window cover = XCreateSimpleWindow(x, info.info.x11.window, 50, 50, 400, 300, 0, 0, WhitePixel(x, 0));
    XMapRaised(x, cover);
    XSync(x, False);
    EXPECT_TRUE(PixelNear(ShownWindowPixels(GameWindow()), 60, 60, 255, 255, 255, 0))
        << "the other window shows";
    XDestroyWindow(x, cover);
    XSync(x, False);
    // Within a couple of seconds the exposure reaches the game (the suite's other windows may
    // pass over this one meanwhile): the frame is then shown whole again.
    PixmapRef after;
    for (int i = 0; i < 200 && !shown(after); ++i) {
        SDL_Delay(10);
        PollSystem();
        scene();
        Flip(0);
        after = ShownWindowPixels(GameWindow());
        ASSERT_TRUE(after);
    }
    EXPECT_TRUE(shown(after)) << "the frame shown whole again";
    testsupport::SaveTestOutput(after, "window_uncovered.png");
}

TEST(WindowExposure, AWindowTheServerResizesShowsEveryFrameAtTheNewSize) {
    ASSERT_TRUE(Graphics(800, 600, 0, 60)) << "no window: is a display (Xvfb) running?";
    // A background, and a white square that moves at every frame, so that the frames after the
    // first whole one go in as changed parts.
    auto scene = [](int frame) {
        SetClsColor(30, 60, 90);
        Cls();
        SetColor(255, 255, 255);
        DrawRect(float(100 + 100 * (frame % 4)), 100, 60, 60);
        ResetDrawState();
    };
    int frame = 0;
    for (; frame < 3; ++frame) {
        scene(frame);
        Flip(0);
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!ShownWindowPixels(GameWindow()) || !SDL_GetWindowWMInfo(GameWindow(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        GTEST_SKIP() << "the window is resized through its X server";
    ::Display* x = info.info.x11.display;
    struct Case {
        int w, h;  // the size the server gives the window, unasked, as a window manager does
        int x, pw; // where the 4:3 picture lies in it, and its width
    };
    for (const Case& c : {Case{1000, 600, 100, 800}, Case{600, 600, 0, 600}, Case{800, 600, 0, 800}}) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        // At the screen's corner: the window's pixels are read from the screen.
        XMoveResizeWindow(x, info.info.x11.window, 0, 0, unsigned(c.w), unsigned(c.h));
        XSync(x, False);
        int w = 0, h = 0;
        for (int i = 0; i < 200 && (w != c.w || h != c.h); ++i) {
            SDL_Delay(10);
            PollSystem();
            SDL_GetWindowSize(GameWindow(), &w, &h);
        }
        ASSERT_TRUE(w == c.w && h == c.h) << what << ": the configure event never came";
        const int ph = c.pw * 3 / 4, y = (c.h - ph) / 2;
        auto at = [&](int logical) { return logical * c.pw / 800; };
        // The frame drawn when the event came lands where the window was; every one after it in
        // the new place, whole or in parts: the square where it is and not where it was, the
        // background at the picture's corners and the bands black.
        auto shown = [&](const PixmapRef& window, int f) {
            const int square = 100 + 100 * (f % 4) + 30, gone = 100 + 100 * ((f + 3) % 4) + 30;
            return window && window->width == c.w && window->height == c.h &&
                   PixelNear(window, c.x + at(square), y + at(130), 255, 255, 255, 0) &&
                   PixelNear(window, c.x + at(gone), y + at(130), 30, 60, 90, 0) &&
                   PixelNear(window, c.x + 5, y + 5, 30, 60, 90, 0) &&
                   PixelNear(window, c.x + c.pw - 5, y + ph - 5, 30, 60, 90, 0) &&
                   (c.x == 0 || (PixelNear(window, c.x / 2, c.h / 2, 0, 0, 0, 0) &&
                                 PixelNear(window, c.w - c.x / 2, c.h / 2, 0, 0, 0, 0))) &&
                   (y == 0 || (PixelNear(window, c.w / 2, y / 2, 0, 0, 0, 0) &&
                               PixelNear(window, c.w / 2, c.h - y / 2, 0, 0, 0, 0)));
        };
        scene(frame++);
        Flip(0);
        for (int i = 0; i < 6; ++i, ++frame) {
            PollSystem();
            scene(frame);
            Flip(0);
            const PixmapRef window = ShownWindowPixels(GameWindow());
            EXPECT_TRUE(shown(window, frame)) << what << ": frame " << i + 1 << " after the event";
            if (HasFailure()) {
                testsupport::SaveTestOutput(window, "window_resized.png");
                return;
            }
        }
    }
}

TEST(WindowExposure, ThePresenterAsksTheServerTheWindowsSizeOnlyWhereItMayHaveMoved) {
    ASSERT_TRUE(Graphics(800, 600, 0, 60)) << "no window: is a display (Xvfb) running?";
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(GameWindow(), &info) || info.subsystem != SDL_SYSWM_X11 ||
        !glXGetCurrentContext())
        GTEST_SKIP() << "the window's size is asked of its X server through GLX";
    ::Display* x = info.info.x11.display;
    auto resize = [&](int w, int h) {
        XMoveResizeWindow(x, info.info.x11.window, 0, 0, unsigned(w), unsigned(h));
        XSync(x, False);
    };
    resize(800, 600);
    TWindowPresenter presenter;
    presenter.Attach(GameWindow());
    // Each step: the server's size (0: unchanged), whether an event said it may have changed, the
    // size SDL has, and whether the back buffer may have been made anew.
    struct Step {
        int serverW, serverH;
        bool event;
        int sdlW, sdlH;
        bool remade;
        const char* what;
    };
    const Step steps[] = {
        {0, 0, false, 800, 600, true, "the first question"},
        {0, 0, false, 800, 600, false, "at rest"},
        {1000, 600, false, 800, 600, false, "resized, before SDL has the event: not asked"},
        {0, 0, false, 1000, 600, true, "SDL's size moved"},
        {0, 0, false, 1000, 600, false, "at rest at the new size"},
        {0, 0, false, 1200, 600, false, "SDL took a size ahead of the server"},
        {1200, 600, false, 1200, 600, true, "asked again until the server has it"},
        {0, 0, false, 1200, 600, false, "at rest once they agree"},
        {800, 600, true, 1200, 600, true, "an event said so, SDL's size as before"},
        {0, 0, false, 800, 600, false, "SDL catching up with the server"},
    };
    for (const Step& s : steps) {
        if (s.serverW) resize(s.serverW, s.serverH);
        if (s.event) presenter.SizeMayHaveChanged();
        EXPECT_EQ(presenter.BackBufferRemade(s.sdlW, s.sdlH), s.remade) << s.what;
    }
    resize(800, 600);
}

} // namespace

// A window another window covered and uncovered on a display of its own: the game's frame is
// shown whole again once the system says the window was exposed, though the frame changed nothing.
#include "GLWindow.h"

#include "platform/render/draw.h"
#include "platform/render/window_present.h"
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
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

} // namespace

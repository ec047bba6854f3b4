// An X error that no part of the game waits for (a driver's request that the server refuses, a
// window the desktop has just taken away) is written down and the game goes on.
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/x_error_trap.h"

// Xlib's macros (None, Bool, Status) would break gtest's headers: gtest comes first.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>

using namespace platform;

namespace {

// Opens the game's window, sends two requests the server refuses on its X connection and waits
// for their answers; ends the process with status 0 where both were passed and it is still here.
[[noreturn]] void RefusedRequestsOnTheGamesConnection() {
    if (!OpenGL2DDriver()) std::exit(2);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(GameWindow(), &info) || info.subsystem != SDL_SYSWM_X11) std::exit(3);
    ::Display* x = info.info.x11.display;
    const int before = XErrorsPassed();
    const Window gone = 0x1fffffff; // no client's window
    XMapWindow(x, gone);
    XFreePixmap(x, gone);
    XSync(x, False);
    std::exit(XErrorsPassed() == before + 2 ? 0 : 1);
}

TEST(XErrorsDeathTest, ARefusedRequestIsWrittenDownAndTheGameGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RefusedRequestsOnTheGamesConnection(), ::testing::ExitedWithCode(0),
                "X error, the game goes on: BadWindow.*request 8\\.0(.|\n)*BadPixmap.*request 54\\.0");
}

} // namespace

// An X error that no part of the game waits for (a driver's request that the server refuses, a
// window the desktop has just taken away) is written down and the game goes on; errors on flip
// after flip are handed on to end the game.
#include "platform/window/graphics.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/x_error_trap.h"

// Xlib's macros (None, Bool, Status) would break gtest's headers: gtest comes first.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

const Window gone = 0x1fffffff; // no client's window

// Opens the game's window; its X connection.
::Display* GamesConnection() {
    if (!OpenGL2DDriver()) std::exit(2);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(GameWindow(), &info) || info.subsystem != SDL_SYSWM_X11) std::exit(3);
    return info.info.x11.display;
}

// Sends two requests the server refuses on the game's X connection and waits for their answers;
// ends the process with status 0 where both were passed and it is still here.
[[noreturn]] void RefusedRequestsOnTheGamesConnection() {
    ::Display* x = GamesConnection();
    const int before = XErrorsPassed();
    XMapWindow(x, gone);
    XFreePixmap(x, gone);
    XSync(x, False);
    std::exit(XErrorsPassed() == before + 2 ? 0 : 1);
}

// Flips with a refused request answered before each: a flip short of the count, a clean flip, then
// enough. Writes what is handed on to end the game ("ending: ...") and ends with status 0 where
// that came on the last flip alone, once.
[[noreturn]] void RefusedRequestsOnFlipsInARow() {
    ::Display* x = GamesConnection();
    auto flips = [x](int count, void (*refused)(::Display*, Window)) {
        for (int i = 0; i < count; ++i) {
            if (!TakeXErrorEnding().empty()) std::exit(4);
            refused(x, gone);
            XSync(x, False);
            Flip();
        }
    };
    flips(TXErrorFlips::IN_A_ROW_TO_END - 1, [](::Display* d, Window w) { XMapWindow(d, w); });
    Flip();
    flips(TXErrorFlips::IN_A_ROW_TO_END, [](::Display* d, Window w) { XFreePixmap(d, w); });
    const std::string ending = TakeXErrorEnding();
    std::cerr << "ending: " << ending << std::endl;
    std::exit(!ending.empty() && TakeXErrorEnding().empty() ? 0 : 1);
}

// A trap (as the window is made) keeps an error its owner reads, and one sent after that read;
// ends with status 0 where the second was passed at the trap's end, and the first was not.
[[noreturn]] void AnErrorKeptAfterTheTrapsLastRead() {
    ::Display* x = GamesConnection();
    const int before = XErrorsPassed();
    {
        TXErrorTrap trap;
        trap.Watch(GameWindow());
        XMapWindow(x, gone);
        if (trap.FirstError().find("BadWindow") == std::string::npos) std::exit(2);
        XFreePixmap(x, gone);
    }
    std::exit(XErrorsPassed() == before + 1 ? 0 : 1);
}

// How a connection of its own is cut under Xlib: as an X server that ends cuts it (the write fails
// with EPIPE), or only its reading end, so that Xlib finds it closed by a read that returns nothing
// and sets no errno: errno stays what an earlier call left.
struct TCut {
    const char* name;
    int how;       // shutdown's
    int errnoLeft; // by an earlier call
};

// The connection cut and used.
void LoseAConnection(const TCut& cut) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) std::exit(3);
    std::signal(SIGPIPE, SIG_IGN); // the write fails with EPIPE instead
    shutdown(ConnectionNumber(x), cut.how);
    errno = cut.errnoLeft;
    XSync(x, False);
}

// The handlers set, a connection is lost in the process that set them, or in a child forked after
// (as SDL's X11 message box is). The game's end writes a line and ends with status 7; a child's
// status is written by the process that waited for it, which ends with status 0.
[[noreturn]] void AConnectionLost(bool inAChild, const TCut& cut) {
    PassXErrors();
    SetDisplayLostHandler([](const std::string& words) {
        std::cerr << "the game's end: " << words << std::endl;
        std::_Exit(7);
    });
    const pid_t child = inAChild ? fork() : 0;
    if (child == 0) {
        LoseAConnection(cut);
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::cerr << "the child ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << std::endl;
    std::exit(0);
}

// The cause is the closed connection's, never what an earlier call left in errno (a file looked
// for, an interrupted wait).
TEST(XErrorsDeathTest, ALostConnectionEndsTheGameOnlyInTheGamesOwnProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* gameEnds = "^the game's end: Lost the connection to the display :[0-9.]+ "
                           "\\(the X server ended or closed it\\)\n$";
    const TCut cuts[] = {{"both ways", SHUT_RDWR, 0},
                         {"reading, ENOENT left", SHUT_RD, ENOENT},
                         {"reading, EINTR left", SHUT_RD, EINTR}};
    for (const TCut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        EXPECT_EXIT(AConnectionLost(false, cut), ::testing::ExitedWithCode(7), gameEnds);
    }
    EXPECT_EXIT(AConnectionLost(true, cuts[0]), ::testing::ExitedWithCode(0), "^the child ended with 1\n$");
}

// The system's words only for what a network connection's own failure sets.
TEST(XErrors, ALostConnectionsCauseIsTheSystemsOnlyWhereOnlyAConnectionSetsIt) {
    const std::string closed = "the X server ended or closed it";
    const struct {
        int error;
        std::string cause;
    } cases[] = {{0, closed},
                 {ENOENT, closed},
                 {EINTR, closed},
                 {EAGAIN, closed},
                 {EPIPE, closed},
                 {ECONNRESET, closed},
                 {ETIMEDOUT, closed},
                 {ENETUNREACH, "network is unreachable"},
                 {EHOSTUNREACH, "no route to host"},
                 {ECONNABORTED, "software caused connection abort"}};
    for (const auto& c : cases)
        EXPECT_EQ(LostConnectionCause(c.error), c.cause) << "errno " << c.error;
}

TEST(XErrorsDeathTest, AnErrorATrapKeptAfterItsLastReadIsPassedAtItsEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AnErrorKeptAfterTheTrapsLastRead(), ::testing::ExitedWithCode(0),
                "X error, the game goes on: BadPixmap.*request 54\\.0");
}

TEST(XErrorsDeathTest, ARefusedRequestIsWrittenDownAndTheGameGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RefusedRequestsOnTheGamesConnection(), ::testing::ExitedWithCode(0),
                "X error, the game goes on: BadWindow.*request 8\\.0(.|\n)*BadPixmap.*request 54\\.0");
}

TEST(XErrorsDeathTest, RefusedRequestsOnFlipsInARowAreHandedOnToEndTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RefusedRequestsOnFlipsInARow(), ::testing::ExitedWithCode(0),
                "Further X errors are not written\\.\n(.|\n)*ending: BadPixmap.*request 54\\.0\n");
}

} // namespace

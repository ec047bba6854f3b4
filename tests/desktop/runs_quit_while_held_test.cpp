// A quit while the game is held out of play, under openbox with real requests: the player leaves
// as the game starts (a minimise, another program's window given the focus) and the session or a
// panel ends it (SIGTERM, SIGINT, SIGHUP, the window's close through the window manager). The
// game ends as a quit from the title does: soon, with status 0, GoodExit.dat written and the
// player's profile as it was.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>

namespace desktop {
namespace runs_quit_while_held_test_cpp {

// The game ends within a second of the quit; a starved machine's looks at the desktop and its
// shutdown (the audio device, the window) take longer, which this allows.
constexpr double END_LINE = 5.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

enum class TLeave { minimise, anotherWindow };

struct TQuitCase {
    const char* name;
    bool fullScreen, intro, makersSplash;
    TLeave leave;
    double after;     // seconds after the window opened
    int signal;       // 0: the window's close, asked of the window manager as a panel does
    const char* held; // where the game is held: "loading", or a screen of the start
};

void QuitWhileHeld(const TQuitCase& c) {
    TDesktopRun run;
    TProcess other;
    if (!StartTheRun(run, {.programs = {"openbox", "xmessage", "xdotool"},
                           .fullScreen = c.fullScreen,
                           .intro = c.intro,
                           .makersSplash = c.makersSplash,
                           .desktop = [](TDesktopRun& r) { return r.StartOpenbox(); }}))
        return;
    TXDisplay& x = *run.screen;
    ASSERT_TRUE(run.WaitForMilestone("graphics open", 60)) << run.Logs();
    const double opened = Now();
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    ASSERT_TRUE(WaitUntil(15, [&] { return window() != 0; })) << "no window" << run.Logs();
    const unsigned long id = window();
    Pause(opened + c.after - Now());
    if (c.leave == TLeave::minimise) {
        run.Xdotool({"windowminimize", std::to_string(id)});
        EXPECT_TRUE(WaitUntil(15, [&] { return x.Iconic(id); })) << "never minimised";
    } else {
        ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-geometry", "300x80+40+40", "another program"},
                                     "other.log"));
        run.Xdotool({"search", "--sync", "--onlyvisible", "--classname", "xmessage", "windowactivate"});
        EXPECT_TRUE(WaitUntil(10, [&] { return x.Focus() != 0 && x.Focus() != id; })) << "no other focus";
    }
    ASSERT_TRUE(run.WaitForMilestone("game suspended", 10)) << "the game stayed in play" << run.Logs();
    if (std::string(c.held) == "loading") {
        ASSERT_FALSE(run.TraceHas("loading-finished")) << "the loading ended before the game was held";
    }
    Pause(2); // held a while, as the player who left
    const double quit = Now();
    if (c.signal != 0)
        kill(run.game.Pid(), c.signal);
    else
        x.RequestClose(id);
    const bool ended = run.game.WaitExit(END_LINE);
    std::cout << c.name << ": "
              << (ended ? "ended " + std::to_string(Now() - quit) + " s after the quit" : "still running")
              << std::endl;
    EXPECT_TRUE(ended) << "the quit made while held was lost" << run.Logs();
    EXPECT_FALSE(run.TraceHas("title-started")) << "the game went on to the title after the quit";
    if (std::string(c.held) == "loading") {
        EXPECT_FALSE(run.TraceHas("loading-finished")) << "the loading went on after the quit";
    }
    run.ExpectCleanExit(10);
}

TEST(OpenboxRuns, SigtermInTheMakersSplashMinimisedEndsTheGame) {
    QuitWhileHeld({"splash-sigterm", false, true, true, TLeave::minimise, 1.0, SIGTERM, "splash"});
}

TEST(OpenboxRuns, SigintInTheMakersSplashMinimisedEndsTheGame) {
    QuitWhileHeld({"splash-sigint", false, true, true, TLeave::minimise, 1.0, SIGINT, "splash"});
}

TEST(OpenboxRuns, TheWindowsCloseInTheLoadingMinimisedEndsTheGame) {
    QuitWhileHeld({"loading-close", false, false, false, TLeave::minimise, 0.3, 0, "loading"});
}

TEST(OpenboxRuns, SighupInTheIntroMinimisedEndsTheGame) {
    QuitWhileHeld({"intro-sighup", false, true, true, TLeave::minimise, 7.0, SIGHUP, "intro"});
}

TEST(OpenboxRuns, TheWindowsCloseWithAnotherWindowFocusedEndsTheFullScreenSplash) {
    QuitWhileHeld({"splash-close-other-focused", true, true, true, TLeave::anotherWindow, 1.0, 0, "splash"});
}

} // namespace runs_quit_while_held_test_cpp
} // namespace desktop

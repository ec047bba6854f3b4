// sway killed under the game running natively on it, at the title and in a level: the game's
// Wayland connection fails, which SDL tells only with the quit a player's own request sends. The
// game ends as when its X server is gone: at once, with status 1, the display named on its
// standard error and in its error log, and no GoodExit.dat (the run did not end well).
#include "desktop_checks.h"
#include "desktop_session.h"
#include "lock_checks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

namespace desktop {
namespace runs_lost_compositor_test_cpp {

// The game ends at its next look at the system's events, a frame away; a quit's fade instead
// would take its second and more.
constexpr double END_LINE = 2.0;
// The system's end of the process waits on all of its threads, and the last to go frees all of
// its memory: where that is a driver's thread of the lowest priority (Mesa's shader cache), it
// takes seconds on a busy machine. The lost connection's window went with the compositor.
constexpr double PROCESS_GONE_LINE = 20.0;

void CompositorKilled(bool inALevel) {
    TDesktopRun run;
    // sway refuses to run as root.
    if (!StartTheRun(run, {.programs = {"sway", "xdotool"},
                           .ordinaryUser = true,
                           .desktop = &TDesktopRun::StartSway,
                           .videoDriver = "wayland"}))
        return;
    const auto output = [&] { return run.output; };
    ASSERT_TRUE(run.ToTitle(output)) << run.Logs();
    if (inALevel) {
        ASSERT_TRUE(run.TitleToLevel(output)) << run.Logs();
        ASSERT_TRUE(ClockReaches(run, 1, 30)) << "the level's clock never ran" << run.Logs();
    }
    const double killed = Now();
    ASSERT_EQ(kill(run.desktopProcess.Pid(), SIGKILL), 0);
    const std::string words = "Lost the connection to the display " + run.waylandName + " (";
    const bool told =
        WaitUntil(END_LINE, [&] { return run.user.dir.Read("game.log").find(words) != std::string::npos; });
    const double toldAfter = Now() - killed;
    const bool ended = run.game.WaitExit(PROCESS_GONE_LINE);
    std::cout << (told ? "told " + std::to_string(toldAfter) + " s after sway's kill" : "never told") << "; "
              << (ended ? "gone " + std::to_string(Now() - killed) + " s after it" : "still running")
              << std::endl;
    ASSERT_TRUE(told) << "the game did not end for the lost connection within " << END_LINE << " s"
                      << run.Logs();
    ASSERT_TRUE(ended) << "the game's process was still there " << PROCESS_GONE_LINE << " s after"
                       << run.Logs();
    EXPECT_EQ(run.game.ExitStatus(), 1) << run.Logs();
    EXPECT_NE(run.user.dir.Read(run.user.UserPath("ErrorLog.txt")).find(words), std::string::npos)
        << "not in ErrorLog.txt" << run.Logs();
    EXPECT_FALSE(std::filesystem::exists(run.user.UserPath("GoodExit.dat"))) << run.Logs();
}

TEST(SwayRuns, TheCompositorKilledAtTheTitleEndsTheGameAsALostDisplay) {
    CompositorKilled(false);
}

TEST(SwayRuns, TheCompositorKilledInALevelEndsTheGameAsALostDisplay) {
    CompositorKilled(true);
}

} // namespace runs_lost_compositor_test_cpp
} // namespace desktop

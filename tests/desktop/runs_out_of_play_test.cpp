// The game out of play and back under X window managers: a taskbar's minimise and restore of the
// full-screen game in a level (openbox, xfwm4). The screenshots go to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace desktop {
namespace runs_out_of_play_test_cpp {

// The mean brightness of the rectangle: the picture dimmed under "Paused" is about half as bright.
double Brightness(const platform::PixmapRef& shot, const TRect& rect) {
    long sum = 0, count = 0;
    for (int y = rect.y; y < rect.y + rect.h; y += 4)
        for (int x = rect.x; x < rect.x + rect.w; x += 4, ++count) {
            const uint8_t* p = shot->At(x, y);
            sum += p[0] + p[1] + p[2];
        }
    return count ? double(sum) / double(count) : 0;
}

// A taskbar's minimise (xdotool windowminimize: the ICCCM's WM_CHANGE_STATE) of the full-screen game
// in a level, settled, within a second of an Alt+Enter back to full screen, and just before the
// game takes that Alt+Enter, as on a busy machine (the game held still meanwhile; where the key
// never comes to it, it comes back as the window it stayed). A minimise is no change of mode: the
// window stays minimised (not back at once as a dimmed window, "Paused" for good, the settings
// saying a window), full screen stays the setting, and the taskbar's restore (_NET_ACTIVE_WINDOW)
// brings the game back full screen and playing, though SDL 3 brings back as a window one whose
// full screen it lost over the minimise, which is no word of the desktop's. The window manager's
// Alt+F4 closes the game.
void MinimiseAndRestore(const TWindowManager& wm) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {wm.name, "xdotool", "dbus-run-session"}, .desktop = wm.start}))
        return;
    const std::string prefix = std::string(wm.name) + "-minimise";
    FullScreenToLevel(run, Output, prefix);
    if (::testing::Test::HasFatalFailure()) return;
    TXDisplay& x = *run.screen;
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    const TRect picture = Letterbox(Output());
    const double playing = Brightness(run.Screenshot(), picture);
    for (int round = 1; round <= 3; ++round) {
        const std::string when = "minimise " + std::to_string(round);
        if (round > 1) {
            // Out of full screen and back, then the minimise within a second.
            run.Press({"alt", "Return"});
            EXPECT_TRUE(WaitUntil(15, [&] { return x.Geometry(window()).w == 800; }))
                << when << ": Alt+Enter made no window";
            if (round == 3) kill(run.game.Pid(), SIGSTOP);
            run.Press({"alt", "Return"});
            Pause(0.5);
        }
        const std::string id = std::to_string(window());
        run.Xdotool({"windowminimize", id});
        // As long as the other answers of the window manager's are waited for: on a starved machine
        // its answer can take seconds.
        EXPECT_TRUE(WaitUntil(15, [&] { return x.Iconic(window()); }))
            << when << ": never minimised" << run.Logs();
        if (round == 3) kill(run.game.Pid(), SIGCONT);
        // Minimised for a while, as a player leaves it.
        const bool stayed = !WaitUntil(3, [&] { return !x.Iconic(window()); });
        EXPECT_TRUE(stayed) << when << ": the window came back by itself" << run.Logs();
        const std::string minimisedIn = run.Setting("FULL SCREEN");
        if (round > 1 && minimisedIn == "0") {
            // On a busy machine the Alt+Enter may never come to the game (the window manager gave
            // the new window the focus only later) or go with the focus: held (round 3) or only
            // starved (round 2), it stays a window. Round 2 then goes back to full screen for round 3.
            std::cout << when << ": the Alt+Enter did not come to the game before the minimise" << std::endl;
            run.Xdotool({"windowactivate", id});
            EXPECT_TRUE(WaitUntil(15, [&] { return !x.Iconic(window()) && x.Geometry(window()).w == 800; }))
                << when << ": the window restored as it was";
            EXPECT_EQ(run.Setting("FULL SCREEN"), "0") << when << ": the settings file after the restore";
            if (round == 3 || ::testing::Test::HasFailure()) break;
            run.Press({"alt", "Return"});
            ExpectCovering(run.WaitForCoverage(Output, prefix + "-full-screen-again", 15),
                           when + ", Alt+Enter after the restore");
            if (::testing::Test::HasFailure()) break;
            continue;
        }
        EXPECT_EQ(minimisedIn, "1") << when << ": the settings file while minimised";
        run.Xdotool({"windowactivate", id});
        ExpectCovering(run.WaitForCoverage(Output, prefix + "-restored-" + std::to_string(round), 15),
                       when + ", restored");
        const bool playsOn =
            WaitUntil(10, [&] { return Brightness(run.Screenshot(), picture) > 0.8 * playing; });
        EXPECT_TRUE(playsOn) << when << ": the restored game stays paused (dimmed)";
        EXPECT_EQ(run.Setting("FULL SCREEN"), "1") << when << ": the settings file after the restore";
        if (::testing::Test::HasFailure()) break;
    }
    run.Press({"alt", "F4"});
    run.ExpectCleanExit(30);
}

TEST(OpenboxRuns, AMinimisedFullScreenGameStaysMinimisedAndPlaysOnWhenRestored) {
    MinimiseAndRestore({"openbox", &TDesktopRun::StartOpenbox});
}

TEST(Xfwm4Runs, AMinimisedFullScreenGameStaysMinimisedAndPlaysOnWhenRestored) {
    MinimiseAndRestore({"xfwm4", &TDesktopRun::StartXfwm4});
}

} // namespace runs_out_of_play_test_cpp
} // namespace desktop

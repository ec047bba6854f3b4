// Monitors the X server names (RandR 1.5) that SDL 2 does not see: one output split in two
// (xrandr --setmonitor, as a desktop does for a wide or tiled screen) is one display to SDL 2,
// whose bounds span both. The screenshots go to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <sys/types.h>

namespace desktop {
namespace runs_monitors_test_cpp {

// The output's halves, side by side.
const TRect LEFT{0, 0, OUTPUT_W / 2, OUTPUT_H}, RIGHT{OUTPUT_W / 2, 0, OUTPUT_W / 2, OUTPUT_H};

// xrandr's geometry of a monitor: W/mmWxH/mmH+X+Y, at 96 dots an inch.
std::string Geometry(const TRect& monitor) {
    return std::to_string(monitor.w) + "/" + std::to_string(monitor.w * 254 / 960) + "x" +
           std::to_string(monitor.h) + "/" + std::to_string(monitor.h * 254 / 960) + "+" +
           std::to_string(monitor.x) + "+" + std::to_string(monitor.y);
}

// Runs xrandr's commands on the run's Xvfb. The run's own connection to the Xvfb keeps them: a server
// whose last client goes resets.
bool Xrandr(TDesktopRun& run, const std::string& monitors) {
    TProcess xrandr;
    return run.StartXClient(xrandr, {"sh", "-c", monitors}, "xrandr.log") && xrandr.WaitExit(10) &&
           xrandr.ExitStatus() == 0;
}

// Whether the game runs on SDL 3 (through sdl2-compat): its libraries as the process mapped them.
bool RunsOnSdl3(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL3") != std::string::npos) return true;
    return false;
}

// The output split in its halves: the left one the output's, the right one of no output.
std::string Split() {
    return "xrandr --setmonitor left " + Geometry(LEFT) + " screen && xrandr --setmonitor right " +
           Geometry(RIGHT) + " none";
}

// The windowed game on the title, on a 1280x720 output split in two 640x720 monitors: the window
// opens wholly on one monitor (the first: centred, it lies on both alike), made smaller with its
// proportions as the monitor cannot hold 800x600. Moved by the player onto the other monitor (a
// drag of its title bar ends as xdotool's windowmove), it comes back wholly on that monitor after
// the window manager's full screen (a pager's request), which covers that monitor, and after
// Alt+Enter twice; a click on the drawn Options opens it there. Centred on SDL's one display, the
// window would lie across the monitors' seam. The right monitor taken away and named again leaves
// the window where it is, wholly on the screen. The window manager (which reads the monitors as it
// starts) closes the game with Alt+F4.
void AWindowPutOnAMonitorComesBackThere(const TWindowManager& wm) {
    TDesktopRun run;
    const auto desktop = [&](TDesktopRun& r) { return Xrandr(r, Split()) && (r.*wm.start)(); };
    if (!StartTheRun(run,
                     {.programs = {wm.name, "xrandr", "xdotool"}, .fullScreen = false, .desktop = desktop}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const auto whollyOn = [&](const TRect& monitor) {
        return [&, monitor](const platform::PixmapRef& shot) {
            const TRect rect = gameWindow();
            return Within(x.WithFrame(window(), rect), monitor) && CheckLetterbox(shot, rect).pictureFilled;
        };
    };
    const std::string prefix = std::string(wm.name) + "-monitors";
    const auto expectWhollyOn = [&](const TRect& monitor, const char* side, const std::string& name,
                                    const std::string& when) {
        EXPECT_TRUE(whollyOn(monitor)(run.WaitForScreen(prefix + name, 15, whollyOn(monitor))))
            << when << ", the window with its frame is " << Describe(x.WithFrame(window(), gameWindow()))
            << ", not wholly on the " << side << " monitor " << Describe(monitor);
    };
    expectWhollyOn(LEFT, "left", "-start", "at the start");
    if (::testing::Test::HasFailure()) return CloseWithAltF4(run);

    const TRect framed = x.WithFrame(window(), gameWindow());
    const TRect inside = gameWindow();
    // As far right as it goes.
    run.Xdotool({"windowmove", std::to_string(window()),
                 std::to_string(OUTPUT_W - framed.w + inside.x - framed.x), std::to_string(inside.y)});
    const auto mostlyOnTheRight = [&] {
        const TRect rect = gameWindow();
        return rect.x + rect.w / 2 >= RIGHT.x;
    };
    ASSERT_TRUE(WaitUntil(10, mostlyOnTheRight))
        << "xdotool windowmove did not move the window onto the right monitor: it is "
        << Describe(x.WithFrame(window(), gameWindow()));
    run.SaveShot(run.Screenshot(), prefix + "-moved");

    const auto coversTheRight = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        const TCoverage coverage = CheckLetterbox(shot, RIGHT);
        return rect.x == RIGHT.x && rect.y == RIGHT.y && rect.w == RIGHT.w && rect.h == RIGHT.h &&
               coverage.bandsBlack && coverage.pictureFilled;
    };
    run.desktopChanges += 2;
    x.RequestFullScreen(window(), true);
    EXPECT_TRUE(coversTheRight(run.WaitForScreen(prefix + "-managers-full-screen", 15, coversTheRight)))
        << "in the window manager's full screen the window is " << Describe(gameWindow());
    EXPECT_TRUE(run.WaitForMilestone("desktop made the window full screen", 15)) << run.Logs();
    x.RequestFullScreen(window(), false);
    EXPECT_TRUE(run.WaitForMilestone("desktop made the window a window", 15)) << run.Logs();
    expectWhollyOn(RIGHT, "right", "-managers-full-screen-left", "out of the manager's full screen");

    // SDL 3 moves the window to its display's origin before it asks the window manager for full
    // screen: to SDL 3 the whole output is one display, so the game's own full screen lands on the
    // output's first monitor there. Leaving it, the window still comes back on the right.
    const bool sdl3 = RunsOnSdl3(run.game.Pid());
    const auto coversAMonitor = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        const TRect& on = rect.x == LEFT.x ? LEFT : RIGHT;
        return rect.x == on.x && rect.y == on.y && rect.w == on.w && rect.h == on.h &&
               CheckLetterbox(shot, on).pictureFilled;
    };
    run.Press({"alt", "Return"});
    const auto gameFullScreen = sdl3 ? std::function<bool(const platform::PixmapRef&)>(coversAMonitor)
                                     : std::function<bool(const platform::PixmapRef&)>(coversTheRight);
    EXPECT_TRUE(gameFullScreen(run.WaitForScreen(prefix + "-alt-enter-full-screen", 15, gameFullScreen)))
        << "after Alt+Enter the window is " << Describe(gameWindow()) << (sdl3 ? " (SDL 3)" : "");
    run.Press({"alt", "Return"});
    expectWhollyOn(RIGHT, "right", "-alt-enter-window", "after Alt+Enter twice");

    OpenTheOptions(run, [&](const platform::PixmapRef&) { return gameWindow(); });
    expectWhollyOn(RIGHT, "right", "-options", "on the options screen");

    const auto onTheScreen = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        return Within(x.WithFrame(window(), rect), Output()) && CheckLetterbox(shot, rect).pictureFilled;
    };
    struct TChange {
        std::string command, name;
    };
    const TChange changes[] = {
        {"xrandr --delmonitor right", "-right-taken-away"},
        {"xrandr --setmonitor right " + Geometry(RIGHT) + " none", "-right-named-again"}};
    for (const TChange& change : changes) {
        ASSERT_TRUE(Xrandr(run, change.command)) << run.Logs();
        Pause(1.5);
        EXPECT_TRUE(onTheScreen(run.WaitForScreen(prefix + change.name, 10, onTheScreen)))
            << "after " << change.command << " the window is "
            << Describe(x.WithFrame(window(), gameWindow()));
    }
    CloseWithAltF4(run);
}

TEST(MonitorsRuns, UnderOpenboxAWindowThePlayerPutOnAMonitorComesBackThereAfterFullScreen) {
    AWindowPutOnAMonitorComesBackThere({"openbox", &TDesktopRun::StartOpenbox});
}

} // namespace runs_monitors_test_cpp
} // namespace desktop

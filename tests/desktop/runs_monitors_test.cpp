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
#include <vector>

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

// The windowed game started on the output split in two, under the window manager (none: the bare X
// server), and on its title. False, with a failure or a skip, where the run cannot go on.
bool OnTheTitleOfTheSplitOutput(TDesktopRun& run, const TWindowManager* wm) {
    std::vector<std::string> programs = {"xrandr", "xdotool"};
    if (wm) programs.push_back(wm->name);
    const auto desktop = [&](TDesktopRun& r) { return Xrandr(r, Split()) && (!wm || (r.*wm->start)()); };
    if (!StartTheRun(run, {.programs = programs, .fullScreen = false, .desktop = desktop})) return false;
    EXPECT_TRUE(run.ToTitle(WindowArea(*run.screen, run.game))) << run.Logs();
    return !::testing::Test::HasFailure();
}

// Whether the game's window with its frame lies wholly on the monitor, its picture filled.
std::function<bool(const platform::PixmapRef&)> WhollyOn(TDesktopRun& run, const TRect& monitor) {
    return [&run, monitor](const platform::PixmapRef& shot) {
        TXDisplay& x = *run.screen;
        const TRect rect = WindowArea(x, run.game)();
        return Within(x.WithFrame(x.WindowOfProcess(run.game.Pid()), rect), monitor) &&
               CheckLetterbox(shot, rect).pictureFilled;
    };
}

// Whether the game's window is the monitor's size at its corner, the picture letterboxed in it.
std::function<bool(const platform::PixmapRef&)> Covers(TDesktopRun& run, const TRect& monitor) {
    return [&run, monitor](const platform::PixmapRef& shot) {
        const TRect rect = WindowArea(*run.screen, run.game)();
        const TCoverage coverage = CheckLetterbox(shot, monitor);
        return rect.x == monitor.x && rect.y == monitor.y && rect.w == monitor.w && rect.h == monitor.h &&
               coverage.bandsBlack && coverage.pictureFilled;
    };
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
    if (!OnTheTitleOfTheSplitOutput(run, &wm)) return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    const auto whollyOn = [&](const TRect& monitor) { return WhollyOn(run, monitor); };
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

    const auto coversTheRight = Covers(run, RIGHT);
    run.desktopChanges += 2;
    x.RequestFullScreen(window(), true);
    EXPECT_TRUE(coversTheRight(run.WaitForScreen(prefix + "-managers-full-screen", 15, coversTheRight)))
        << "in the window manager's full screen the window is " << Describe(gameWindow());
    EXPECT_TRUE(run.WaitForMilestone("desktop made the window full screen", 15)) << run.Logs();
    x.RequestFullScreen(window(), false);
    EXPECT_TRUE(run.WaitForMilestone("desktop made the window a window", 15)) << run.Logs();
    expectWhollyOn(RIGHT, "right", "-managers-full-screen-left", "out of the manager's full screen");

    // SDL 3 moves the window to its display's origin as it asks the window manager for full
    // screen, and to SDL 3 the whole output is one display: the game's own full screen still
    // covers the right monitor.
    run.Press({"alt", "Return"});
    EXPECT_TRUE(coversTheRight(run.WaitForScreen(prefix + "-alt-enter-full-screen", 15, coversTheRight)))
        << "after Alt+Enter the window is " << Describe(gameWindow())
        << (RunsOnSdl3(run.game.Pid()) ? " (SDL 3)" : "");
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

// With no window manager the game's own full screen is a window of the size of the monitor the
// player moved it to, at that monitor's corner: the right one, not the whole X screen or the first
// monitor. Out of it, the window comes back wholly on the right monitor, and a click on the drawn
// Options opens it there. The game's own Super+Q quits.
TEST(MonitorsRuns, WithNoWindowManagerAWindowMovedOntoTheRightMonitorComesBackThereAfterFullScreen) {
    TDesktopRun run;
    if (!OnTheTitleOfTheSplitOutput(run, nullptr)) return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    const auto whollyOn = [&](const TRect& monitor) { return WhollyOn(run, monitor); };
    const auto expectWhollyOnTheRight = [&](const std::string& name, const std::string& when) {
        EXPECT_TRUE(whollyOn(RIGHT)(run.WaitForScreen("none-monitors" + name, 15, whollyOn(RIGHT))))
            << when << ", the window is " << Describe(gameWindow()) << ", not wholly on the right monitor "
            << Describe(RIGHT);
    };
    ASSERT_TRUE(whollyOn(LEFT)(run.WaitForScreen("none-monitors-start", 15, whollyOn(LEFT))))
        << "at the start the window is " << Describe(gameWindow());
    run.Xdotool(
        {"windowmove", std::to_string(window()), std::to_string(RIGHT.x), std::to_string(gameWindow().y)});
    expectWhollyOnTheRight("-moved", "moved by xdotool");

    const auto coversTheRight = Covers(run, RIGHT);
    run.Press({"alt", "Return"});
    EXPECT_TRUE(coversTheRight(run.WaitForScreen("none-monitors-full-screen", 15, coversTheRight)))
        << "after Alt+Enter the window is " << Describe(gameWindow());
    run.Press({"alt", "Return"});
    expectWhollyOnTheRight("-alt-enter-window", "after Alt+Enter twice");
    OpenTheOptions(run, [&](const platform::PixmapRef&) { return gameWindow(); });
    expectWhollyOnTheRight("-options", "on the options screen");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// A monitor named partly past the screen's corner, in place of the output's own: the window is made
// smaller to fit what of it lies on the screen. Once the monitor is removed the screen holds 800x600
// again, and the window has it back, wholly on the screen, under openbox and with no window manager
// alike. others: monitors named besides, none of them under the window.
void ASizeMadeForAMonitorGoesWithIt(const char* name, const std::function<bool(TDesktopRun&)>& start,
                                    const std::string& others) {
    TDesktopRun run;
    std::vector<std::string> programs = {"xrandr", "xdotool"};
    if (name != std::string("none")) programs.push_back(name);
    if (!StartTheRun(run, {.programs = programs, .fullScreen = false, .desktop = start})) return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const std::string prefix = std::string(name) + "-corner-monitor";
    // 600x600, 320x220 of it on the screen.
    const TRect corner{OUTPUT_W - 320, OUTPUT_H - 220, 600, 600}, onScreen{corner.x, corner.y, 320, 220};
    ASSERT_TRUE(Xrandr(run, "xrandr --setmonitor corner " + Geometry(corner) + " screen" + others))
        << run.Logs();
    const auto smaller = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        return rect.w < 800 && rect.h < 600 && Within(x.WithFrame(window(), rect), onScreen) &&
               CheckLetterbox(shot, rect).pictureFilled;
    };
    ASSERT_TRUE(smaller(run.WaitForScreen(prefix + "-named", 15, smaller)))
        << "on the corner's monitor the window is " << Describe(x.WithFrame(window(), gameWindow()));
    ASSERT_TRUE(Xrandr(run, "xrandr --delmonitor corner")) << run.Logs();
    const auto fullSize = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        return rect.w == 800 && rect.h == 600 && Within(x.WithFrame(window(), rect), Output()) &&
               CheckLetterbox(shot, rect).pictureFilled;
    };
    EXPECT_TRUE(fullSize(run.WaitForScreen(prefix + "-removed", 15, fullSize)))
        << "the corner's monitor removed, the window is " << Describe(x.WithFrame(window(), gameWindow()));
    OpenTheOptions(run, [&](const platform::PixmapRef&) { return gameWindow(); });
    if (name != std::string("none")) return CloseWithAltF4(run);
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

TEST(MonitorsRuns, UnderOpenboxASizeMadeForAMonitorPartlyPastTheScreenGoesWithTheMonitor) {
    ASizeMadeForAMonitorGoesWithIt(
        "openbox", [](TDesktopRun& r) { return r.StartOpenbox(); }, "");
}

TEST(MonitorsRuns, WithNoWindowManagerASizeMadeForAMonitorPartlyPastTheScreenGoesWithTheMonitor) {
    // With one monitor and no window manager's work area, the game goes by the whole X screen: a
    // second monitor, 1x1 in the other corner, has it read the monitors.
    const TRect dot{0, 0, 1, 1};
    ASizeMadeForAMonitorGoesWithIt(
        "none", [](TDesktopRun&) { return true; }, " && xrandr --setmonitor dot " + Geometry(dot) + " none");
}

} // namespace runs_monitors_test_cpp
} // namespace desktop

// Where the game's window lies as the desktop changes under it: a screen made smaller or turned
// through RandR, a dock coming and going over a window the player moved (openbox, metacity), and
// the window manager replaced by i3, whose tile the picture is letterboxed in. The screenshots go
// to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace desktop {
namespace runs_window_placement_test_cpp {

// The same rectangle.
bool Same(const TRect& a, const TRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The 32-bit items of a property of the window, none where it has none.
std::vector<long> Items(TXDisplay& x, unsigned long window, const char* property) {
    Display* d = static_cast<Display*>(x.Connection());
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(d, window, XInternAtom(d, property, False), 0, 64, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32) items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return items;
}

// The window manager's usable area of the current desktop (_NET_WORKAREA): the screen less the docks.
TRect WorkArea(TXDisplay& x) {
    Display* d = static_cast<Display*>(x.Connection());
    const std::vector<long> areas = Items(x, DefaultRootWindow(d), "_NET_WORKAREA");
    const std::vector<long> current = Items(x, DefaultRootWindow(d), "_NET_CURRENT_DESKTOP");
    const size_t desktop = current.size() == 1 ? size_t(current[0]) : 0;
    if (areas.size() < 4 * (desktop + 1)) return {};
    return {int(areas[4 * desktop]), int(areas[4 * desktop + 1]), int(areas[4 * desktop + 2]),
            int(areas[4 * desktop + 3])};
}

// A panel of another program's: a window of the dock type across the screen's top or foot, keeping
// its height from other windows through _NET_WM_STRUT_PARTIAL and _NET_WM_STRUT, on an X connection
// of its own. It goes with the object, or at Remove.
class TDock {
public:
    TDock(const std::string& display, bool top, int height, int screenW, int screenH)
        : d(XOpenDisplay(display.c_str())) {
        if (!d) return;
        const int y = top ? 0 : screenH - height;
        XSetWindowAttributes attributes{};
        attributes.background_pixel = 0x5f87af;
        window = XCreateWindow(d, DefaultRootWindow(d), 0, y, unsigned(screenW), unsigned(height), 0,
                               CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
        XStoreName(d, window, "sleetwhistle test dock");
        const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&type), 1);
        // left, right, top, bottom; then where along each side: the whole width.
        long strut[12] = {};
        (top ? strut[2] : strut[3]) = height;
        (top ? strut[9] : strut[11]) = screenW - 1;
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 4);
        XSizeHints hints{};
        hints.flags = PPosition | PSize;
        hints.x = 0;
        hints.y = y;
        hints.width = screenW;
        hints.height = height;
        XSetWMNormalHints(d, window, &hints);
        XMapWindow(d, window);
        XSync(d, False);
    }
    ~TDock() { Remove(); }
    TDock(const TDock&) = delete;
    TDock& operator=(const TDock&) = delete;
    bool Open() const { return d != nullptr; }
    void Remove() {
        if (!d) return;
        XDestroyWindow(d, window);
        XSync(d, False);
        XCloseDisplay(d);
        d = nullptr;
    }

private:
    Display* d = nullptr;
    Window window = 0;
};

// openbox ends and i3 takes over the screen with the game running, started full screen or in a
// window: in a window (i3 tiles the one it finds, Alt+Enter out of full screen included) the
// picture is letterboxed in the size i3 gave it and a click on the drawn Options opens it. i3 gives
// the window a size the game never asked for: a picture kept at 800x600 would sit in the tile's
// corner, the clicks mapped as if it sat at the top. Alt+Enter makes full screen over the screen and
// a window again; i3's binding closes the game.
void ReplaceTheWindowManager(bool fullScreen) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"openbox", "i3", "xdotool"},
                           .fullScreen = fullScreen,
                           .desktop = &TDesktopRun::StartOpenbox}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(fullScreen ? std::function<TRect()>(Output) : gameWindow)) << run.Logs();
    run.desktopProcess.Stop();
    ASSERT_TRUE(run.StartI3()) << run.Logs();
    if (fullScreen) {
        ExpectCovering(run.WaitForCoverage(Output, "replaced-full-screen", 15), "full screen under i3");
        run.Press({"alt", "Return"});
    }
    const std::string prefix = fullScreen ? "replaced-from-full-screen" : "replaced-from-window";
    const auto letterboxed = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        const TCoverage coverage = CheckLetterbox(shot, rect);
        return coverage.bandsBlack && coverage.pictureFilled;
    };
    EXPECT_TRUE(letterboxed(run.WaitForScreen(prefix + "-tiled", 15, letterboxed)))
        << "the picture is not letterboxed in i3's tile " << Describe(gameWindow());
    // A player's look at the new window before the click; on a busy machine the first click may
    // come while i3 still moves the window, so it is clicked again, at the same drawn Options,
    // until the options screen shows: a picture whose clicks were mapped wrongly never opens it.
    Pause(2);
    OpenTheOptions(run, [&](const platform::PixmapRef&) { return gameWindow(); });
    if (::testing::Test::HasFatalFailure()) return;
    run.SaveShot(run.Screenshot(), prefix + "-options");
    run.Press({"alt", "Return"});
    ExpectCovering(run.WaitForCoverage(Output, prefix + "-full-screen", 15), "Alt+Enter to full screen");
    run.Press({"alt", "Return"});
    EXPECT_TRUE(letterboxed(run.WaitForScreen(prefix + "-window-again", 15, letterboxed)))
        << "after Alt+Enter again the picture is not letterboxed in " << Describe(gameWindow());
    run.Press({"alt", "shift", "q"});
    run.ExpectCleanExit(30);
}

TEST(ReplacedWindowManagerRuns, FromFullScreenTheNewManagersSizeIsLetterboxedAndTheClicksHitThePicture) {
    ReplaceTheWindowManager(true);
}

TEST(ReplacedWindowManagerRuns, FromAWindowTheNewManagersSizeIsLetterboxedAndTheClicksHitThePicture) {
    ReplaceTheWindowManager(false);
}

// The screen made smaller through RandR (a player's new resolution, a monitor unplugged) under the
// full-screen game under openbox: Alt+Enter to a window puts the window wholly on the new screen,
// centred, not where the old screen's centre was (partly or mostly off the new one), the picture
// filling it, made smaller where the screen cannot hold 800x600. openbox's Alt+F4 closes the game.
// With lateManager, openbox is held still for a second around the Alt+Enter, as on a busy machine:
// it answers after SDL 3 stopped waiting (the window's place asked meanwhile makes SDL 3 ask for
// full screen again) and tells the window's frame only after SDL 2 placed the window (whose title
// bar would overshoot the screen's foot).
void ShrinkTheScreen(const TRect& screen, bool lateManager = false) {
    TDesktopRun run;
    if (!StartTheRun(run,
                     {.programs = {"openbox", "xrandr", "xdotool"}, .desktop = &TDesktopRun::StartOpenbox}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(Output)) << run.Logs();
    const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
    SetTheScreen(run, screen);
    if (::testing::Test::HasFatalFailure()) return;
    if (lateManager) kill(run.desktopProcess.Pid(), SIGSTOP);
    run.Press({"alt", "Return"});
    if (lateManager) {
        Pause(1);
        kill(run.desktopProcess.Pid(), SIGCONT);
    }
    const auto wholly = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        return rect.w < screen.w && rect.x > 0 && rect.y > 0 && rect.x + rect.w < screen.w &&
               rect.y + rect.h < screen.h && CheckLetterbox(shot, rect).pictureFilled;
    };
    const std::string name = "randr-window-" + size + (lateManager ? "-late" : "");
    // On two shared cores a late manager's answer and the game's first frames in the window take
    // over 15 s.
    EXPECT_TRUE(wholly(run.WaitForScreen(name, 30, wholly)))
        << "at " << size << " the game's window is " << Describe(gameWindow());
    // And so it stays once the window manager has done all it does: a screenshot and the window's
    // place may be a moment apart while it places the window.
    Pause(1.5);
    const platform::PixmapRef settled = run.Screenshot();
    run.SaveShot(settled, name + "-settled");
    EXPECT_TRUE(wholly(settled)) << "at " << size << " the game's window became " << Describe(gameWindow());
    const TRect rect = gameWindow();
    EXPECT_LE(std::abs((rect.x + rect.w / 2) - screen.w / 2), 2) << "not centred at " << size;
    run.Press({"alt", "F4"});
    run.ExpectCleanExit(30);
}

TEST(RandRRuns, At960x540TheWindowLiesWhollyOnTheScreen) {
    ShrinkTheScreen({0, 0, 960, 540});
}

TEST(RandRRuns, At640x480TheWindowLiesWhollyOnTheScreen) {
    ShrinkTheScreen({0, 0, 640, 480});
}

TEST(RandRRuns, At960x540UnderALateWindowManagerTheWindowLiesWhollyOnTheScreen) {
    ShrinkTheScreen({0, 0, 960, 540}, true);
}

// The screen changed through RandR under the windowed game on the title (a new resolution, a
// portrait screen, a monitor unplugged and plugged back): the window is placed wholly on the screen
// as it is now, centred, smaller with its proportions where the screen cannot hold it, and a click
// on the drawn Options opens it. openbox leaves a window where it was, partly off the new screen:
// the game places it itself.
TEST(RandRRuns, AScreenChangedUnderTheWindowHasItPlacedWhollyOnTheNewOne) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"openbox", "xrandr", "xdotool"},
                           .fullScreen = false,
                           .desktop = &TDesktopRun::StartOpenbox}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const TRect screens[] = {{0, 0, 960, 540}, {0, 0, 540, 720}, {0, 0, OUTPUT_W, OUTPUT_H}};
    bool optionsOpen = false;
    for (const TRect& screen : screens) {
        SetTheScreen(run, screen);
        if (HasFatalFailure()) return;
        const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
        const auto wholly = [&](const platform::PixmapRef& shot) {
            const TRect rect = gameWindow();
            return rect.w > 0 && rect.x > 0 && rect.y > 0 && rect.x + rect.w < screen.w &&
                   rect.y + rect.h < screen.h && std::abs((rect.x + rect.w / 2) - screen.w / 2) <= 2 &&
                   CheckLetterbox(shot, rect).pictureFilled;
        };
        EXPECT_TRUE(wholly(run.WaitForScreen("randr-windowed-" + size, 15, wholly)))
            << "at " << size << " the game's window is " << Describe(gameWindow());
        if (!optionsOpen) {
            // The picture fades back in after the change (still dim when the window is first in
            // place), and the menus take no click while a fade runs: a click in that moment does
            // nothing, and the player clicks again. A click the window misplaces fails both times.
            for (int click = 0; click < 2 && !optionsOpen; ++click) {
                const TScreenPoint options = ScreenPoint(gameWindow(), 593, 551);
                run.Click(options.x, options.y);
                optionsOpen = WaitUntil(
                    10, [&] { return SwitchShown(run, run.Screenshot(), gameWindow()).has_value(); });
            }
            EXPECT_TRUE(optionsOpen) << "at " << size << " two clicks on the drawn Options did not open it";
            run.SaveShot(run.Screenshot(), "randr-windowed-" + size + "-options");
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(gameWindow().w, 800) << "back on the first screen";
    CloseWithAltF4(run);
}

// The windowed game on the title, moved by the player (xdotool windowmove, as a drag of its title
// bar ends): a 40-pixel dock appears at the top of the screen and goes again, each time changing the
// window manager's usable area (_NET_WORKAREA); the window, wholly within the usable area, stays
// where the player put it, past the game's reads of the desktop and its timers: a game that placed
// its window again, centred, at every change of the usable area would undo the player's move. A
// dock at the foot that now covers the window's foot has it placed again wholly within the usable
// area; then the screen made smaller through RandR has it placed wholly on the new screen, centred,
// and a click on the drawn Options opens it. The window manager's Alt+F4 closes the game.
void ADockComesAndGoesOverAMovedWindow(const TWindowManager& wm) {
    TDesktopRun run;
    if (!StartTheRun(run,
                     {.programs = {wm.name, "xdotool", "xrandr"}, .fullScreen = false, .desktop = wm.start}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const std::string prefix = std::string(wm.name) + "-dock";
    const TRect screen = Output();
    ASSERT_TRUE(WaitUntil(15, [&] { return Same(WorkArea(x), screen); }))
        << wm.name << " tells the usable area " << Describe(WorkArea(x));
    // Settled where the game placed it, then moved.
    TRect placed;
    ASSERT_TRUE(WaitUntil(15,
                          [&] {
                              const TRect before = gameWindow();
                              Pause(0.5);
                              placed = gameWindow();
                              return placed.w == 800 && placed.h == 600 && Same(before, placed);
                          }))
        << "the window did not settle: " << Describe(placed);
    run.Xdotool({"windowmove", std::to_string(window()), "60", "86"});
    TRect moved;
    ASSERT_TRUE(WaitUntil(10,
                          [&] {
                              const TRect before = gameWindow();
                              Pause(0.5);
                              moved = gameWindow();
                              return !Same(moved, placed) && Same(before, moved);
                          }))
        << "xdotool windowmove did not move the window from " << Describe(placed);
    const TRect movedFrame = x.WithFrame(window(), moved);
    std::cout << wm.name << ": the window moved from " << Describe(placed) << " to " << Describe(moved)
              << ", with its frame " << Describe(movedFrame) << std::endl;
    run.SaveShot(run.Screenshot(), prefix + "-moved");
    const int placements = run.TraceCount("window placed");
    // Past the game's reads of the desktop (every 250 ms) and the times it waits (a frame told
    // late, a size kept): 4.5 s.
    const auto staysMoved = [&](const std::string& name, const std::string& when) {
        const bool moves = WaitUntil(4.5, [&] { return !Same(gameWindow(), moved); });
        run.SaveShot(run.Screenshot(), name);
        EXPECT_FALSE(moves) << when << ": the window the player put at " << Describe(moved) << " went to "
                            << Describe(gameWindow()) << "; the game placed it "
                            << run.TraceCount("window placed") - placements << " times meanwhile\n"
                            << run.user.dir.Read("trace.txt");
    };
    const TRect belowTheTop{0, 40, screen.w, screen.h - 40};
    ASSERT_TRUE(Within(movedFrame, belowTheTop))
        << "the moved window " << Describe(movedFrame) << " would lie under the dock";
    {
        TDock dock(run.XDisplay, true, 40, screen.w, screen.h);
        ASSERT_TRUE(dock.Open());
        ASSERT_TRUE(WaitUntil(10, [&] { return Same(WorkArea(x), belowTheTop); }))
            << wm.name << " did not take the dock's strut: the usable area is " << Describe(WorkArea(x));
        staysMoved(prefix + "-top", "with a dock at the top");
        dock.Remove();
        ASSERT_TRUE(WaitUntil(10, [&] { return Same(WorkArea(x), screen); }))
            << "with the dock gone the usable area is " << Describe(WorkArea(x));
        staysMoved(prefix + "-gone", "with the dock gone");
    }
    if (::testing::Test::HasFailure()) {
        CloseWithAltF4(run);
        return;
    }
    // A dock at the foot covers the moved window's foot: it is placed again, wholly above the dock.
    const TRect aboveTheFoot{0, 0, screen.w, screen.h - 40};
    ASSERT_FALSE(Within(movedFrame, aboveTheFoot)) << "the moved window " << Describe(movedFrame)
                                                   << " lies above the foot's dock: the case proves nothing";
    {
        TDock dock(run.XDisplay, false, 40, screen.w, screen.h);
        ASSERT_TRUE(dock.Open());
        ASSERT_TRUE(WaitUntil(10, [&] { return Same(WorkArea(x), aboveTheFoot); }))
            << wm.name << " did not take the dock's strut: the usable area is " << Describe(WorkArea(x));
        const auto above = [&](const platform::PixmapRef& shot) {
            const TRect rect = gameWindow();
            return rect.w == 800 && Within(x.WithFrame(window(), rect), aboveTheFoot) &&
                   CheckLetterbox(shot, rect).pictureFilled;
        };
        EXPECT_TRUE(above(run.WaitForScreen(prefix + "-foot", 10, above)))
            << "with a dock at the foot, the window with its frame is "
            << Describe(x.WithFrame(window(), gameWindow())) << ", not wholly within "
            << Describe(aboveTheFoot);
        dock.Remove();
        ASSERT_TRUE(WaitUntil(10, [&] { return Same(WorkArea(x), screen); }))
            << "with the dock gone the usable area is " << Describe(WorkArea(x));
    }
    // The screen changed: the window is placed wholly on the new one, centred, made smaller with its
    // proportions where it cannot hold 800x600 (as RandRRuns checks).
    const TRect smaller{0, 0, 960, 540};
    SetTheScreen(run, smaller);
    if (::testing::Test::HasFatalFailure()) return;
    const auto wholly = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        return rect.w > 0 && rect.x > 0 && rect.y > 0 && rect.x + rect.w < smaller.w &&
               rect.y + rect.h < smaller.h && std::abs((rect.x + rect.w / 2) - smaller.w / 2) <= 2 &&
               CheckLetterbox(shot, rect).pictureFilled;
    };
    EXPECT_TRUE(wholly(run.WaitForScreen(prefix + "-randr-960x540", 15, wholly)))
        << "at 960x540 the game's window is " << Describe(gameWindow());
    // The picture scaled to the window, and the clicks with it: the drawn Options opens the options
    // (clicked again where the first click came while the picture faded back in).
    bool optionsOpen = false;
    for (int click = 0; click < 2 && !optionsOpen && run.game.Running(); ++click) {
        const TScreenPoint options = ScreenPoint(gameWindow(), 593, 551);
        run.Click(options.x, options.y);
        optionsOpen =
            WaitUntil(10, [&] { return SwitchShown(run, run.Screenshot(), gameWindow()).has_value(); });
    }
    run.SaveShot(run.Screenshot(), prefix + "-randr-960x540-options");
    EXPECT_TRUE(optionsOpen) << "at 960x540 two clicks on the drawn Options did not open it";
    CloseWithAltF4(run);
}

TEST(OpenboxRuns, ADockComingAndGoingLeavesAMovedWindowWhereThePlayerPutIt) {
    ADockComesAndGoesOverAMovedWindow({"openbox", &TDesktopRun::StartOpenbox});
}

TEST(MetacityRuns, ADockComingAndGoingLeavesAMovedWindowWhereThePlayerPutIt) {
    ADockComesAndGoesOverAMovedWindow({"metacity", &TDesktopRun::StartMetacity});
}

} // namespace runs_window_placement_test_cpp
} // namespace desktop

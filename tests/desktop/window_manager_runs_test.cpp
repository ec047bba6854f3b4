// Runs of the windowed game under X window managers with rules of their own for its window: metacity's
// full screen, asked by a pager and by its own key, in and out; and a dock appearing and going over a
// window the player moved (openbox and metacity), then a screen changed through RandR. The screenshots
// go to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
namespace window_manager_runs_test_cpp {

#define REQUIRE_PROGRAMS(...)                                                                                \
    do {                                                                                                     \
        const std::string missing = TDesktopRun::Missing({__VA_ARGS__});                                     \
        ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";                                    \
    } while (false)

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

// The window with the frame the window manager draws around it (_NET_FRAME_EXTENTS).
TRect WithFrame(TXDisplay& x, unsigned long window, const TRect& inside) {
    const std::vector<long> frame = Items(x, window, "_NET_FRAME_EXTENTS");
    if (frame.size() != 4) return inside;
    return {inside.x - int(frame[0]), inside.y - int(frame[2]), inside.w + int(frame[0] + frame[1]),
            inside.h + int(frame[2] + frame[3])};
}

bool Within(const TRect& inner, const TRect& outer) {
    return inner.w > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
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

// metacity's full screen on the windowed game on the options screen: a pager's request in and out
// (the EWMH client message, as wmctrl -b add,fullscreen sends it), then metacity's own key, its
// toggle-fullscreen bound to Alt+F11, in and out, and Alt+Enter after it. After each, the picture,
// the options' switch and the settings show the same mode (ExpectTheMode): the desktop's change is
// the player's choice. It used to do nothing: the window's smallest and largest sizes are one, and
// metacity offers no full screen (_NET_WM_ACTION_FULLSCREEN) to a window that cannot grow. metacity's
// Alt+F4 closes the game.
TEST(MetacityRuns, ThePagersAndItsKeysFullScreenAreThePlayersChoiceInAndOut) {
    REQUIRE_PROGRAMS("Xvfb", "metacity", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartMetacity()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const auto windowIn = [&](const platform::PixmapRef&) { return gameWindow(); };
    OpenTheOptions(run, windowIn);
    if (HasFatalFailure()) return;
    struct TStep {
        std::function<void()> act;
        bool fullScreen;
        bool desktops; // the desktop's own command, not the game's switch
        const char* what;
    };
    const TStep steps[] = {
        {[&] { x.RequestFullScreen(window(), true); }, true, true, "a pager's request for full screen"},
        {[&] { x.RequestFullScreen(window(), false); }, false, true, "a pager's request out of full screen"},
        {[&] {
             run.Press({"alt", "F11"});
         },
         true, true, "metacity's toggle-fullscreen key (Alt+F11)"},
        {[&] {
             run.Press({"alt", "F11"});
         },
         false, true, "metacity's toggle-fullscreen key again"},
        {[&] {
             run.Press({"alt", "Return"});
         },
         true, false, "Alt+Enter after metacity's window"},
    };
    int number = 0;
    for (const TStep& step : steps) {
        if (step.desktops) ++run.desktopChanges;
        step.act();
        ExpectTheMode(run, step.fullScreen, windowIn, "metacity-desktop-" + std::to_string(++number),
                      std::string("after ") + step.what);
        if (HasFailure()) {
            std::cout << "metacity allows the game's window: " << [&] {
                Display* d = static_cast<Display*>(x.Connection());
                Atom type = None;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                std::string names;
                if (XGetWindowProperty(d, window(), XInternAtom(d, "_NET_WM_ALLOWED_ACTIONS", False), 0, 64,
                                       False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
                    data) {
                    for (unsigned long i = 0; i < count; ++i) {
                        char* name = XGetAtomName(d, reinterpret_cast<Atom*>(data)[i]);
                        names += std::string(" ") + (name ? name : "?");
                        if (name) XFree(name);
                    }
                    XFree(data);
                }
                return names;
            }() << std::endl;
            break;
        }
    }
    const bool allPassed = !HasFailure();
    run.Press({"alt", "F4"});
    run.ExpectCleanExit(30);
    if (allPassed) {
        EXPECT_EQ(run.Setting("FULL SCREEN"), "1") << "after the close";
    }
}

// The windowed game on the title, moved by the player (xdotool windowmove, as a drag of its title
// bar ends): a 40-pixel dock appears at the top of the screen and goes again, each time changing the
// window manager's usable area (_NET_WORKAREA); the window, wholly within the usable area, stays
// where the player put it, past the game's reads of the desktop and its timers. It used to be placed
// again, centred, at every change of the usable area. A dock at the foot that now covers the window's
// foot has it placed again wholly within the usable area; then the screen made smaller through RandR
// has it placed wholly on the new screen, centred, and a click on the drawn Options opens it. The
// window manager's Alt+F4 closes the game.
void ADockComesAndGoesOverAMovedWindow(const TWindowManager& wm) {
    REQUIRE_PROGRAMS("Xvfb", wm.name, "xdotool", "xrandr");
    TDesktopRun run;
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE((run.*wm.start)()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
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
    const TRect movedFrame = WithFrame(x, window(), moved);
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
            return rect.w == 800 && Within(WithFrame(x, window(), rect), aboveTheFoot) &&
                   CheckLetterbox(shot, rect).pictureFilled;
        };
        EXPECT_TRUE(above(run.WaitForScreen(prefix + "-foot", 10, above)))
            << "with a dock at the foot, the window with its frame is "
            << Describe(WithFrame(x, window(), gameWindow())) << ", not wholly within "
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

} // namespace window_manager_runs_test_cpp
} // namespace desktop

// The desktop's own full-screen commands on the windowed game, taken as the player's choice as
// Alt+Enter is: weston's and i3's keys, xfwm4's Alt+F11 (also soon after the game's own switch),
// metacity's key and a pager's request. After each, the picture, the options' switch and the
// settings file show the same mode. The screenshots go to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace desktop {
namespace runs_desktops_full_screen_test_cpp {

// On the options screen, opened from the title in a window: the desktop's own full-screen command
// (its keys) makes the game full screen, Alt+Enter a window and full screen again, the desktop's
// command a window, and Alt+Enter full screen again. After each, the picture, the switch and the
// settings show the same mode (ExpectTheMode): the desktop's change is taken as the player's
// choice, and the next Alt+Enter goes to the other mode. The screenshots are
// <prefix>-desktop-<step>.png.
void FollowTheDesktopsFullScreen(TDesktopRun& run, const std::vector<std::string>& desktopKeys,
                                 const std::function<TRect(const platform::PixmapRef&)>& windowIn,
                                 const std::string& prefix) {
    OpenTheOptions(run, windowIn);
    if (::testing::Test::HasFatalFailure()) return;
    const std::vector<std::string> altEnter = {"alt", "Return"};
    struct TDesktopStep {
        std::vector<std::string> keys;
        bool fullScreen;
        const char* what;
    };
    const TDesktopStep steps[] = {
        {desktopKeys, true, "the desktop's full screen"},
        {altEnter, false, "Alt+Enter after the desktop's full screen"},
        {altEnter, true, "Alt+Enter again"},
        {desktopKeys, false, "the desktop's command out of full screen"},
        {altEnter, true, "Alt+Enter after the desktop's window"},
    };
    run.desktopChanges += 2;
    int number = 0;
    for (const TDesktopStep& step : steps) {
        run.Press(step.keys);
        ExpectTheMode(run, step.fullScreen, windowIn, prefix + "-desktop-" + std::to_string(++number),
                      std::string("after ") + step.what);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// weston's own full screen, its Super+Shift+F: weston sends the game's window a configure in the
// full-screen state (and out of it), which the game sees only through SDL. Started in a window on
// a black desktop, on the options screen: the compositor's full screen in and out is the player's
// choice, as Alt+Enter is. Super+Q quits, full screen kept.
TEST(WestonRuns, TheCompositorsOwnFullScreenIsThePlayersChoiceInAndOut) {
    TDesktopRun run;
    TRect window;
    if (!StartInAWindowOnBlackWeston(run, window)) return;
    // The window is the one lit block of the screen; full screen, the picture is.
    const auto windowIn = [](const platform::PixmapRef& shot) { return LitBlock(shot); };
    ASSERT_TRUE(run.ToTitle([&] { return LitBlock(run.Screenshot()); })) << run.Logs();
    FollowTheDesktopsFullScreen(run, {"super", "shift", "f"}, windowIn, "weston");
    if (HasFatalFailure()) return;
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
    EXPECT_EQ(run.Setting("FULL SCREEN"), "1") << "after Super+Q";
}

// i3's own full screen, its Mod+f (bound to Super+F here, as i3's configuration binds it): i3 takes
// the key and makes the window full screen itself, sending the game nothing but the new state and
// size. Started in a window, on the options screen: the desktop's full screen in and out is the
// player's choice, as Alt+Enter is, so the settings and the switch follow it (left at a window, the
// next Alt+Enter would change nothing to be seen), and so is a pager's request out of full screen.
// i3's binding closes the game, the window kept.
TEST(I3Runs, TheWindowManagersOwnFullScreenIsThePlayersChoiceInAndOut) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"i3", "xdotool"},
                           .fullScreen = false,
                           .desktop = &TDesktopRun::StartI3,
                           .loaded = true}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    EXPECT_TRUE(WaitUntil(15, [&] { return gameWindow().w == 800 && gameWindow().h == 600; }))
        << "the game's window is " << Describe(gameWindow());
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const auto windowIn = [&](const platform::PixmapRef&) { return gameWindow(); };
    FollowTheDesktopsFullScreen(run, {"super", "f"}, windowIn, "i3");
    if (HasFatalFailure()) return;
    // A pager's request, the EWMH client message to the root window, which i3 carries out.
    ++run.desktopChanges;
    x.RequestFullScreen(x.WindowOfProcess(run.game.Pid()), false);
    ExpectTheMode(run, false, windowIn, "i3-desktop-pager", "after a pager's request out of full screen");
    if (HasFatalFailure()) return;
    run.Press({"alt", "shift", "q"});
    run.ExpectCleanExit(30);
    EXPECT_EQ(run.Setting("FULL SCREEN"), "0") << "after the close";
}

// xfwm4's own full screen, its Alt+F11, on the windowed game on the options screen, in and out, each
// followed by Alt+Enter, as i3's above. xfwm4 refuses full screen to a window whose largest size is
// smaller than the screen: the game's window must offer to grow for Alt+F11 to do anything. Out of
// full screen the window is 800x600 again. xfwm4's Alt+F4 closes the game.
TEST(Xfwm4Runs, TheWindowManagersOwnFullScreenIsThePlayersChoiceInAndOut) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"xfwm4", "dbus-run-session", "xdotool"},
                           .fullScreen = false,
                           .desktop = &TDesktopRun::StartXfwm4,
                           .loaded = true}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    const auto windowIn = [&](const platform::PixmapRef&) { return gameWindow(); };
    FollowTheDesktopsFullScreen(run, {"alt", "F11"}, windowIn, "xfwm4");
    if (HasFatalFailure()) return;
    run.Press({"alt", "F4"});
    run.ExpectCleanExit(30);
    EXPECT_EQ(run.Setting("FULL SCREEN"), "1") << "after the close";
}

// xfwm4's own full screen (Alt+F11) soon after a switch (the game's Alt+Enter to a window, or xfwm4's
// own Alt+F11 out of the game's full screen), a gap of seconds after it. xfwm4 drops the window's
// frame as it makes it full screen, which looks like a frame told late: a game that took it so would
// place its 800x600 window over the full screen again, the window 800x600 while xfwm4, the settings
// and the switch say full screen. The window and the picture cover the screen, and stay so.
void QuickFullScreenUnderXfwm4(const std::string& firstKey, double gap, const std::string& name) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"xfwm4", "dbus-run-session", "xdotool"},
                           .desktop = &TDesktopRun::StartXfwm4,
                           .loaded = true}))
        return;
    TXDisplay& x = *run.screen;
    const auto gameWindow = WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(Output)) << run.Logs();
    const auto covers = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        const TCoverage coverage = CheckLetterbox(shot, Output());
        return rect.x == 0 && rect.y == 0 && rect.w == OUTPUT_W && rect.h == OUTPUT_H &&
               coverage.bandsBlack && coverage.pictureFilled && run.Setting("FULL SCREEN") == "1";
    };
    const std::string what =
        "Alt+" + firstKey + ", then Alt+F11 " + std::to_string(gap).substr(0, 3) + " s later";
    run.Press({"alt", firstKey});
    EXPECT_TRUE(WaitUntil(10, [&] { return gameWindow().w == 800; })) << what << ": no window";
    Pause(gap);
    run.Press({"alt", "F11"});
    run.desktopChanges += firstKey == "F11" ? 2 : 1;
    EXPECT_TRUE(covers(run.WaitForScreen(name, 15, covers)))
        << what << ": the window is " << Describe(gameWindow());
    // Past the moments the game waits for the desktop's answer and for a late frame.
    Pause(4.5);
    const platform::PixmapRef settled = run.Screenshot();
    run.SaveShot(settled, name + "-settled");
    EXPECT_TRUE(covers(settled)) << what << ": the window became " << Describe(gameWindow());
    run.Press({"alt", "F4"});
    run.ExpectCleanExit(30);
}

TEST(Xfwm4Runs, ItsOwnFullScreenWithinASecondOfTheGamesSwitchToAWindowCoversTheScreen) {
    QuickFullScreenUnderXfwm4("Return", 0.8, "xfwm4-quick-after-alt-enter");
}

TEST(Xfwm4Runs, ItsOwnFullScreenTwiceOneAndAHalfSecondsApartCoversTheScreen) {
    QuickFullScreenUnderXfwm4("F11", 1.5, "xfwm4-quick-twice");
}

// The actions the window manager allows the window (_NET_WM_ALLOWED_ACTIONS), each after a space.
std::string AllowedActions(TXDisplay& x, unsigned long window) {
    Display* d = static_cast<Display*>(x.Connection());
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string names;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_ALLOWED_ACTIONS", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(d, reinterpret_cast<Atom*>(data)[i]);
            names += std::string(" ") + (name ? name : "?");
            if (name) XFree(name);
        }
        XFree(data);
    }
    return names;
}

// metacity's full screen on the windowed game on the options screen: a pager's request in and out
// (the EWMH client message, as wmctrl -b add,fullscreen sends it), then metacity's own key, its
// toggle-fullscreen bound to Alt+F11, in and out, and Alt+Enter after it. After each, the picture,
// the options' switch and the settings show the same mode (ExpectTheMode): the desktop's change is
// the player's choice. metacity offers no full screen (_NET_WM_ACTION_FULLSCREEN) to a window that
// cannot grow, and neither the request nor the key does anything to a window whose smallest and
// largest sizes are one: the game's window must offer to grow. metacity's Alt+F4 closes the game.
TEST(MetacityRuns, ThePagersAndItsKeysFullScreenAreThePlayersChoiceInAndOut) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"metacity", "xdotool"},
                           .fullScreen = false,
                           .desktop = &TDesktopRun::StartMetacity,
                           .loaded = true}))
        return;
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
            std::cout << "metacity allows the game's window:" << AllowedActions(x, window()) << std::endl;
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

} // namespace runs_desktops_full_screen_test_cpp
} // namespace desktop

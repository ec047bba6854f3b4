// A player's path through the installed game under real desktops (weston, KWin, cage, Mir, i3), one run each:
// the title, the map and a level, full screen or windowed, with another window taking the focus, the pointer
// leaving and coming back, Alt+Enter both ways, and a close. Every run ends with status 0,
// GoodExit.dat and Anna's profile as it was; the screenshots go to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"
#include "frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <signal.h>

namespace desktop {
namespace desktop_runs_test_cpp {

// The whole rectangle lies on the output.
bool OnTheOutput(const TRect& rect) {
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= OUTPUT_W && rect.y + rect.h <= OUTPUT_H;
}

// A spot of the level screen that neither swaps gems nor presses a button.
constexpr int QUIET_X = 120, QUIET_Y = 80;

// Pixels of the rectangle that differ between two screenshots.
int DifferingPixels(const platform::PixmapRef& a, const platform::PixmapRef& b, const TRect& rect) {
    int differing = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            differing += std::memcmp(a->At(x, y), b->At(x, y), 3) != 0 ? 1 : 0;
    return differing;
}

#define REQUIRE_PROGRAMS(...)                                                                                \
    do {                                                                                                     \
        const std::string missing = TDesktopRun::Missing({__VA_ARGS__});                                     \
        ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";                                    \
    } while (false)

// From the start to a level in full screen: the picture covers the area (the output) on the first
// screen after loading and in the level.
void FullScreenToLevel(TDesktopRun& run, const std::function<TRect()>& area, const std::string& prefix) {
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    ExpectCovering(run.WaitForCoverage(area, prefix + "-full-screen-loading", 15), "on the loading screen");
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    ExpectCovering(run.WaitForCoverage(area, prefix + "-full-screen-level", 15), "in the level");
}

// Another Wayland program's window (weston-simple-shm unless named) takes the focus for a few
// seconds of the game's real time and goes; the player clicks the full-screen game back and quits
// with Super+Q.
void AnotherWindowThenQuit(TDesktopRun& run, const std::function<TRect()>& area, const std::string& prefix,
                           const std::string& program = "weston-simple-shm") {
    TProcess other;
    ASSERT_TRUE(run.StartWaylandClient(other, {program}, "other.log"));
    WaitUntil(4, [&] { return !run.game.Running() || !other.Running(); });
    run.SaveShot(run.Screenshot(), prefix + "-other-window");
    EXPECT_TRUE(other.Running()) << program << " ended by itself:\n" << run.Logs();
    other.Stop();
    ASSERT_TRUE(run.game.Running()) << "the game died while another window had the focus" << run.Logs();
    const TScreenPoint quiet = ScreenPoint(area(), QUIET_X, QUIET_Y);
    run.Click(quiet.x, quiet.y);
    ExpectCovering(run.WaitForCoverage(area, prefix + "-full-screen-back", 15), "with the focus back");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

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

// weston natively: the game's full-screen window is the output. Another window takes the focus in
// the middle of the level and goes; the player clicks the game back and quits with Super+Q.
TEST(WestonRuns, FullScreenCoversTheOutputAndOutlivesAnotherWindowTakingTheFocus) {
    REQUIRE_PROGRAMS("Xvfb", "weston", "weston-simple-shm", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(true));
    ASSERT_TRUE(run.StartWeston("", false)) << run.Logs();
    ASSERT_TRUE(run.StartGame("wayland")) << run.Logs();
    FullScreenToLevel(run, Output, "weston");
    if (HasFatalFailure()) return;
    AnotherWindowThenQuit(run, Output, "weston");
}

// weston natively, full screen on its 1280x720 output: the frame is drawn off screen at its size,
// again only where it changed, and presented whole (Mesa's software renderer on Wayland tells no
// buffer age). A scripted level on the fake clock keeps the same frames as a run that draws every
// frame whole: the fade-in, the board at rest, a swap and its cascade.
TEST(WestonRuns, NativelyTheFramesDrawnWhereTheyChangedAreThoseOfWholeRedraws) {
    REQUIRE_PROGRAMS("Xvfb", "weston");
    const int entered = 12030, atRest = entered + 3520, swap = atRest + 500;
    const gameruns::TPoint a = gameruns::Level1Cell(2, 3), b = gameruns::Level1Cell(3, 3);
    const std::string script = gameruns::ToTheLevel() + gameruns::QuickClick(swap, a.x, a.y) +
                               gameruns::QuickClick(swap + 200, b.x, b.y) + std::to_string(swap + 2500) +
                               " close\n";
    std::vector<int> flips;
    for (int ms : {entered + 100, entered + 300, atRest, atRest + 100, swap + 300, swap + 320, swap + 700,
                   swap + 1500})
        flips.push_back(gameruns::FlipAt(ms));
    std::string list;
    for (int flip : flips)
        list += (list.empty() ? "" : ",") + std::to_string(flip);
    TDesktopRun runs[2];
    for (int whole = 0; whole < 2; ++whole) {
        TDesktopRun& run = runs[whole];
        run.PrepareAnna(true);
        ASSERT_TRUE(run.StartXvfb(true));
        ASSERT_TRUE(run.StartWeston("", false)) << run.Logs();
        TEnvChanges seams = {{"SLEETWHISTLE_CLOCK", "16"},
                             {"SLEETWHISTLE_SEED", "7"},
                             {"SLEETWHISTLE_INPUT", run.user.dir.Write("input.txt", script)},
                             {"SLEETWHISTLE_FRAMES", run.user.dir / "frames" + ":" + list}};
        if (whole) seams["SLEETWHISTLE_WHOLE_FRAMES"] = "1";
        ASSERT_TRUE(run.StartGame("wayland", seams)) << run.Logs();
        ASSERT_TRUE(run.game.WaitExit(120)) << run.Logs();
        EXPECT_EQ(run.game.ExitStatus(), 0) << run.Logs();
    }
    EXPECT_TRUE(runs[0].TraceHas("presenting ")) << runs[0].Logs();
    for (int flip : flips) {
        auto partial = runs[0].user.Frame(flip), whole = runs[1].user.Frame(flip);
        ASSERT_TRUE(partial && whole) << "flip " << flip << runs[0].Logs();
        EXPECT_TRUE(partial->pixels == whole->pixels) << "flip " << flip;
        runs[0].SaveShot(partial, "weston-frame-" + std::to_string(flip));
    }
}

// weston natively on a black desktop without a panel, Anna's game started in a window there and
// loaded: the window is the one lit block of the screen, 800x600.
void StartInAWindowOnBlackWeston(TDesktopRun& run, TRect& window) {
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(true));
    ASSERT_TRUE(run.StartWeston("panel-position=none\nbackground-color=0xff000000", false)) << run.Logs();
    ASSERT_TRUE(run.StartGame("wayland")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    ASSERT_TRUE(WaitUntil(15,
                          [&] {
                              window = LitBlock(run.Screenshot());
                              return window.w == 800 && window.h == 600;
                          }))
        << "no 800x600 window on the screen, only " << Describe(window);
}

// weston natively, windowed: the map is opened with the pointer inside the window, then the
// pointer leaves the window and comes back, Alt+Enter goes to full screen and back, and Super+Q
// quits. On a black desktop without a panel the window is the one lit block of the screen.
TEST(WestonRuns, WindowedGameLetsThePointerGoSwitchesBothWaysAndQuitsCleanly) {
    REQUIRE_PROGRAMS("Xvfb", "weston", "xdotool");
    TDesktopRun run;
    TRect window;
    StartInAWindowOnBlackWeston(run, window);
    if (HasFatalFailure()) return;
    const auto area = [&] { return window; };
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    run.SaveShot(run.Screenshot(), "weston-window-level");

    // The game's pointer over the level's side panel, which stays still while nobody plays.
    const TScreenPoint panel = ScreenPoint(window, 50, 150);
    const TRect pointerSpot = {panel.x - 8, panel.y - 8, 56, 64};
    run.MoveTo(panel.x, panel.y, false);
    Pause(1);
    const platform::PixmapRef atPanel = run.Screenshot();
    // Outside: the corner of the output farthest from the window, reached without leaving weston's
    // output. There weston draws its own pointer on the black desktop, once the pointer has really
    // left the game's window.
    const int outX = window.x + window.w / 2 < OUTPUT_W / 2 ? OUTPUT_W - 40 : 20;
    const int outY = window.y + window.h / 2 < OUTPUT_H / 2 ? OUTPUT_H - 40 : 20;
    run.MoveTo(outX, outY, false);
    EXPECT_TRUE(WaitUntil(10,
                          [&] {
                              return LitPixels(run.Screenshot(), {outX - 4, outY - 4, 32, 32}) > 10;
                          }))
        << "the pointer did not leave the window: weston draws no pointer at (" << outX << "," << outY << ")";
    Pause(1);
    const platform::PixmapRef outside = run.Screenshot();
    run.SaveShot(outside, "weston-window-pointer-outside");
    const TScreenPoint inside = ScreenPoint(window, 400, 560);
    run.MoveTo(inside.x, inside.y, false);
    EXPECT_TRUE(WaitUntil(10, [&] {
        return LitPixels(run.Screenshot(), {outX - 4, outY - 4, 32, 32}) == 0;
    })) << "weston's pointer stays outside the window";
    // One pointer: with the system's outside, the game drew none of its own where it was last.
    // The spot then looks as with the pointer elsewhere, unlike with the pointer on it; a twinkle
    // of the scenery may differ.
    Pause(1);
    const platform::PixmapRef back = run.Screenshot();
    run.SaveShot(back, "weston-window-pointer-back");
    const int drawn = DifferingPixels(atPanel, back, pointerSpot);
    EXPECT_GT(drawn, 150) << "the game's pointer does not show on the panel: the check sees nothing";
    EXPECT_LT(DifferingPixels(outside, back, pointerSpot) * 3, drawn)
        << "the game's own pointer still shows at (" << panel.x << "," << panel.y
        << ") while the system's is outside the window";
    ASSERT_TRUE(run.game.Running()) << run.Logs();

    // Alt+Enter to full screen and back: the window must come back, not a black output.
    run.Press({"alt", "Return"});
    ExpectCovering(run.WaitForCoverage(Output, "weston-window-to-full-screen", 15), "after Alt+Enter");
    run.Press({"alt", "Return"});
    EXPECT_TRUE(WaitUntil(15,
                          [&] {
                              window = LitBlock(run.Screenshot());
                              return window.w == 800 && window.h == 600;
                          }))
        << "after Alt+Enter again no 800x600 window on the screen, only " << Describe(window);
    run.SaveShot(run.Screenshot(), "weston-window-again");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// weston's own full screen, its Super+Shift+F: weston sends the game's window a configure in the
// full-screen state (and out of it), which the game sees only through SDL. Started in a window on
// a black desktop, on the options screen: the compositor's full screen in and out is the player's
// choice, as Alt+Enter is. Super+Q quits, full screen kept.
TEST(WestonRuns, TheCompositorsOwnFullScreenIsThePlayersChoiceInAndOut) {
    REQUIRE_PROGRAMS("Xvfb", "weston", "xdotool");
    TDesktopRun run;
    TRect window;
    StartInAWindowOnBlackWeston(run, window);
    if (HasFatalFailure()) return;
    // The window is the one lit block of the screen; full screen, the picture is.
    const auto windowIn = [](const platform::PixmapRef& shot) { return LitBlock(shot); };
    ASSERT_TRUE(run.ToTitle([&] { return LitBlock(run.Screenshot()); })) << run.Logs();
    FollowTheDesktopsFullScreen(run, {"super", "shift", "f"}, windowIn, "weston");
    if (HasFatalFailure()) return;
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
    EXPECT_EQ(run.Setting("FULL SCREEN"), "1") << "after Super+Q";
}

// weston through XWayland: the game's X window fills XWayland's screen, goes to a window with
// Alt+Enter and back to full screen with Alt+Enter.
TEST(WestonRuns, ThroughXWaylandFullScreenCoversTheOutputAfterAltEnterBothWays) {
    REQUIRE_PROGRAMS("Xvfb", "weston", "Xwayland", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(true));
    ASSERT_TRUE(run.StartWeston("", true)) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    TXDisplay xwayland(run.XDisplay);
    ASSERT_TRUE(xwayland.Open()) << "cannot open XWayland's display " << run.XDisplay;
    const auto gameWindow = WindowArea(xwayland, run.game);
    const auto covers = [&] {
        const TRect rect = gameWindow();
        return rect.x == 0 && rect.y == 0 && rect.w == OUTPUT_W && rect.h == OUTPUT_H;
    };
    EXPECT_TRUE(WaitUntil(15, covers)) << "the game's window is " << Describe(gameWindow());
    ExpectCovering(run.WaitForCoverage(Output, "xwayland-full-screen-loading", 15), "on the loading screen");
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(gameWindow)) << run.Logs();
    ExpectCovering(run.WaitForCoverage(Output, "xwayland-full-screen-level", 15), "in the level");

    run.Press({"alt", "Return"});
    // A window of the game's size, wholly on the output.
    const auto window = [&] {
        const TRect rect = gameWindow();
        return rect.w == 800 && rect.h == 600 && OnTheOutput(rect);
    };
    EXPECT_TRUE(WaitUntil(15, window)) << "after Alt+Enter the game's window is " << Describe(gameWindow());
    // On the screen: the picture in the window, weston's desktop around it.
    const auto windowShown = [&](const platform::PixmapRef& shot) {
        const TRect rect = gameWindow();
        const int around = LitPixels(shot, Output()) - LitPixels(shot, rect);
        return CheckLetterbox(shot, rect).pictureFilled &&
               around > (OUTPUT_W * OUTPUT_H - rect.w * rect.h) / 2;
    };
    EXPECT_TRUE(windowShown(run.WaitForScreen("xwayland-window", 15, windowShown)))
        << "the screen does not show the game's window at " << Describe(gameWindow())
        << " with the desktop around it";
    run.Press({"alt", "Return"});
    EXPECT_TRUE(WaitUntil(15, covers))
        << "after Alt+Enter again the game's window is " << Describe(gameWindow());
    ExpectCovering(run.WaitForCoverage(Output, "xwayland-full-screen-again", 15), "full screen again");
    run.Press({"super", "q"});
    run.ExpectCleanExit(30);
}

// i3 honours full-screen requests and places every other window itself. Alt+Enter makes the game
// a window of its own size under i3's title bar (i3 floats a window that cannot be resized);
// another window takes the focus and goes, the player clicks the game back and Alt+Enter makes it
// full screen again; i3's binding closes the game.
TEST(I3Runs, FullScreenCoversTheScreenAfterAWindowAndCloseThroughTheWindowManager) {
    REQUIRE_PROGRAMS("Xvfb", "i3", "xdotool", "xmessage");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartI3()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    TXDisplay& x = *run.screen;
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    const auto gameWindow = WindowArea(x, run.game);
    const auto fullScreen = [&] {
        const TRect rect = gameWindow();
        return rect.x == 0 && rect.y == 0 && rect.w == OUTPUT_W && rect.h == OUTPUT_H &&
               x.HasState(window(), "_NET_WM_STATE_FULLSCREEN");
    };
    EXPECT_TRUE(WaitUntil(15, fullScreen))
        << "the game's window is " << Describe(gameWindow()) << ", "
        << (x.HasState(window(), "_NET_WM_STATE_FULLSCREEN") ? "" : "not ") << "in the full-screen state";
    ExpectCovering(run.WaitForCoverage(Output, "i3-full-screen-loading", 15), "on the loading screen");
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(gameWindow)) << run.Logs();
    ExpectCovering(run.WaitForCoverage(Output, "i3-full-screen-level", 15), "in the level");

    run.Press({"alt", "Return"});
    // The window's size, with i3's title bar drawn just above it.
    const auto titledWindow = [&] {
        const TRect rect = gameWindow();
        return !x.HasState(window(), "_NET_WM_STATE_FULLSCREEN") && rect.w == 800 && rect.h == 600 &&
               OnTheOutput(rect) && LitPixels(run.Screenshot(), {rect.x, rect.y - 8, rect.w, 6}) > rect.w * 5;
    };
    EXPECT_TRUE(WaitUntil(15, titledWindow))
        << "after Alt+Enter the game's window is " << Describe(gameWindow());
    const auto pictureShown = [&](const platform::PixmapRef& shot) {
        return CheckLetterbox(shot, gameWindow()).pictureFilled;
    };
    EXPECT_TRUE(pictureShown(run.WaitForScreen("i3-window", 15, pictureShown)))
        << "the screen does not show the game's picture in its window at " << Describe(gameWindow());

    TProcess other;
    ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-center", "Another window"}, "other.log"));
    EXPECT_TRUE(WaitUntil(15, [&] {
        const unsigned long focus = x.Focus();
        return focus > 1 && focus != window();
    })) << "the other window did not take the focus";
    // A few seconds of the game's real time without the focus.
    WaitUntil(3, [&] { return !run.game.Running() || !other.Running(); });
    run.SaveShot(run.Screenshot(), "i3-other-window");
    other.Stop();
    ASSERT_TRUE(run.game.Running()) << "the game died while another window had the focus" << run.Logs();
    const TScreenPoint quiet = ScreenPoint(gameWindow(), QUIET_X, QUIET_Y);
    run.Click(quiet.x, quiet.y);
    EXPECT_TRUE(WaitUntil(15, [&] { return x.Focus() == window(); }))
        << "the game did not get the focus back";

    run.Press({"alt", "Return"});
    EXPECT_TRUE(WaitUntil(15, fullScreen))
        << "after Alt+Enter again the game's window is " << Describe(gameWindow());
    ExpectCovering(run.WaitForCoverage(Output, "i3-full-screen-again", 15), "full screen again");
    run.Press({"alt", "shift", "q"});
    run.ExpectCleanExit(30);
}

// i3's own full screen, its Mod+f (bound to Super+F here, as i3's configuration binds it): i3 takes
// the key and makes the window full screen itself, sending the game nothing but the new state and
// size. Started in a window, on the options screen: the desktop's full screen in and out is the
// player's choice, as Alt+Enter is (it used to leave the settings and the switch at a window, and
// the next Alt+Enter changed nothing to be seen), and so is a pager's request out of full screen.
// i3's binding closes the game, the window kept.
TEST(I3Runs, TheWindowManagersOwnFullScreenIsThePlayersChoiceInAndOut) {
    REQUIRE_PROGRAMS("Xvfb", "i3", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartI3()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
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

// The window on a black desktop, the one lit block of the screen: the game's 800x600 picture with
// the desktop's title bar above it (server-side decorations).
bool TitledWindowOfGameSize(TDesktopRun& run, TRect& block) {
    return WaitUntil(15, [&] {
        const platform::PixmapRef shot = run.Screenshot();
        block = LitBlock(shot);
        const TRect picture = {block.x, block.y + block.h - 600, 800, 600};
        return block.w == 800 && block.h >= 600 + 16 && block.h <= 600 + 80 &&
               CheckLetterbox(shot, picture).pictureFilled;
    });
}

// KWin natively: the full-screen start covers the output from the first screen after loading (it
// used to stay 800x600 in the output's corner), Alt+Enter makes an 800x600 window under KWin's
// title bar and full screen again, another window takes the focus and goes, and Super+Q quits.
TEST(KWinRuns, NativeFullScreenStartCoversTheOutputSwitchesBothWaysAndOutlivesAnotherWindow) {
    REQUIRE_PROGRAMS("Xvfb", "kwin_wayland", "dbus-run-session", "weston-simple-shm", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartKWin()) << run.Logs();
    ASSERT_TRUE(run.StartGame("wayland")) << run.Logs();
    FullScreenToLevel(run, Output, "kwin");
    if (HasFatalFailure()) return;

    run.Press({"alt", "Return"});
    TRect window;
    EXPECT_TRUE(TitledWindowOfGameSize(run, window))
        << "after Alt+Enter no 800x600 window under a title bar, only " << Describe(window);
    run.SaveShot(run.Screenshot(), "kwin-window");
    run.Press({"alt", "Return"});
    ExpectCovering(run.WaitForCoverage(Output, "kwin-full-screen-again", 15), "full screen again");
    AnotherWindowThenQuit(run, Output, "kwin");
}

// KWin through its XWayland: the game's X window starts full screen over the output, Alt+Enter
// makes it an 800x600 window wholly on the output and full screen again, another X window takes
// the focus and goes, and KWin's Alt+F4 closes the game.
TEST(KWinRuns, ThroughXWaylandFullScreenStartCoversTheOutputAndSwitchesBothWays) {
    REQUIRE_PROGRAMS("Xvfb", "kwin_wayland", "dbus-run-session", "Xwayland", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartKWin()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    FullScreenToLevel(run, Output, "kwin-xwayland");
    if (HasFatalFailure()) return;
    TXDisplay xwayland(run.XDisplay);
    ASSERT_TRUE(xwayland.Open()) << "cannot open XWayland's display " << run.XDisplay;
    const auto gameWindow = WindowArea(xwayland, run.game);

    run.Press({"alt", "Return"});
    EXPECT_TRUE(WaitUntil(15,
                          [&] {
                              const TRect rect = gameWindow();
                              return rect.w == 800 && rect.h == 600 && OnTheOutput(rect);
                          }))
        << "after Alt+Enter the game's window is " << Describe(gameWindow());
    const auto pictureShown = [&](const platform::PixmapRef& shot) {
        return CheckLetterbox(shot, gameWindow()).pictureFilled;
    };
    EXPECT_TRUE(pictureShown(run.WaitForScreen("kwin-xwayland-window", 15, pictureShown)))
        << "the screen does not show the game's picture in its window at " << Describe(gameWindow());
    run.Press({"alt", "Return"});
    ExpectCovering(run.WaitForCoverage(Output, "kwin-xwayland-full-screen-again", 15), "full screen again");

    TProcess other;
    ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-center", "Another window"}, "other.log"));
    const auto gameFocused = [&] { return xwayland.Focus() == xwayland.WindowOfProcess(run.game.Pid()); };
    EXPECT_TRUE(WaitUntil(15, [&] { return xwayland.Focus() > 1 && !gameFocused(); }))
        << "the other window did not take the focus";
    WaitUntil(3, [&] { return !run.game.Running() || !other.Running(); });
    run.SaveShot(run.Screenshot(), "kwin-xwayland-other-window");
    other.Stop();
    ASSERT_TRUE(run.game.Running()) << "the game died while another window had the focus" << run.Logs();
    const TScreenPoint quiet = ScreenPoint(Output(), QUIET_X, QUIET_Y);
    run.Click(quiet.x, quiet.y);
    EXPECT_TRUE(WaitUntil(15, gameFocused)) << "the game did not get the focus back";
    ExpectCovering(run.WaitForCoverage(Output, "kwin-xwayland-full-screen-back", 15), "with the focus back");
    // KWin's own shortcut closes the window.
    run.Press({"alt", "F4"});
    run.ExpectCleanExit(30);
}

// cage, as an ordinary user (it refuses root): cage answers "client-side" to the request for
// server-side decorations, and the game's window used to stay unmapped (a black output). The
// full-screen start covers cage's output; Alt+Enter makes a window, which cage lays on its output
// as it is or stretched to it, and the picture keeps its proportions there; full screen again;
// another program's window takes the output and goes; Super+Q quits.
TEST(CageRuns, KioskShowsTheGameFullScreenAndWindowedWithItsProportions) {
    REQUIRE_PROGRAMS("Xvfb", "cage", "weston-simple-shm", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    const std::string whyNot = run.AsOrdinaryUser();
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    // A screen below which cage's output window (1024x768, its back end's size) fits.
    ASSERT_TRUE(run.StartXvfb(true));
    ASSERT_TRUE(run.StartCage()) << run.Logs();
    ASSERT_TRUE(run.StartGame("wayland")) << run.Logs();
    const TRect whole = run.output;
    const auto cageOutput = [&] { return whole; };
    FullScreenToLevel(run, cageOutput, "cage");
    if (HasFatalFailure()) return;

    run.Press({"alt", "Return"});
    TRect window;
    EXPECT_TRUE(WaitUntil(15,
                          [&] {
                              window = LitBlock(run.Screenshot());
                              // 4:3 within a pixel, whatever size cage gave it.
                              return window.w >= 400 && std::abs(window.w * 3 - window.h * 4) <= 4;
                          }))
        << "after Alt+Enter the lit picture is " << Describe(window) << ", not 4:3";
    run.SaveShot(run.Screenshot(), "cage-window");
    run.Press({"alt", "Return"});
    ExpectCovering(run.WaitForCoverage(cageOutput, "cage-full-screen-again", 15), "full screen again");
    AnotherWindowThenQuit(run, cageOutput, "cage");
}

// Mir's miral-shell natively. Like cage, Mir answers "client-side" to the request for server-side
// decorations; it also says a window entered its output while the window is still being shown, and
// answers a full-screen request first with the output's size in the old state. The full-screen
// start covers the output (it used to be a decorated window of the output's size, running off it);
// Alt+Enter makes an 800x600 window wholly on the output, over the shell's wallpaper, and full
// screen again (it used to stay at the window's size); another window takes the focus and goes;
// Super+Q quits. The other window is weston-flower: weston-simple-shm aborts under Mir, which
// holds both its buffers.
TEST(MirRuns, FullScreenStartCoversTheOutputSwitchesBothWaysAndOutlivesAnotherWindow) {
    if (FindProgram("miral-shell").empty())
        GTEST_SKIP()
            << "miral-shell is not installed (Debian packages mir-demos and mir-platform-graphics-x): "
               "no run under Mir";
    REQUIRE_PROGRAMS("Xvfb", "miral-shell", "weston-flower", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartMir()) << run.Logs();
    const platform::PixmapRef wallpaper = run.Screenshot();
    const TRect whole = run.output;
    const auto mirOutput = [&] { return whole; };
    ASSERT_TRUE(run.StartGame("wayland")) << run.Logs();
    // Mir draws its own pointer where the pointer is, at the output's corner, until the pointer
    // moves over the game, which hides it.
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    const TScreenPoint middle = ScreenPoint(whole, 400, 300);
    run.MoveTo(middle.x, middle.y, false);
    FullScreenToLevel(run, mirOutput, "mir");
    if (HasFatalFailure()) return;

    // On a loaded machine Mir now and then passes on no key pressed while it still settles the
    // window's last change (about one run in ten): a press that changed nothing in 10 s is made
    // once more, and the log says so.
    const auto pressAltEnter = [&](const std::function<bool()>& changed) {
        run.Press({"alt", "Return"});
        if (changed()) return;
        std::cerr << "Alt+Enter changed nothing under Mir in 10 s: pressed again" << std::endl;
        run.Press({"alt", "Return"});
    };
    // The picture is the block that differs from the wallpaper by more than the window's shadow.
    TRect window;
    const auto windowShown = [&](const platform::PixmapRef& shot) {
        window = LitBlock(ChangedPixels(shot, wallpaper));
        return window.w == 800 && window.h == 600 && OnTheOutput(window) &&
               CheckLetterbox(shot, window).pictureFilled;
    };
    pressAltEnter([&] { return windowShown(run.WaitForScreen("mir-window", 10, windowShown)); });
    EXPECT_TRUE(windowShown(run.WaitForScreen("mir-window", 15, windowShown)))
        << "after Alt+Enter no 800x600 window on the output, only " << Describe(window);
    pressAltEnter([&] {
        const TCoverage coverage = run.WaitForCoverage(mirOutput, "mir-full-screen-again", 10);
        return coverage.bandsBlack && coverage.pictureFilled;
    });
    ExpectCovering(run.WaitForCoverage(mirOutput, "mir-full-screen-again", 15), "full screen again");
    AnotherWindowThenQuit(run, mirOutput, "mir", "weston-flower");
}

// ---- the desktop's own commands: a minimise, a window manager replaced, a smaller screen ----------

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
// never comes to it, it comes back as the window it stayed): the window stays
// minimised (it used to come back at once as a dimmed window, "Paused" for good, the settings saying
// a window), full screen stays the setting, and the taskbar's restore (_NET_ACTIVE_WINDOW) brings
// the game back full screen and playing (SDL 3 came back as a window, which the game took for the
// desktop's word). The window manager's Alt+F4 closes the game.
void MinimiseAndRestore(const TWindowManager& wm) {
    REQUIRE_PROGRAMS("Xvfb", wm.name, "xdotool", "dbus-run-session");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE((run.*wm.start)()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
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
        EXPECT_TRUE(WaitUntil(5, [&] { return x.Iconic(window()); })) << when << ": never minimised";
        if (round == 3) kill(run.game.Pid(), SIGCONT);
        // Minimised for a while, as a player leaves it.
        const bool stayed = !WaitUntil(3, [&] { return !x.Iconic(window()); });
        EXPECT_TRUE(stayed) << when << ": the window came back by itself";
        const std::string minimisedIn = run.Setting("FULL SCREEN");
        if (round == 3 && minimisedIn == "0") {
            // On a busy machine the held game's Alt+Enter may never come to it (the window manager
            // gave the new window the focus only later) or go with the focus: it stays a window.
            std::cout << when << ": the Alt+Enter did not come to the game before the minimise" << std::endl;
            run.Xdotool({"windowactivate", id});
            EXPECT_TRUE(WaitUntil(15, [&] { return !x.Iconic(window()) && x.Geometry(window()).w == 800; }))
                << when << ": the window restored as it was";
            EXPECT_EQ(run.Setting("FULL SCREEN"), "0") << when << ": the settings file after the restore";
            break;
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

// openbox ends and i3 takes over the screen with the game running, started full screen or in a
// window: in a window (i3 tiles the one it finds, Alt+Enter out of full screen included) the
// picture is letterboxed in the size i3 gave it and a click on the drawn Options opens it (the
// picture used to stay 800x600 in the tile's corner, the clicks mapped as if it sat at the top);
// Alt+Enter makes full screen over the screen and a window again; i3's binding closes the game.
void ReplaceTheWindowManager(bool fullScreen) {
    REQUIRE_PROGRAMS("Xvfb", "openbox", "i3", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(fullScreen);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartOpenbox()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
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
    const auto optionsShown = [&] {
        const platform::PixmapRef shot = run.Screenshot();
        return SwitchShown(run, shot, gameWindow()).has_value();
    };
    // A player's look at the new window before the click.
    Pause(2);
    const TScreenPoint options = ScreenPoint(gameWindow(), 593, 551);
    run.Click(options.x, options.y);
    EXPECT_TRUE(WaitUntil(10, optionsShown)) << "a click on the drawn Options did not open it";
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

// What the runs ask the X server about a window that is gone (destroyed by its program, a window
// manager's frame taken along as the manager quits, as above) answers "nothing", and the test
// program goes on: Xlib's default handler used to end it on the BadWindow. An id no client holds
// meets the same error as a window just destroyed.
TEST(DesktopHarness, AQuestionAboutAWindowGoneAnswersNothing) {
    REQUIRE_PROGRAMS("Xvfb");
    TDesktopRun run;
    ASSERT_TRUE(run.StartXvfb(false));
    TXDisplay& x = *run.screen;
    constexpr unsigned long GONE = 0x1ffffffe;
    EXPECT_EQ(x.Geometry(GONE).w, 0);
    EXPECT_FALSE(x.Iconic(GONE));
    EXPECT_FALSE(x.HasState(GONE, "_NET_WM_STATE_FULLSCREEN"));
    x.RequestFullScreen(GONE, true);
    // The connection still answers.
    EXPECT_EQ(x.WindowOfProcess(run.XvfbPid()), 0UL);
    EXPECT_TRUE(x.Screenshot() != nullptr);
}

// The screen made smaller through RandR (a player's new resolution, a monitor unplugged) under the
// full-screen game under openbox: Alt+Enter to a window puts the window wholly on the new screen,
// centred (it used to go where the old screen's centre was, partly or mostly off the new one), the
// picture filling it, made smaller where the screen cannot hold 800x600. openbox's Alt+F4 closes
// the game. With lateManager, openbox is held still for a second around the Alt+Enter, as on a
// busy machine: it answers after SDL 3 stopped waiting (the window's place asked meanwhile made
// SDL 3 ask for full screen again) and tells the window's frame only after SDL 2 placed the window
// (whose title bar overshot the screen's foot).
void ShrinkTheScreen(const TRect& screen, bool lateManager = false) {
    REQUIRE_PROGRAMS("Xvfb", "openbox", "xrandr", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartOpenbox()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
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
    // With its two cores shared, a late manager's answer and the game's first frames in the window
    // took over 15 s.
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

// xfwm4's own full screen, its Alt+F11, on the windowed game on the options screen, in and out, each
// followed by Alt+Enter, as i3's above: it used to do nothing, xfwm4 refusing full screen to a window
// whose largest size is smaller than the screen. Out of full screen the window is 800x600 again.
// xfwm4's Alt+F4 closes the game.
TEST(Xfwm4Runs, TheWindowManagersOwnFullScreenIsThePlayersChoiceInAndOut) {
    REQUIRE_PROGRAMS("Xvfb", "xfwm4", "dbus-run-session", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartXfwm4()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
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

// ---- the desktop followed at any moment: a quick full screen, a screen changed, the saver ----------

// xfwm4's own full screen (Alt+F11) soon after a switch (the game's Alt+Enter to a window, or xfwm4's
// own Alt+F11 out of the game's full screen), a gap of seconds after it. xfwm4 drops the window's
// frame as it makes it full screen, which the game took for a frame told late and placed its 800x600
// window over the full screen again: the window stayed 800x600 while xfwm4, the settings and the
// switch said full screen. The window and the picture cover the screen, and stay so.
void QuickFullScreenUnderXfwm4(const std::string& firstKey, double gap, const std::string& name) {
    REQUIRE_PROGRAMS("Xvfb", "xfwm4", "dbus-run-session", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(true);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartXfwm4()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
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

// The screen changed through RandR under the windowed game on the title (a new resolution, a
// portrait screen, a monitor unplugged and plugged back): the window is placed wholly on the screen
// as it is now, centred, smaller with its proportions where the screen cannot hold it, and a click
// on the drawn Options opens it. The window used to stay where it was, partly off the new screen.
TEST(RandRRuns, AScreenChangedUnderTheWindowHasItPlacedWhollyOnTheNewOne) {
    REQUIRE_PROGRAMS("Xvfb", "openbox", "xrandr", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartOpenbox()) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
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

// The X screen saver with a short timeout (xset s 3 3) and the game in a window on the title: held
// off while the game is shown with the focus, running while it is minimised and while another
// window has the focus (the game paused), held off again when the player comes back. It used to be
// held off for the whole run, minimised too: the screen never blanked nor locked.
TEST(OpenboxRuns, TheScreenSaverRunsOnlyWhileTheGameIsOutOfPlay) {
    REQUIRE_PROGRAMS("Xvfb", "openbox", "xset", "xmessage", "xdotool");
    TDesktopRun run;
    run.PrepareAnna(false);
    ASSERT_TRUE(run.StartXvfb(false));
    ASSERT_TRUE(run.StartOpenbox()) << run.Logs();
    TProcess xset;
    ASSERT_TRUE(run.StartXClient(xset, {"xset", "s", "3", "3"}, "xset.log"));
    ASSERT_TRUE(xset.WaitExit(10) && xset.ExitStatus() == 0) << run.Logs();
    ASSERT_TRUE(run.StartGame("x11")) << run.Logs();
    TXDisplay& x = *run.screen;
    const auto window = [&] { return x.WindowOfProcess(run.game.Pid()); };
    const auto gameWindow = WindowArea(x, run.game);
    ASSERT_TRUE(run.ToTitle(gameWindow)) << run.Logs();
    ASSERT_TRUE(x.SaverBlanking().has_value()) << "the Xvfb has no screen saver extension";
    // Longer than the timeout, without a key or a move: the saver has had its time.
    const auto saverOnWithin = [&](double seconds) {
        return WaitUntil(seconds, [&] { return x.SaverBlanking() == std::optional<bool>(true); });
    };
    EXPECT_FALSE(saverOnWithin(6)) << "the saver ran over the game in play";
    const std::string id = std::to_string(window());
    run.Xdotool({"windowminimize", id});
    EXPECT_TRUE(saverOnWithin(10)) << "the saver did not run while the game was minimised";
    run.Xdotool({"windowactivate", id});
    EXPECT_TRUE(WaitUntil(10, [&] { return x.SaverBlanking() == std::optional<bool>(false); }))
        << "the saver stayed on with the game back in front";
    EXPECT_FALSE(saverOnWithin(6)) << "the saver ran over the game restored";
    TProcess other;
    ASSERT_TRUE(run.StartXClient(other, {"xmessage", "-center", "another window"}, "other.log"));
    const auto otherFocused = [&] {
        return WaitUntil(10, [&] { return x.Focus() != 0 && x.Focus() != window(); });
    };
    // Openbox keeps a new window from the focus when it counts the input before as recent, which a
    // busy machine makes a matter of timing: then the player clicks it, here as a pager activates it.
    if (!otherFocused())
        run.Xdotool({"search", "--sync", "--onlyvisible", "--classname", "xmessage", "windowactivate"});
    EXPECT_TRUE(otherFocused()) << "the other window took no focus: the focus is on " << x.Focus()
                                << ", the game is " << window() << ", Openbox holds " << x.ActiveWindow()
                                << " active";
    EXPECT_TRUE(saverOnWithin(10)) << "the saver did not run while another window had the focus";
    other.Stop();
    run.Xdotool({"windowactivate", id});
    EXPECT_TRUE(WaitUntil(10, [&] { return x.SaverBlanking() == std::optional<bool>(false); }))
        << "the saver stayed on with the focus back";
    EXPECT_FALSE(saverOnWithin(6)) << "the saver ran over the game with the focus back";
    // Alt+F4 closes the window Openbox holds active. After the focus came back through client
    // messages, Openbox now and then lets the first Alt+F4 pass with the game active and focused,
    // no key held and no grab (the game is sent no close): as a player would, it is pressed again.
    EXPECT_TRUE(WaitUntil(10, [&] { return x.ActiveWindow() == window(); }))
        << "Openbox holds " << x.ActiveWindow() << " active, the game is " << window() << ", the focus is on "
        << x.Focus();
    for (int press = 0; press < 3 && run.game.Running(); ++press) {
        run.Press({"alt", "F4"});
        run.game.WaitExit(10);
    }
    run.ExpectCleanExit(10);
}

} // namespace desktop_runs_test_cpp
} // namespace desktop

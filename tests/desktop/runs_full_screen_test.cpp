// A player's path through the installed game under each desktop (weston natively and through its
// XWayland, i3, KWin natively and through its XWayland, cage, Mir): full screen over the output from
// the first screen, Alt+Enter to a window and back, another window taking the focus, the pointer
// leaving the window, and the desktop's close. The screenshots go to test-output/desktop/.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

namespace desktop {
namespace runs_full_screen_test_cpp {

// The whole rectangle lies on the output.
bool OnTheOutput(const TRect& rect) {
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= OUTPUT_W && rect.y + rect.h <= OUTPUT_H;
}

// A spot of the level screen that neither swaps gems nor presses a button.
constexpr int QUIET_X = 120, QUIET_Y = 80;

// The game's pointer image and the pixel of it at the pointer's place (TMousePointer's handle).
constexpr const char* POINTER_IMAGE = "/share/sleetwhistle/Data/graphics/pointer.png";
constexpr int POINTER_TIP_X = 4, POINTER_TIP_Y = 0;

// How much of the game's pointer shows in its picture with its tip at the logical point (x, y):
// the share of its image's opaque pixels there, the best within three pixels (the system's pointer
// and the picture may round apart). The pointer is looked for by its shape because the spot is
// never still: the snow, the twinkles and the pointer's own sparkles pass over it while nobody
// plays, and a check that counted every changed pixel took one snowflake for the pointer. They
// cover a few of the image's pixels at most; the panel under it matches few of them.
double PointerShownAt(const platform::PixmapRef& picture, const platform::PixmapRef& pointer, int x, int y) {
    double best = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            best = std::max(best,
                            ImageShownAt(picture, pointer, x - POINTER_TIP_X + dx, y - POINTER_TIP_Y + dy));
    return best;
}
// Most of it: the pointer is there.
constexpr double POINTER_SHOWN = 0.5;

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

// weston natively: the game's full-screen window is the output. Another window takes the focus in
// the middle of the level and goes; the player clicks the game back and quits with Super+Q.
TEST(WestonRuns, FullScreenCoversTheOutputAndOutlivesAnotherWindowTakingTheFocus) {
    TDesktopRun run;
    const auto weston = [](TDesktopRun& desktop) { return desktop.StartWeston("", false); };
    if (!StartTheRun(run, {.programs = {"weston", "weston-simple-shm", "xdotool"},
                           .stripBelow = true,
                           .desktop = weston,
                           .videoDriver = "wayland"}))
        return;
    FullScreenToLevel(run, Output, "weston");
    if (HasFatalFailure()) return;
    AnotherWindowThenQuit(run, Output, "weston");
}

// weston natively, windowed: the map is opened with the pointer inside the window, then the
// pointer leaves the window and comes back, Alt+Enter goes to full screen and back, and Super+Q
// quits. On a black desktop without a panel the window is the one lit block of the screen.
TEST(WestonRuns, WindowedGameLetsThePointerGoSwitchesBothWaysAndQuitsCleanly) {
    TDesktopRun run;
    TRect window;
    if (!StartInAWindowOnBlackWeston(run, window)) return;
    const auto area = [&] { return window; };
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    run.SaveShot(run.Screenshot(), "weston-window-level");

    // The game's pointer over the level's side panel, looked for in the game's picture by its shape.
    const platform::PixmapRef pointer = platform::LoadPixmap(run.gameTree + POINTER_IMAGE);
    ASSERT_TRUE(pointer) << "no pointer image in " << run.gameTree;
    const auto pointerAtPanel = [&](const platform::PixmapRef& shot) {
        return PointerShownAt(PictureIn(shot, window), pointer, 50, 150);
    };
    // The most of it any of a few pictures over two seconds shows, as the scenery moves over it.
    const auto mostAtPanel = [&](const std::string& name) {
        double most = 0;
        for (int picture = 0; picture < 10; ++picture) {
            if (picture > 0) Pause(0.2);
            const platform::PixmapRef shot = run.Screenshot();
            if (picture == 0) run.SaveShot(shot, name);
            most = std::max(most, pointerAtPanel(shot));
        }
        std::cout << name << ": at most " << most << " of the game's pointer on the panel" << std::endl;
        return most;
    };
    const TScreenPoint panel = ScreenPoint(window, 50, 150);
    run.MoveTo(panel.x, panel.y, false);
    Pause(1);
    const platform::PixmapRef atPanel = run.Screenshot();
    run.SaveShot(atPanel, "weston-window-pointer-on-panel");
    const double onPanel = pointerAtPanel(atPanel);
    std::cout << "on the panel: " << onPanel << " of the game's pointer" << std::endl;
    EXPECT_GT(onPanel, POINTER_SHOWN)
        << "the game's pointer does not show on the panel: the check sees nothing";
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
    // One pointer: with the system's outside, the game draws none of its own where it was last.
    Pause(1);
    EXPECT_LE(mostAtPanel("weston-window-pointer-outside"), POINTER_SHOWN)
        << "the game's own pointer still shows at (" << panel.x << "," << panel.y
        << ") while the system's is outside the window";
    const TScreenPoint inside = ScreenPoint(window, 400, 560);
    run.MoveTo(inside.x, inside.y, false);
    EXPECT_TRUE(WaitUntil(10, [&] {
        return LitPixels(run.Screenshot(), {outX - 4, outY - 4, 32, 32}) == 0;
    })) << "weston's pointer stays outside the window";
    // Back inside elsewhere, the game's pointer follows the system's: none is left on the panel.
    Pause(1);
    EXPECT_LE(mostAtPanel("weston-window-pointer-back"), POINTER_SHOWN)
        << "the game's pointer stays at (" << panel.x << "," << panel.y << ") after the system's came back";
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

// weston through XWayland: the game's X window fills XWayland's screen, goes to a window with
// Alt+Enter and back to full screen with Alt+Enter.
TEST(WestonRuns, ThroughXWaylandFullScreenCoversTheOutputAfterAltEnterBothWays) {
    TDesktopRun run;
    const auto westonWithXWayland = [](TDesktopRun& desktop) { return desktop.StartWeston("", true); };
    if (!StartTheRun(run, {.programs = {"weston", "Xwayland", "xdotool"},
                           .stripBelow = true,
                           .desktop = westonWithXWayland,
                           .loaded = true}))
        return;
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
    TDesktopRun run;
    if (!StartTheRun(
            run,
            {.programs = {"i3", "xdotool", "xmessage"}, .desktop = &TDesktopRun::StartI3, .loaded = true}))
        return;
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

// KWin natively: the full-screen start covers the output from the first screen after loading, since
// KWin takes the first frame of a window it was asked to make full screen as the window's answer
// (a frame still 800x600 would keep it so in the output's corner); Alt+Enter makes an 800x600
// window under KWin's title bar and full screen again, another window takes the focus and goes, and
// Super+Q quits.
TEST(KWinRuns, NativeFullScreenStartCoversTheOutputSwitchesBothWaysAndOutlivesAnotherWindow) {
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"kwin_wayland", "dbus-run-session", "weston-simple-shm", "xdotool"},
                           .desktop = &TDesktopRun::StartKWin,
                           .videoDriver = "wayland"}))
        return;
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
    TDesktopRun run;
    if (!StartTheRun(run, {.programs = {"kwin_wayland", "dbus-run-session", "Xwayland", "xdotool"},
                           .desktop = &TDesktopRun::StartKWin}))
        return;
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
// server-side decorations, on which a window SDL switches to its own decorations while showing it
// may stay unmapped (a black output). The full-screen start covers cage's output; Alt+Enter makes a window,
// which cage lays on its output as it is or stretched to it, and the picture keeps its proportions there;
// full screen again; another program's window takes the output and goes; Super+Q quits.
TEST(CageRuns, KioskShowsTheGameFullScreenAndWindowedWithItsProportions) {
    TDesktopRun run;
    // The strip makes a screen below which cage's output window (1024x768, its back end's size) fits.
    if (!StartTheRun(run, {.programs = {"cage", "weston-simple-shm", "xdotool"},
                           .ordinaryUser = true,
                           .stripBelow = true,
                           .desktop = &TDesktopRun::StartCage,
                           .videoDriver = "wayland"}))
        return;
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
// decorations. It also says a window entered its output while the window is still being shown, on
// which SDL would count the window full screen and send no request (a decorated window of the
// output's size, running off it), and it answers a full-screen request first with the output's
// size in the old state, on which SDL pins a window that cannot be resized to its size (Mir then
// holds it there). The full-screen start covers the output; Alt+Enter makes an 800x600 window
// wholly on the output, over the shell's wallpaper, and full screen again; another window takes the
// focus and goes; Super+Q quits. The other window is weston-flower: weston-simple-shm aborts under
// Mir, which holds both its buffers.
TEST(MirRuns, FullScreenStartCoversTheOutputSwitchesBothWaysAndOutlivesAnotherWindow) {
    if (FindProgram("miral-shell").empty())
        GTEST_SKIP()
            << "miral-shell is not installed (Debian packages mir-demos and mir-platform-graphics-x): "
               "no run under Mir";
    TDesktopRun run;
    platform::PixmapRef wallpaper;
    const auto mirShowingItsWallpaper = [&](TDesktopRun& desktop) {
        if (!desktop.StartMir()) return false;
        wallpaper = desktop.Screenshot();
        return true;
    };
    if (!StartTheRun(run, {.programs = {"miral-shell", "weston-flower", "xdotool"},
                           .desktop = mirShowingItsWallpaper,
                           .videoDriver = "wayland",
                           .loaded = true}))
        return;
    const TRect whole = run.output;
    const auto mirOutput = [&] { return whole; };
    // Mir draws its own pointer where the pointer is, at the output's corner, until the pointer
    // moves over the game, which hides it.
    const TScreenPoint middle = ScreenPoint(whole, 400, 300);
    run.MoveTo(middle.x, middle.y, false);
    FullScreenToLevel(run, mirOutput, "mir");
    if (HasFatalFailure()) return;

    // On a loaded machine Mir now and then passes on no key pressed while it still settles the
    // window's last change (about one run in ten): a press that changed nothing in 20 s is made
    // once more, and the log says so. Under load Mir's answer to a press it did pass on can take
    // more than 10 s; pressed again then, the game would switch back.
    const auto pressAltEnter = [&](const std::function<bool()>& changed) {
        run.Press({"alt", "Return"});
        if (changed()) return;
        std::cerr << "Alt+Enter changed nothing under Mir in 20 s: pressed again" << std::endl;
        run.Press({"alt", "Return"});
    };
    // The picture is the block that differs from the wallpaper by more than the window's shadow.
    TRect window;
    const auto windowShown = [&](const platform::PixmapRef& shot) {
        window = LitBlock(ChangedPixels(shot, wallpaper));
        return window.w == 800 && window.h == 600 && OnTheOutput(window) &&
               CheckLetterbox(shot, window).pictureFilled;
    };
    pressAltEnter([&] { return windowShown(run.WaitForScreen("mir-window", 20, windowShown)); });
    EXPECT_TRUE(windowShown(run.WaitForScreen("mir-window", 15, windowShown)))
        << "after Alt+Enter no 800x600 window on the output, only " << Describe(window);
    pressAltEnter([&] {
        const TCoverage coverage = run.WaitForCoverage(mirOutput, "mir-full-screen-again", 20);
        return coverage.bandsBlack && coverage.pictureFilled;
    });
    ExpectCovering(run.WaitForCoverage(mirOutput, "mir-full-screen-again", 15), "full screen again");
    AnotherWindowThenQuit(run, mirOutput, "mir", "weston-flower");
}

} // namespace runs_full_screen_test_cpp
} // namespace desktop

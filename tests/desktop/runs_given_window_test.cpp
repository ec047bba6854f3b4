// The window the desktop gives is the player's: under a tiling desktop (sway natively and through
// its XWayland, i3) the game leaves full screen by its options and by the desktop's own command, the
// desktop tiles the window at a size of its own, and clicks on the title, the options and the map
// land where the picture draws them, letterboxed in the window's geometry as the desktop tells it.
// On an output at scale 2 too small for a window, a windowed player's game starts full screen and
// its clicks land. The screenshots go to test-output/desktop/given-*.png.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace desktop {
namespace runs_given_window_test_cpp {

enum class TOn {
    sway,         // natively
    swayXWayland, // through sway's XWayland
    i3,           // X11
};

// Points of the 800x600 picture.
constexpr TScreenPoint OPTIONS{593, 551}, PLAY{400, 540}, EXIT{724, 551}, SWITCH{306, 444},
    OPTIONS_OK{228, 565}, MAP_BACK{60, 505};

// The number after `key` in text from `from` on, -1 where there is none.
int NumberAfter(const std::string& text, const std::string& key, size_t from) {
    const size_t at = text.find(key, from);
    if (at == std::string::npos) return -1;
    return std::atoi(text.c_str() + at + key.size());
}

// The game's window as sway lays it out, in the Xvfb's pixels; empty where sway names no such
// window. Its container's rect holds the window's (without the borders and title bar of a floating
// window), in the output's logical points.
TRect SwaysWindow(TDesktopRun& run) {
    const std::string tree = run.SwayMsg({"-t", "get_tree"});
    const size_t name = tree.find("\"name\": \"Sleetwhistle");
    if (name == std::string::npos) return {};
    const size_t rect = tree.rfind("\"rect\":", name), inner = tree.rfind("\"window_rect\":", name);
    if (rect == std::string::npos || inner == std::string::npos || inner < rect) return {};
    const int scale = run.swayScale;
    return {run.output.x + scale * (NumberAfter(tree, "\"x\":", rect) + NumberAfter(tree, "\"x\":", inner)),
            run.output.y + scale * (NumberAfter(tree, "\"y\":", rect) + NumberAfter(tree, "\"y\":", inner)),
            scale * NumberAfter(tree, "\"width\":", inner), scale * NumberAfter(tree, "\"height\":", inner)};
}

// Whether the screen shows sway's background (the run's #203040) at the point.
bool SwaysBackgroundAt(const platform::PixmapRef& shot, int x, int y) {
    const unsigned pixel = platform::ReadPixel(shot, x, y);
    return ((pixel >> 16) & 255) == 0x20 && ((pixel >> 8) & 255) == 0x30 && (pixel & 255) == 0x40;
}

// The game's window as the desktop tells its geometry. SDL 3 on Wayland keeps a window that cannot
// be resized at its own 800x600 pixels and centres it in the tile it tells sway it fills: sway's
// background shows at the tile's corner, and the window is that block.
std::function<TRect()> GivenWindow(TDesktopRun& run, TOn on) {
    if (on == TOn::i3) return WindowArea(*run.screen, run.game);
    if (on == TOn::swayXWayland) return [&run] { return SwaysWindow(run); };
    return [&run] {
        const TRect tile = SwaysWindow(run);
        if (tile.w <= 800 || tile.h <= 600 || !SwaysBackgroundAt(run.Screenshot(), tile.x + 1, tile.y + 1))
            return tile;
        return TRect{tile.x + (tile.w - 800) / 2, tile.y + (tile.h - 600) / 2, 800, 600};
    };
}

bool StartTheDesktop(TDesktopRun& run, TOn on) {
    switch (on) {
    case TOn::sway:
        return run.StartSway();
    case TOn::swayXWayland:
        return run.StartSwayWithXWayland();
    case TOn::i3:
        // i3 floats a window that cannot be resized, as the game's is: tiled, as a player's rule
        // or a tiling layout makes it.
        run.i3Rules = "for_window [class=\"Sleetwhistle\"] floating disable\n";
        return run.StartI3();
    }
    return false;
}

bool StartOn(TDesktopRun& run, TOn on, bool fullScreen) {
    const bool underSway = on != TOn::i3;
    // sway refuses to run as root.
    return StartTheRun(
        run, {.programs = underSway ? std::vector<std::string>{"sway", "swaymsg", "weston-flower", "xdotool"}
                                    : std::vector<std::string>{"i3", "xmessage", "xdotool"},
              .fullScreen = fullScreen,
              .ordinaryUser = underSway,
              .desktop = [on](TDesktopRun& r) { return StartTheDesktop(r, on); },
              .videoDriver = on == TOn::sway ? "wayland" : "x11",
              .loaded = true});
}

// Clicks the point of the picture, letterboxed in the window's geometry as the desktop tells it now,
// until the answer comes, at most three times, a few seconds apart (a screen fading in takes no
// click).
bool ClickWhereDrawn(TDesktopRun& run, const std::function<TRect()>& window, const TScreenPoint& logical,
                     const std::function<bool()>& answered) {
    for (int click = 0; click < 3 && run.game.Running(); ++click) {
        // The hand comes from beside the button, as a player's does: a click where the pointer
        // already rests moves nothing, and SDL keeps the place it last heard of.
        const TScreenPoint point = ScreenPoint(window(), logical.x, logical.y);
        run.MoveTo(point.x - 9, point.y - 7, false);
        run.Click(point.x, point.y);
        if (WaitUntil(4, answered)) return true;
    }
    return false;
}

// The same, until the milestone has been traced once more than before.
bool ClickWhereDrawn(TDesktopRun& run, const std::function<TRect()>& window, const TScreenPoint& logical,
                     const std::string& milestone) {
    const int before = run.TraceCount(milestone);
    return ClickWhereDrawn(run, window, logical, [&] { return run.TraceCount(milestone) > before; });
}

// Options on the title, clicked where drawn: the options' switch shows.
bool OptionsOpen(TDesktopRun& run, const std::function<TRect()>& window) {
    return ClickWhereDrawn(run, window, OPTIONS,
                           [&] { return SwitchShown(run, run.Screenshot(), window()).has_value(); });
}

// Out of full screen (the settings say a window and the desktop no longer shows it full screen):
// the picture fills its letterbox in the window's geometry, which is kept as the shot <name>.png.
void ExpectTheGivenWindow(TDesktopRun& run, const std::function<TRect()>& window, const std::string& name) {
    const platform::PixmapRef shot = run.WaitForScreen(name, 20, [&](const platform::PixmapRef& s) {
        const TRect given = window();
        return run.Setting("FULL SCREEN") == "0" && given.w > 0 && CheckLetterbox(s, given).pictureFilled &&
               SwitchShown(run, s, given) == std::optional<bool>(false);
    });
    const TRect given = window();
    EXPECT_EQ(run.Setting("FULL SCREEN"), "0") << name;
    EXPECT_TRUE(given.w > 0 && CheckLetterbox(shot, given).pictureFilled)
        << name << ": no picture letterboxed in the window the desktop gave, " << Describe(given)
        << run.Logs();
    std::cout << name << ": the desktop gave the window " << Describe(given) << std::endl;
}

// From the options in the given window: OK brings the title back, Play opens the map, each clicked
// where the picture draws it.
void TheTitleAndTheMapAnswer(TDesktopRun& run, const std::function<TRect()>& window,
                             const std::string& name) {
    EXPECT_TRUE(ClickWhereDrawn(run, window, OPTIONS_OK, "title-started"))
        << name << ": OK on the options, clicked where drawn, did not bring the title back" << run.Logs();
    EXPECT_TRUE(ClickWhereDrawn(run, window, PLAY, "map-browsing"))
        << name << ": Play, clicked where drawn, did not open the map" << run.Logs();
    run.SaveShot(run.Screenshot(), name + "-map");
}

// The pointer on the options' ribbon, where it lights no button up (a lit switch is not read).
void AwayFromTheButtons(TDesktopRun& run, const std::function<TRect()>& window) {
    const TScreenPoint ribbon = ScreenPoint(window(), 700, 300);
    run.MoveTo(ribbon.x, ribbon.y, false);
}

// Exit on the title, clicked where drawn, ends the game cleanly.
void ExitWhereDrawn(TDesktopRun& run, const std::function<TRect()>& window) {
    EXPECT_TRUE(ClickWhereDrawn(run, window, EXIT, [&] { return !run.game.Running(); }) ||
                run.game.WaitExit(10))
        << "Exit, clicked where drawn, did not end the game" << run.Logs();
    run.ExpectCleanExit(30);
}

// A returning player full screen on the title: Options -> Full Screen Off -> OK and Play clicked
// where drawn in the window the desktop gives; back to the title by the map's Back, full screen by
// Alt+Enter, the desktop's own command out of it, and the same clicks again.
void ClicksLandInTheGivenWindow(TOn on, const std::string& name,
                                const std::function<void(TDesktopRun&)>& desktopsWindowCommand) {
    TDesktopRun run;
    if (!StartOn(run, on, true)) return;
    const std::function<TRect()> window = GivenWindow(run, on);
    ASSERT_TRUE(run.ToTitle(window)) << run.Logs();
    OpenTheOptions(run, [&](const platform::PixmapRef&) { return window(); });
    if (::testing::Test::HasFatalFailure()) return;
    const TScreenPoint switchOff = ScreenPoint(window(), SWITCH.x, SWITCH.y);
    run.Click(switchOff.x, switchOff.y);
    AwayFromTheButtons(run, window);
    ExpectTheGivenWindow(run, window, name + "-options-window");
    TheTitleAndTheMapAnswer(run, window, name + "-options");
    if (::testing::Test::HasFailure()) return;

    ASSERT_TRUE(ClickWhereDrawn(run, window, MAP_BACK, "title-started"))
        << "the map's Back, clicked where drawn, did not bring the title back" << run.Logs();
    run.Press({"alt", "Return"});
    ASSERT_TRUE(WaitUntil(15, [&] { return run.Setting("FULL SCREEN") == "1"; })) << run.Logs();
    Pause(2); // the player sees full screen before asking the desktop for a window
    ++run.desktopChanges;
    desktopsWindowCommand(run);
    ASSERT_TRUE(WaitUntil(15, [&] { return run.Setting("FULL SCREEN") == "0"; }))
        << "the desktop's own command out of full screen was not followed" << run.Logs();
    const bool opened = OptionsOpen(run, window);
    run.SaveShot(run.Screenshot(), name + "-desktop-options");
    ASSERT_TRUE(opened) << "Options, clicked where drawn, did not open the options" << run.Logs();
    AwayFromTheButtons(run, window);
    ExpectTheGivenWindow(run, window, name + "-desktop-window");
    TheTitleAndTheMapAnswer(run, window, name + "-desktop");
    ASSERT_TRUE(ClickWhereDrawn(run, window, MAP_BACK, "title-started")) << run.Logs();

    // Another window opened beside it: the desktop halves the tile, and the picture and the clicks
    // follow. Not where the window keeps the size it had before the tile (SDL 3 on Wayland): sway
    // then cuts the picture off at the tile's edge (docs/desktops.md).
    const TRect whole = window();
    if (on == TOn::sway && whole.w < SwaysWindow(run).w) {
        std::cout << name << ": the window keeps its own size in the tile; no narrower tile tried"
                  << std::endl;
        ExitWhereDrawn(run, window);
        return;
    }
    TProcess other;
    ASSERT_TRUE(on == TOn::i3 ? run.StartXClient(other, {"xmessage", "another window"}, "other.log")
                              : run.StartWaylandClient(other, {"weston-flower"}, "other.log"))
        << run.Logs();
    ASSERT_TRUE(WaitUntil(15, [&] { return window().w > 0 && window().w < whole.w * 2 / 3; }))
        << "the tile did not narrow: " << Describe(window()) << run.Logs();
    // The new window has the focus and the game is held: a click on the picture (on the fire, where
    // no button lies) brings it back into play.
    EXPECT_TRUE(ClickWhereDrawn(run, window, {400, 380}, "game resumed")) << run.Logs();
    const platform::PixmapRef narrowed =
        run.WaitForScreen(name + "-narrowed", 15, [&](const platform::PixmapRef& s) {
            return CheckLetterbox(s, window()).pictureFilled;
        });
    EXPECT_TRUE(CheckLetterbox(narrowed, window()).pictureFilled)
        << "no picture letterboxed in the narrowed tile " << Describe(window()) << run.Logs();
    EXPECT_TRUE(OptionsOpen(run, window))
        << "Options, clicked where drawn in the narrowed tile, did not open the options" << run.Logs();
    EXPECT_TRUE(ClickWhereDrawn(run, window, OPTIONS_OK, "title-started"))
        << "OK on the options, clicked where drawn in the narrowed tile, did not bring the title back"
        << run.Logs();
    other.Stop();
    ExitWhereDrawn(run, window);
}

void SwaysWindowCommand(TDesktopRun& run) {
    run.SwayMsg({"[title=\"^Sleetwhistle\"]", "fullscreen", "disable"});
}

TEST(SwayRuns, OutOfFullScreenTheTiledWindowTakesClicksWhereItDrawsThem) {
    ClicksLandInTheGivenWindow(TOn::sway, "given-sway", SwaysWindowCommand);
}

TEST(SwayRuns, OutOfFullScreenThroughXWaylandTheTiledWindowTakesClicksWhereItDrawsThem) {
    ClicksLandInTheGivenWindow(TOn::swayXWayland, "given-sway-xwayland", SwaysWindowCommand);
}

TEST(I3Runs, OutOfFullScreenTheTiledWindowTakesClicksWhereItDrawsThem) {
    ClicksLandInTheGivenWindow(TOn::i3, "given-i3", [](TDesktopRun& run) { run.Press({"super", "f"}); });
}

// sway at scale 2 on a 1920x1080 output: a desktop of 960x540 points, where no window fits. The
// windowed player's game starts full screen (with SDL 2; SDL 3 opens a window of the output's
// pixels), says so in its log, keeps the setting for a window, and its options open and close where
// the picture draws them.
void AScaledOutputStartsFullScreen(TOn on, const std::string& name) {
    TDesktopRun run;
    run.output = {0, 0, 1920, 1080};
    run.swayScale = 2;
    if (!StartOn(run, on, false)) return;
    const std::function<TRect()> window = GivenWindow(run, on);
    ASSERT_TRUE(run.ToTitle(window)) << run.Logs();
    // SDL 2 counts the desktop in the compositor's points, where no window fits; SDL 3 counts its
    // pixels and opens a window of 800x600 of them.
    const bool fullScreen = window().w == run.output.w && window().h == run.output.h;
    std::cout << name << ": the game's window is " << Describe(window()) << std::endl;
    ASSERT_TRUE(OptionsOpen(run, window))
        << "Options, clicked where drawn, did not open the options" << run.Logs();
    const platform::PixmapRef options =
        run.WaitForScreen(name + "-options", 10, [&](const platform::PixmapRef& s) {
            return SwitchShown(run, s, window()) == std::optional<bool>(fullScreen);
        });
    EXPECT_EQ(SwitchShown(run, options, window()), std::optional<bool>(fullScreen)) << "the options' switch";
    EXPECT_TRUE(ClickWhereDrawn(run, window, OPTIONS_OK, "title-started"))
        << "OK on the options, clicked where drawn, did not bring the title back" << run.Logs();
    EXPECT_EQ(run.Setting("FULL SCREEN"), "0") << "the player's setting";
    const std::string log = run.user.dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt");
    EXPECT_EQ(log.find("No window fits the desktop") != std::string::npos, fullScreen)
        << "the log says the start is full screen where it is" << run.Logs();
    ExitWhereDrawn(run, window);
    EXPECT_EQ(run.Setting("FULL SCREEN"), "0") << "the player's setting after the exit";
}

TEST(SwayRuns, AtScale2AWindowedPlayersGameStartsFullScreenAndTakesClicks) {
    AScaledOutputStartsFullScreen(TOn::sway, "given-sway-scale-2");
}

TEST(SwayRuns, AtScale2ThroughXWaylandAWindowedPlayersGameStartsFullScreenAndTakesClicks) {
    AScaledOutputStartsFullScreen(TOn::swayXWayland, "given-sway-xwayland-scale-2");
}

} // namespace runs_given_window_test_cpp
} // namespace desktop

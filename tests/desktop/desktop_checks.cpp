/*
 * Takes a desktop test through its common phases: a start driven by one set of options, waits on
 * screenshots, and assertions on what they show. Helpers that assert fatally return void, since
 * ASSERT and GTEST_SKIP leave just the function they stand in; the caller must then ask
 * HasFatalFailure, and StartTheRun turns that answer into a bool. The mode check polls until a
 * screenshot satisfies everything at once, then judges the parts separately so that a timeout
 * tells which one was wrong. Window places are mostly passed as functions, because a window can
 * move between two looks.
 */
#include "desktop_checks.h"
#include "frames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace desktop {

TRect Output() {
    return {0, 0, OUTPUT_W, OUTPUT_H};
}

void SetTheScreenSaver(TDesktopRun& run, int seconds) {
    const std::string timeout = std::to_string(seconds);
    TProcess xset;
    ASSERT_TRUE(run.StartXClient(xset, {"xset", "s", timeout, timeout}, "xset.log"));
    // The status is meaningful only once WaitExit has reaped the program, so the order of the two
    // operands matters.
    ASSERT_TRUE(xset.WaitExit(10) && xset.ExitStatus() == 0) << run.Logs();
}

namespace desktop_checks_cpp {

// StartTheRun's steps, each a fatal failure where it fails.
void StartSteps(TDesktopRun& run, const TRunStart& start) {
    std::vector<std::string> programs = {"Xvfb"};
    programs.insert(programs.end(), start.programs.begin(), start.programs.end());
    if (start.saverSeconds > 0) programs.push_back("xset");
    const std::string missing = TDesktopRun::Missing(programs);
    ASSERT_EQ(missing, "") << "install them (scripts/setup.sh does)";
    run.PrepareAnna(start.fullScreen, start.intro, start.makersSplash);
    // A fatal failure inside PrepareAnna ends only PrepareAnna; without this question the steps
    // would go on to start servers for a failed run.
    if (::testing::Test::HasFatalFailure()) return;
    if (start.ordinaryUser) {
        const std::string whyNot = run.AsOrdinaryUser();
        // The skip leaves StartSteps alone, before the X server is started; IsSkipped in
        // StartTheRun passes it on to the test.
        if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    }
    ASSERT_TRUE(run.StartXvfb(start.stripBelow));
    if (start.desktop) {
        ASSERT_TRUE(start.desktop(run)) << run.Logs();
    }
    // Needs the running X server, and comes before the game so that the timeout is in force from
    // the game's first moment.
    if (start.saverSeconds > 0) {
        SetTheScreenSaver(run, start.saverSeconds);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(run.StartGame(start.videoDriver, start.seams)) << run.Logs();
    if (start.loaded) {
        ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    }
}

} // namespace desktop_checks_cpp

bool StartTheRun(TDesktopRun& run, const TRunStart& start) {
    desktop_checks_cpp::StartSteps(run, start);
    // Failed EXPECTs do not count here: they mark the test as failed but let the run go on.
    return !::testing::Test::HasFatalFailure() && !::testing::Test::IsSkipped();
}

// The returned function reads the run again when called, so it must not outlive it. For a window,
// run.screen must already be set, as it is dereferenced here.
std::function<TRect()> GameArea(TDesktopRun& run, bool fullScreen) {
    if (fullScreen) return [&run] { return run.output; };
    return WindowArea(*run.screen, run.game);
}

bool StartInAWindowOnBlackWeston(TDesktopRun& run, TRect& window) {
    const auto blackWeston = [](TDesktopRun& weston) {
        return weston.StartWeston("panel-position=none\nbackground-color=0xff000000", false);
    };
    // Designated initialisers must follow the order of TRunStart's fields; those left out, such as
    // intro and saverSeconds, keep the header's defaults.
    if (!StartTheRun(run, {.programs = {"weston", "xdotool"},
                           .fullScreen = false,
                           .stripBelow = true,
                           .desktop = blackWeston,
                           .videoDriver = "wayland",
                           .loaded = true}))
        return false;
    // The caller's window is rewritten at each poll, so after a timeout it holds the last block
    // seen, which the message describes.
    const bool shown = WaitUntil(15, [&] {
        window = LitBlock(run.Screenshot());
        return window.w == 800 && window.h == 600;
    });
    EXPECT_TRUE(shown) << "no 800x600 window on the screen, only " << Describe(window);
    return shown;
}

void ExpectCovering(const TCoverage& coverage, const std::string& when) {
    EXPECT_TRUE(coverage.bandsBlack && coverage.pictureFilled)
        << when << ": the game does not cover the output with its picture centred and black bands: "
        << coverage.detail;
}

// Reaching the title and the level is fatal, since a later look would judge the wrong screen; a
// coverage failure is recorded and the path goes on.
void FullScreenToLevel(TDesktopRun& run, const std::function<TRect()>& area, const std::string& prefix) {
    ASSERT_TRUE(run.WaitForMilestone("loading-finished", 90)) << run.Logs();
    ExpectCovering(run.WaitForCoverage(area, prefix + "-full-screen-loading", 15), "on the loading screen");
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    ASSERT_TRUE(run.TitleToLevel(area)) << run.Logs();
    ExpectCovering(run.WaitForCoverage(area, prefix + "-full-screen-level", 15), "in the level");
}

// Compares one patch of the picture with the game's own images of the switch, on and off, and
// takes the better match.
std::optional<bool> SwitchShown(const TDesktopRun& run, const platform::PixmapRef& shot, const TRect& area) {
    const platform::PixmapRef picture = PictureIn(shot, area);
    if (!picture) return std::nullopt;
    const std::string data = run.gameTree + "/share/sleetwhistle/Data/";
    const double on = e2eframes::ShareMatching(picture, 286, 429, 40, 30,
                                               platform::LoadPixmap(data + "menus/on.png"), 10, 10);
    const double off = e2eframes::ShareMatching(picture, 286, 429, 40, 30,
                                                platform::LoadPixmap(data + "menus/off.png"), 10, 10);
    // A weak best match means another screen. Shares of 0.9 for on and 0.3 for off give true; 0.2
    // and 0.1 give none. An equal pair of at least 0.5 reads as off.
    if (std::max(on, off) < 0.5) return std::nullopt;
    return on > off;
}

namespace desktop_checks_cpp {

const char* ModeName(bool fullScreen) {
    return fullScreen ? "full screen" : "a window";
}

} // namespace desktop_checks_cpp

void ExpectTheMode(TDesktopRun& run, bool full,
                   const std::function<TRect(const platform::PixmapRef&)>& windowIn, const std::string& name,
                   const std::string& when) {
    const auto area = [&](const platform::PixmapRef& shot) { return full ? Output() : windowIn(shot); };
    // Picture, switch and settings file must agree in the same poll, as they need not change at
    // the same moment after a key press.
    const auto shown = [&](const platform::PixmapRef& shot) {
        const TRect rect = area(shot);
        const TCoverage coverage = CheckLetterbox(shot, rect);
        const bool picture = full ? coverage.bandsBlack && coverage.pictureFilled
                                  : rect.w == 800 && rect.h == 600 && coverage.pictureFilled;
        // An empty optional equals neither true nor false, so a picture without the options screen
        // cannot pass for "off".
        return picture && SwitchShown(run, shot, rect) == std::optional<bool>(full) &&
               run.Setting("FULL SCREEN") == (full ? "1" : "0");
    };
    const platform::PixmapRef shot = run.WaitForScreen(name, 15, shown);
    // The wait may have timed out, so the returned screenshot is measured afresh. For a window,
    // windowIn may ask for its present place rather than read the screenshot.
    const TRect rect = area(shot);
    const std::string expected = when + " (" + desktop_checks_cpp::ModeName(full) + " expected)";
    const TCoverage coverage = CheckLetterbox(shot, rect);
    if (full)
        ExpectCovering(coverage, expected);
    else
        EXPECT_TRUE(rect.w == 800 && rect.h == 600 && coverage.pictureFilled)
            << expected << ": no 800x600 window showing the picture, only " << Describe(rect);
    const std::optional<bool> switchOn = SwitchShown(run, shot, rect);
    EXPECT_TRUE(switchOn == std::optional<bool>(full))
        << expected << ": the options' switch shows "
        << (switchOn ? (*switchOn ? "On" : "Off") : "nothing (no options screen)");
    EXPECT_EQ(run.Setting("FULL SCREEN"), full ? "1" : "0") << expected << ": the settings file";
    ASSERT_TRUE(run.game.Running()) << expected << run.Logs();
}

void SetTheScreen(TDesktopRun& run, const TRect& screen) {
    const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
    // The mode line is the pixel clock in MHz, then for width and height the visible size, sync
    // start, sync end and total. For 960x540 it reads 40 960 990 1030 1100 540 543 548 560.
    const std::string timing = " 40 " + std::to_string(screen.w) + " " + std::to_string(screen.w + 30) + " " +
                               std::to_string(screen.w + 70) + " " + std::to_string(screen.w + 140) + " " +
                               std::to_string(screen.h) + " " + std::to_string(screen.h + 3) + " " +
                               std::to_string(screen.h + 8) + " " + std::to_string(screen.h + 20);
    TProcess xrandr;
    // A mode already listed is not created again, since xrandr refuses a second one of the same
    // name; this lets a run return to an earlier size. In the shell, || and && bind equally from
    // the left, so the switch follows both a mode found and one just added. --fb gives the screen
    // the same size.
    ASSERT_TRUE(run.StartXClient(xrandr,
                                 {"sh", "-c",
                                  "xrandr | grep -q '^   " + size + " ' || { xrandr --newmode " + size +
                                      timing + " && xrandr --addmode screen " + size +
                                      "; } && xrandr --output screen --mode " + size + " --fb " + size},
                                 "xrandr.log"));
    ASSERT_TRUE(xrandr.WaitExit(10) && xrandr.ExitStatus() == 0) << run.Logs();
}

void OpenTheOptions(TDesktopRun& run, const std::function<TRect(const platform::PixmapRef&)>& windowIn) {
    const auto optionsShown = [&] {
        const platform::PixmapRef shot = run.Screenshot();
        return SwitchShown(run, shot, windowIn(shot)).has_value();
    };
    const bool opened = WaitUntil(60, [&] {
        // A dead game ends the wait at once instead of using up the minute; the assertion below
        // then fails on Running.
        if (!run.game.Running()) return true;
        // The window is located again before each click, so a window that moved meanwhile is still
        // hit. The point is given in the game's picture and mapped to the screen.
        const TScreenPoint options = ScreenPoint(windowIn(run.Screenshot()), 593, 551);
        run.Click(options.x, options.y);
        return WaitUntil(3, optionsShown);
    });
    ASSERT_TRUE(opened && run.game.Running()) << "the options screen did not open" << run.Logs();
}

void CloseWithAltF4(TDesktopRun& run) {
    // At most three presses with up to 10 s after each; a game that has ended gets no further key,
    // which would go to whatever has the focus then.
    for (int press = 0; press < 3 && run.game.Running(); ++press) {
        run.Press({"alt", "F4"});
        run.game.WaitExit(10);
    }
    run.ExpectCleanExit(10);
}

bool LockerCovers(TDesktopRun& run) {
    // Fewer than one pixel in a hundred may differ from the single colour.
    return UniformShare(run.Screenshot(), run.output) > 0.99;
}

} // namespace desktop

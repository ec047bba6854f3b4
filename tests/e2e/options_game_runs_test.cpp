// A scripted run of the installed game from the in-game menu into the options and back: the
// detail slider set there, the level kept under its open menu, and the setting in the file.
#include "game_runs.h"

#include "GLWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace gameruns {
namespace options_game_runs_test_cpp {

// The game screen at rest on level 1 after ToTheLevel's script.
constexpr int AT_REST = 12100 + 520 + 1000 + 2000;

std::string Hold(int ms, int x, int y) {
    return std::to_string(ms) + " mouse_move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(ms + 50) + " mouse_down 1\n" + std::to_string(ms + 200) + " mouse_up 1\n";
}

TEST(OptionsGameRuns, OptionsFromTheInGameMenuComeBackToTheSameBoardWithItsMenuOpen) {
    TGameRun run;
    run.PrepareUser(FixtureProfileAtLevel(1));
    const int t = AT_REST;
    std::string script = ToTheLevel() + QuickKey(t, platform::vk::ESCAPE) + // the menu
                         QuickClick(t + 1000, 400, 275) +                   // options
                         Hold(t + 2500, 101, 386) +                         // detail to 0
                         QuickClick(t + 3500, 228, 565) +                   // OK
                         std::to_string(t + 6000) + " close\n";
    const int before = (t + 800) / FRAME_MS, options = (t + 3000) / FRAME_MS, after = (t + 5000) / FRAME_MS;
    run.Run(script, {before, options, after});
    ASSERT_EQ(run.status, 0) << run.output;
    for (int flip : {before, options, after}) {
        ASSERT_TRUE(run.Frame(flip)) << flip;
        testsupport::SaveTestOutput(run.Frame(flip),
                                    "e2e-options-from-the-game-" + std::to_string(flip) + ".png");
    }
    EXPECT_GT(DifferentShare(run.Frame(before), run.Frame(options)), 0.5) << "the options in between";
    EXPECT_LT(DifferentShare(run.Frame(before), run.Frame(after)), 0.05)
        << "the same board under the same open menu";
    std::ifstream in(run.UserPath("Sleetwhistle.ini"), std::ios::binary);
    std::stringstream settings;
    settings << in.rdbuf();
    EXPECT_NE(settings.str().find("\r\nPARTICLES=0\r\n"), std::string::npos);
}

// The same switch from the in-game menu's options: Alt+Enter there turns it to "off" with the
// mode, and a click on it goes back to full screen.
TEST(OptionsGameRuns, TheToggleFromTheInGameMenuShowsTheModeAnAltEnterChose) {
    TGameRun run;
    run.PrepareUser(FixtureProfileAtLevel(1));
    const int t = AT_REST;
    std::string script = ToTheLevel() + QuickKey(t, platform::vk::ESCAPE) + QuickClick(t + 1000, 400, 275) +
                         AltEnterAt(t + 2500) + ClickAt(t + 3500, 306, 444) + std::to_string(t + 4000) +
                         " mouse_move 600 300\n" + std::to_string(t + 5500) + " close\n";
    const int opened = (t + 2300) / FRAME_MS, chord = (t + 3300) / FRAME_MS, clicked = (t + 4800) / FRAME_MS;
    run.Run(script, {opened, chord, clicked});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string data = run.tree + "/share/sleetwhistle/Data/";
    EXPECT_TRUE(ToggleShowsOn(run.Frame(opened), data));
    EXPECT_FALSE(ToggleShowsOn(run.Frame(chord), data)) << "a window after Alt+Enter";
    EXPECT_TRUE(ToggleShowsOn(run.Frame(clicked), data)) << "full screen again after the click";
    std::ifstream in(run.UserPath("Sleetwhistle.ini"), std::ios::binary);
    std::stringstream settings;
    settings << in.rdbuf();
    EXPECT_NE(settings.str().find("\r\nFULL SCREEN=1\r\n"), std::string::npos);
}

} // namespace options_game_runs_test_cpp
} // namespace gameruns

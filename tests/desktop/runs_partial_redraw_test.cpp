// The frames of the game natively on weston, drawn off screen at the output's size and again only
// where they changed, against those of a run that draws every frame whole.
#include "desktop_checks.h"
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace runs_partial_redraw_test_cpp {

// weston natively, full screen on its 1280x720 output: the frame is drawn off screen at its size,
// again only where it changed, and presented whole (Mesa's software renderer on Wayland tells no
// buffer age). A scripted level on the fake clock keeps the same frames as a run that draws every
// frame whole: the fade-in, the board at rest, a swap and its cascade.
TEST(WestonRuns, NativelyTheFramesDrawnWhereTheyChangedAreThoseOfWholeRedraws) {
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
    const auto weston = [](TDesktopRun& desktop) { return desktop.StartWeston("", false); };
    TDesktopRun runs[2];
    for (int whole = 0; whole < 2; ++whole) {
        TDesktopRun& run = runs[whole];
        TEnvChanges seams = {{"SLEETWHISTLE_CLOCK", "16"},
                             {"SLEETWHISTLE_SEED", "7"},
                             {"SLEETWHISTLE_INPUT", run.user.dir.Write("input.txt", script)},
                             {"SLEETWHISTLE_FRAMES", run.user.dir / "frames" + ":" + list}};
        if (whole) seams["SLEETWHISTLE_WHOLE_FRAMES"] = "1";
        if (!StartTheRun(run, {.programs = {"weston"},
                               .stripBelow = true,
                               .desktop = weston,
                               .videoDriver = "wayland",
                               .seams = seams}))
            return;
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

} // namespace runs_partial_redraw_test_cpp
} // namespace desktop

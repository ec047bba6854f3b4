// The runner: runs repeat for a seed and differ between seeds, the time is the board's ticks plus
// the think time of each action, a snowball goes to the pane no line reaches, a board without a
// move counts as stuck, and the difficulty table of a two-level run.
#include "from_program.h"
#include "levels_fixture.h"

#include "TempDir.h"

#include "level_runner.h"

#include "board/TBoardHost.h"
#include "board/TGameGrid.h"
#include "board/TPlayer.h"

#include <fstream>

namespace levelstest {
namespace runner_test_cpp {

using levelcheck::PlayLevel;
using levelcheck::TRunResult;

// The tests on this fixture call StartBoard with a level folder before PlayLevel. The table test
// at the end is a plain TEST because it goes through RunCheck and starts no board itself.
class Runner : public HeadlessLevels {};

TEST_F(Runner, ASeedRepeatsItsRunAndOtherSeedsDiffer) {
    StartBoard(testsupport::FromProgram(LEVELS_TEST_DIR) + "bot/");
    levelcheck::TRunOptions options;
    std::ostringstream first, again, other;
    options.Trace = &first;
    // options keeps the address of a stream, so Trace is pointed at a new one before each run;
    // otherwise the traces would pile up in one string and the comparisons below would mean
    // nothing.
    TRunResult a = PlayLevel(8, 150, 4, options);
    options.Trace = &again;
    TRunResult b = PlayLevel(8, 150, 4, options);
    options.Trace = &other;
    TRunResult c = PlayLevel(8, 150, 5, options);
    EXPECT_EQ(a.Outcome, TRunResult::WON);
    EXPECT_EQ(first.str(), again.str());
    EXPECT_EQ(a.Ticks, b.Ticks);
    EXPECT_EQ(a.Actions, b.Actions);
    EXPECT_NE(first.str(), other.str());
    // Two seeds may agree in ticks or in actions by chance, so a difference in one of the two is
    // enough here. The strict comparison is the one between the traces.
    EXPECT_TRUE(a.Ticks != c.Ticks || a.Actions != c.Actions);
}

TEST_F(Runner, TheTimeIsThePlayersTicksPlusTheThinkTimeOfEachAction) {
    StartBoard(testsupport::FromProgram(LEVELS_TEST_DIR) + "bot/");
    levelcheck::TRunOptions options;
    options.ThinkMs = 700;
    TRunResult run = PlayLevel(3, 120, 2, options);
    ASSERT_EQ(run.Outcome, TRunResult::WON);
    EXPECT_EQ(run.Ticks, int(BoardHost().Player().TimeTaken));
    EXPECT_GT(run.Actions, 0);
    // A tick counts 5 ms. A run of 1000 ticks and 10 actions at 700 ms would take 5000 + 7000 =
    // 12000 ms.
    EXPECT_DOUBLE_EQ(run.TimeMs(700), run.Ticks * 5.0 + run.Actions * 700.0);
    // Comparing the two truth values keeps the check valid on either side of the limit. The limit
    // is given in seconds and the time in milliseconds, hence 120 against 120000, and a run
    // exactly on the limit still counts as won.
    EXPECT_TRUE(run.WonWithin(120, 700) == (run.TimeMs(700) <= 120000.0));
}

TEST_F(Runner, ASnowballGoesToThePaneNoLineReachesAndTheLevelIsWon) {
    StartBoard(testsupport::FromProgram(LEVELS_TEST_DIR) + "snowball/");
    levelcheck::TRunOptions options;
    std::ostringstream trace;
    options.Trace = &trace;
    TRunResult run = PlayLevel(6, 120, 1, options);
    EXPECT_EQ(run.Outcome, TRunResult::WON) << trace.str();
    bool aimedAtIsland = false;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);)
        aimedAtIsland |=
            line.find(": aim 13 from ") != std::string::npos && line.find(" at 0,0") != std::string::npos;
    EXPECT_TRUE(aimedAtIsland) << trace.str();
}

TEST_F(Runner, ABoardThatRunsOutOfMovesIsStuckNotWon) {
    StartBoard(testsupport::FromProgram(LEVELS_BOARD_TEST_DIR));
    levelcheck::TRunOptions options;
    int stuck = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        TRunResult run = PlayLevel(21, 60, seed, options);
        // Either ending is allowed for a single seed, but an error or another outcome stops the
        // test and prints the run's message.
        ASSERT_TRUE(run.Outcome == TRunResult::WON || run.Outcome == TRunResult::STUCK) << run.Error;
        if (run.Outcome != TRunResult::STUCK) continue;
        ++stuck;
        // The board is still in its final state after PlayLevel returns, so a stuck run can be
        // checked on the grid itself: gold is left and no move remains.
        EXPECT_GT(GameGrid->Gold, 0) << "seed " << seed;
        EXPECT_EQ(GameGrid->NoMoreMoves(0), 1) << "seed " << seed;
    }
    // Without this the test would pass with nothing checked if all ten seeds won.
    EXPECT_GT(stuck, 0);
}

TEST(RunnerTable, ATwoLevelRunWritesARowPerLevelAndPerChapter) {
    testsupport::TempDir dir;
    std::string path = dir / "difficulty-two.md";
    TCheckRun run = RunCheck(testsupport::FromProgram(LEVELS_TEST_DIR) + "passes",
                             {"--count", "2", "--seeds", "3", "--table", path});
    // The table is read only after a clean exit, so a failed run shows its output instead of a
    // string of missing rows.
    ASSERT_EQ(run.Status, levelcheck::EXIT_CLEAN) << run.Output;
    std::ifstream in(path);
    std::stringstream table;
    table << in.rdbuf();
    std::string text = table.str();
    EXPECT_NE(text.find("Seeds 1-3, think time 1500 ms"), std::string::npos) << text;
    // The rows are matched by their leading cells, which leaves the cells after them free to
    // change. The sizes agree with the cell after them: 7 x 7 = 49 and 8 x 7 = 56.
    EXPECT_NE(text.find("| 1 | Frosty Window | 7x7 | 49 | 25 | 0 | 0 | 8 |"), std::string::npos) << text;
    EXPECT_NE(text.find("| 2 | Cracker Row | 8x7 | 56 | 24 | 0 | 0 | 8,9 |"), std::string::npos) << text;
    EXPECT_NE(text.find("| 1 | 1-2 |"), std::string::npos) << text;
    EXPECT_NE(text.find("| 95% |"), std::string::npos) << text;
}

} // namespace runner_test_cpp
} // namespace levelstest

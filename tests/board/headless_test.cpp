// Whole runs with no window, GL context or sound device: four levels, many seeds, the swaps the
// mouse could make, and the board's invariants every time it comes to rest.
#include "board_fixture.h"
#include "from_program.h"

#include "board/TPlayer.h"
#include "board/board_fill.h"
#include "platform/audio/audio.h"

#include <set>

namespace headless_test_cpp {

using namespace boardtest;

class HeadlessTest : public HeadlessBoardTest {};

// What one run remembers between rests. TickToRest adds to burst over the whole run, while
// PlayLevel rebuilds wasInCube before each swap. The sets hold references, so a gem that has left
// the board stays alive and a new one cannot take its address and pass for it.
struct TRunState {
    std::set<TGemRef> burst;     // every gem seen bursting
    std::set<TGemRef> wasInCube; // gems in an ice cube before the current swap
    int startLocked = 0;
};

// Gives 1 to 7 for a plain shape and 0 for a null cell, an empty one or another gem type, so items
// and bursting gems never count as a line.
int CodeAt(int x, int y) {
    TCell* c = CellAt(x, y);
    return c && c->Gem && c->Gem->GemType >= 1 && c->Gem->GemType <= 7 ? c->Gem->GemType : 0;
}

// A line of three standing at rest is only allowed when all its gems were just freed from cubes.
void ExpectNoStandingLine(const TRunState& run) {
    for (int y = 0; y < GameGrid->levelheight; ++y)
        for (int x = 0; x < GameGrid->levelwidth; ++x)
            for (auto [stepX, stepY] : {std::pair{1, 0}, std::pair{0, 1}}) {
                // Each cell is tried as the left or top end of a triple, so a row of four from x =
                // 2 is checked twice, from 2 and from 3.
                int v = CodeAt(x, y);
                if (!v || CodeAt(x + stepX, y + stepY) != v || CodeAt(x + 2 * stepX, y + 2 * stepY) != v)
                    continue;
                // At the first rest of a level wasInCube is still empty, so a line standing then
                // fails.
                for (int k = 0; k < 3; ++k)
                    EXPECT_TRUE(run.wasInCube.count(Grid[x + k * stepX][y + k * stepY]->Gem))
                        << "line at " << x << "," << y << "\n"
                        << BoardText();
            }
}

// Recounts the board cell by cell and holds the totals against the counters the grid keeps as it
// plays, so a counter that drifts shows at the next rest.
void ExpectRestingBoard(const TRunState& run) {
    TGameGrid& grid = *GameGrid;
    std::set<TGem*> inCells;
    int gold = 0, locked = 0;
    for (int y = 0; y < grid.levelheight; ++y)
        for (int x = 0; x < grid.levelwidth; ++x) {
            TCell& cell = *Grid[x][y];
            // Both layers count towards Gold: a cell with gold 1 and armour 2 adds 3.
            gold += cell.gold + cell.armour;
            if (!cell.active) {
                ASSERT_FALSE(cell.Gem) << "a gem in the hole at " << x << "," << y;
                continue;
            }
            if (!cell.Gem) {
                // Only below a gem held in a cube, with empty cells between.
                int up = y - 1;
                while (up >= 0 && Grid[x][up]->active && !Grid[x][up]->Gem)
                    --up;
                // The walk ends at the top edge, a hole or a gem. The order of the tests matters:
                // only the last case has a gem to read.
                ASSERT_TRUE(up >= 0 && Grid[x][up]->active && Grid[x][up]->Gem->locked)
                    << "empty cell " << x << "," << y << "\n"
                    << BoardText();
                continue;
            }
            TGem& gem = *cell.Gem;
            locked += gem.locked;
            EXPECT_EQ(gem.gx, x);
            EXPECT_EQ(gem.gy, y);
            EXPECT_FLOAT_EQ(gem.x, float(CalcSX(x)));
            EXPECT_FLOAT_EQ(gem.y, float(CalcSY(y)));
            EXPECT_EQ(gem.dy, 0.0f);
            EXPECT_EQ(gem.Swapping, 0);
            EXPECT_NE(gem.GemType, -1);
            // The insert fails if the same gem already sits in another cell.
            EXPECT_TRUE(inCells.insert(&gem).second);
        }
    EXPECT_EQ(grid.Gold, gold);
    EXPECT_EQ(grid.Locked, locked);
    // Equal counts, and each listed gem found in a cell below, together prove that the list and
    // the cells hold the same gems.
    EXPECT_EQ(GemList->Count(), int(inCells.size()));
    // The list must run from the bottom of the board upwards; gems of one row may come in any
    // order.
    float lastY = 1e9f;
    for (const auto& gem : *GemList) {
        EXPECT_TRUE(inCells.count(gem.get()));
        EXPECT_LE(gem->y, lastY);
        lastY = gem->y;
    }
    for (int x = 0; x < grid.levelwidth; ++x)
        for (int k = 0; k < TOP_ROWS; ++k)
            EXPECT_EQ(TopRow[x][k], 0);
    ExpectNoStandingLine(run);
    // Each burst gem is a kill, and so is each step by which Locked has dropped: 12 bursts with
    // Locked down from 4 to 1 make 15.
    EXPECT_EQ(BoardHost().Player().Kills, int(run.burst.size()) + run.startLocked - grid.Locked);
}

// A swap the mouse could start: a free shape and an active neighbour not in a cube.
bool PickSwap(int& x1, int& y1, int& x2, int& y2) {
    // Swaps are listed by direction, so two free shapes side by side appear twice, and a shape
    // beside an item or an empty cell once.
    std::vector<std::array<int, 4>> swaps;
    for (int y = 0; y < GameGrid->levelheight; ++y)
        for (int x = 0; x < GameGrid->levelwidth; ++x) {
            TCell* c = CellAt(x, y);
            if (!c || !c->Gem || c->Gem->locked || c->Gem->GemType < 1 || c->Gem->GemType > 7) continue;
            for (auto [nx, ny] :
                 {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
                // Must come before the cell is read, as the neighbour is used without a null test.
                if (nx < 0 || ny < 0 || nx >= GameGrid->levelwidth || ny >= GameGrid->levelheight) continue;
                TCell* n = CellAt(nx, ny);
                if (!n->active || (n->Gem && (n->Gem->locked || n->Gem->GemType == -1))) continue;
                swaps.push_back({x, y, nx, ny});
            }
        }
    if (swaps.empty()) return false;
    // Draws from the generator PlayLevel seeds, so a level and seed repeat the same swaps; an
    // extra draw anywhere changes the rest of the run.
    const auto& s = swaps[size_t(platform::Rand(0, int(swaps.size()) - 1))];
    x1 = s[0], y1 = s[1], x2 = s[2], y2 = s[3];
    return true;
}

// Ticks at least once before testing for rest. The limit of 50000 turns a board that never settles
// into a failure instead of a hang.
void TickToRest(TRunState& run, bool fractions) {
    for (int t = 0; t < 50000; ++t) {
        // Two whole ticks, then one of 0.37, so counters also pass zero between whole numbers.
        if (fractions) Delta = t % 3 == 2 ? 0.37f : 1.0f;
        RunRuleTick();
        // Looked for after every tick, as a burst gem may be gone from the list by the time of
        // rest; the set counts it once however long it bursts.
        for (const auto& gem : *GemList)
            if (gem->GemType == -1) run.burst.insert(gem);
        if (!GameGrid->BlockInput && GameGrid->SwapCounter <= 0.0f) break;
    }
    // Delta is global, so it is put back for whatever runs next.
    Delta = 1.0f;
    ASSERT_EQ(GameGrid->BlockInput, 0);
}

// The gems matched over the run.
int PlayLevel(int level, int seed, bool fractions) {
    SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
    // Seeded before the level is built, so the deal itself depends on the seed.
    platform::SeedRnd(seed);
    BoardResetGlobals();
    BoardHost().Player().Level = level;
    BoardLevelStart(level);
    TRunState run;
    // Taken before the first tick, while no cube has been opened yet.
    run.startLocked = GameGrid->Locked;
    TickToRest(run, fractions);
    ExpectRestingBoard(run);
    // A fatal assertion only leaves the helper it stands in, so the loop has to ask for it.
    for (int swap = 0; swap < 40 && !::testing::Test::HasFatalFailure(); ++swap) {
        int x1, y1, x2, y2;
        if (!PickSwap(x1, y1, x2, y2)) break;
        run.wasInCube.clear();
        for (const auto& gem : *GemList)
            if (gem->locked) run.wasInCube.insert(gem);
        // The cursor holds the first cell and mx, my the second; both must be set before
        // StartSwap.
        GameGrid->CursorSet(x1, y1);
        GameGrid->mx = x2;
        GameGrid->my = y2;
        GameGrid->StartSwap();
        TickToRest(run, fractions);
        ExpectRestingBoard(run);
    }
    return BoardHost().Player().Kills;
}

// Fifty runs of the level; swaps are accepted and lines resolved along the way.
void PlayFiftySeeds(int level) {
    int kills = 0;
    for (int seed = 1; seed <= 50 && !::testing::Test::HasFatalFailure(); ++seed)
        kills += PlayLevel(level, seed, false);
    // More than 500 in all, over ten a seed, so a board that refuses its swaps cannot pass merely
    // by resting.
    EXPECT_GT(kills, 50 * 10);
}

TEST_F(HeadlessTest, TheStartMakesWhatTheBoardReads) {
    EXPECT_EQ(platform::AudioDriverName(), "None");
    EXPECT_EQ(ShowErrors, 0);
    ASSERT_TRUE(images);
    // The bank exists but has no gem picture, so the rules run without one.
    EXPECT_FALSE(images->Find("gems"));
    for (const TParticleListRef& list :
         {BackgroundParticles, Particles, AnimatedParticles, Munchkins, ScoreParticles})
        EXPECT_TRUE(list);
    ASSERT_TRUE(TGameGrid::Channels);
    EXPECT_EQ(TGameGrid::Channels->Count(), 8);
    EXPECT_EQ(&BoardHost(), &StandaloneBoardHost());
    EXPECT_EQ(Game->Particles, 80);
    EXPECT_EQ(Game->DataPrefix, testsupport::FromProgram(BOARD_TEST_DIR));
    EXPECT_EQ(TGem::BonusActivateFrames[10], 14);
}

TEST_F(HeadlessTest, AFullBoardPlaysToRestAfterEverySwap) {
    PlayFiftySeeds(2);
}

TEST_F(HeadlessTest, ABoardWithHolesAndSeveralEntriesPlaysToRest) {
    PlayFiftySeeds(3);
}

TEST_F(HeadlessTest, ABoardWithThickIceCubesAndPresetsPlaysToRest) {
    PlayFiftySeeds(4);
}

TEST_F(HeadlessTest, ANarrowBoardPlaysToRest) {
    PlayFiftySeeds(5);
}

TEST_F(HeadlessTest, RunsWithFractionalTicksComeToRestToo) {
    // Twenty runs on seeds apart from the 1 to 50 above. Kills are not totalled here; the checks
    // at each rest decide.
    for (int level : {2, 3, 4, 5})
        for (int seed = 100; seed < 105; ++seed)
            PlayLevel(level, seed, true);
}

} // namespace headless_test_cpp

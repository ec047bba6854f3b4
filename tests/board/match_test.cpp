// Lines: what the scan finds and counts, the resolution (freeing, scoring, bursting, breaking
// ice), the test mode, scores, the bonus draw and the match sounds.
#include "board_fixture.h"

namespace match_test_cpp {

using namespace boardtest;

// BoardTest supplies the board, the host that records score, hints and saves, and the audio that
// records cues. The tests draw a board from text rows, call DoMatches once and read the cells, the
// gem list and the host. The first argument of DoMatches picks test mode, the second lets swapping
// gems join a line, and the result is the number of matched cells.
class MatchTest : public BoardTest {
protected:
    void SetUp() override {
        // A draw of 1000 is above both chance limits, 30 and 60, so no bonus item takes the place
        // of a burst gem and the expected scores and counts depend on the line alone.
        BoardTest::SetUp();
        NoBonus();
    }
    // The bonus draw misses for the next many shapes.
    static void NoBonus() { BoardRandScript(1, 1000, std::vector<int>(200, 1000)); }
    // A silent pool: sounds still playing would keep every channel busy.
    void FreshChannels() {
        TGameGrid::CreateChannels();
        audio->Clear();
    }
    // Counts over GemList and not over the cells, because a burst gem stays in the list until its
    // explosion ends even when a bonus item already stands in its cell.
    static int Exploding() {
        int n = 0;
        for (const auto& gem : *GemList)
            n += gem->GemType == -1;
        return n;
    }
};

// A matched cell scores (run total - 2) * 10. The L has five cells, but its corner counts in both
// runs, so the total is 3 + 3 = 6 and the score 5 * 40 = 200. Two separate lines of three also
// total 6, which gives 6 * 40 = 240.
TEST_F(MatchTest, LinesAreFoundCountedAndScoredByTheirRunTotal) {
    struct TCase {
        const char* what;
        std::vector<std::string> rows;
        int result, score;
    } cases[] = {
        {"three in a row", {"1 1 1", "2 3 4"}, 3, 30},
        {"four in a row is one line", {"1 1 1 1", "2 3 4 5"}, 4, 80},
        {"a column", {"1 2", "1 3", "1 4"}, 3, 30},
        {"two lines elsewhere share their run total", {"1 1 1 4", "2 3 5 6", "5 5 5 2"}, 6, 240},
        {"an L of three and three", {"1 2 3", "1 4 5", "1 1 1"}, 5, 200},
        {"a hole splits", {"1 # 1 1"}, 0, 0},
        {"an empty cell splits", {"1 . 1 1"}, 0, 0},
        {"a bonus item splits", {"1 9 1 1"}, 0, 0},
        {"bonus items make no line", {"9 9 9"}, 0, 0},
        {"a line of gems in ice cubes is freed, not burst", {"2c 2c 2c"}, 3, 30},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBoard(c.rows);
        host.Player().Score = 0;
        EXPECT_EQ(GameGrid->DoMatches(0, 0), c.result);
        EXPECT_EQ(host.Player().Score, c.score);
        // A real resolution leaves no marks behind, unlike test mode, so the next scan starts from
        // clean cells.
        for (int y = 0; y < GameGrid->levelheight; ++y)
            for (int x = 0; x < GameGrid->levelwidth; ++x)
                EXPECT_EQ(Grid[x][y]->match, 0);
    }
}

TEST_F(MatchTest, AGoneShapeAndASwappingShapeSplitLinesUnlessSwappingCounts) {
    BuildBoard({"1 1 1 1 1"});
    // The gone shape in the middle leaves runs of two and two, both too short for a line.
    Grid[2][0]->Gem->GemType = -1;
    EXPECT_EQ(GameGrid->DoMatches(1, 1), 0);
    Grid[2][0]->Gem->GemType = 1;
    Grid[2][0]->Gem->Swapping = 1;
    EXPECT_EQ(GameGrid->DoMatches(1, 0), 0);
    // Test mode leaves its marks in the cells. They are cleared here so that the 5 below comes
    // from the second scan alone.
    GameGrid->ClearMatches();
    EXPECT_EQ(GameGrid->DoMatches(1, 1), 5);
}

TEST_F(MatchTest, TestModeMarksAndCountsButChangesNothingElse) {
    // The line holds a pane, a glowing gem and a cube, so a real match would change Gold, Locked,
    // the score and the cues. Test mode must leave all of these as they were.
    BuildBoard({"1i 1g 1c", "2 3 4"});
    TGameGrid& grid = *GameGrid;
    // This flag is the exception to the test's name: DoMatches sets it back to 0 even in test
    // mode.
    grid.MunchkinPlaying = 1;
    host.HintShowCounter = 50.0f;
    int gold = grid.Gold, locked = grid.Locked;
    EXPECT_EQ(grid.DoMatches(1, 0), 3);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Grid[x][0]->match, 1);
        EXPECT_EQ(Grid[x][0]->Gem->GemType, 1);
    }
    EXPECT_EQ(grid.Gold, gold);
    EXPECT_EQ(grid.Locked, locked);
    EXPECT_EQ(Grid[2][0]->Gem->locked, 1);
    EXPECT_EQ(host.Player().Score, 0);
    EXPECT_FLOAT_EQ(host.HintShowCounter, 50.0f);
    EXPECT_EQ(grid.MunchkinPlaying, 0);
    EXPECT_TRUE(Cues().empty());
}

TEST_F(MatchTest, AGemInAnIceCubeIsFreedScoredPlainAndKeepsItsIce) {
    BuildBoard({"1i 1cgi 1i", "2 3 4"});
    TGameGrid& grid = *GameGrid;
    // The reference follows the gem itself, so the checks show that the same gem lost its cube and
    // did not burst.
    TGemRef freed = Grid[1][0]->Gem;
    EXPECT_EQ(grid.DoMatches(0, 0), 3);
    EXPECT_EQ(freed->locked, 0);
    EXPECT_EQ(freed->GemType, 1);
    EXPECT_EQ(freed->ExplosionCounter, 0.0f);
    EXPECT_EQ(Grid[1][0]->gold, 1);
    EXPECT_EQ(Grid[0][0]->gold, 0);
    EXPECT_EQ(Grid[2][0]->gold, 0);
    EXPECT_EQ(grid.Locked, 0);
    // The board starts with three panes. The two outer gems burst and break theirs, and the freed
    // gem in the middle keeps its own: 3 - 2 = 1.
    EXPECT_EQ(grid.Gold, 1);
    EXPECT_EQ(host.Player().Score, 30); // the glowing gem freed from its cube scores as plain
    EXPECT_EQ(Exploding(), 2);
}

// Both boards match the selected cell (1, 0). The cube takes the match on the first, so the gem
// lives on and stays selected. On the second the gem bursts, and a selection left on it would
// point at a gone shape.
TEST_F(MatchTest, TheSelectionEndsWhenItsShapeBurstsButNotWhenItIsOnlyFreed) {
    BuildBoard({"1 1c 1", "2 3 4"});
    GameGrid->CursorSet(1, 0);
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(GameGrid->Mode, 1);
    BuildBoard({"1 1 1", "2 3 4"});
    GameGrid->CursorSet(1, 0);
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(GameGrid->Mode, 0);
    EXPECT_EQ(GameGrid->cx, -1);
}

TEST_F(MatchTest, ScoresByRunTotalWithTheGlowingBonus) {
    LoadBoardImages();
    BuildBoard({"1"});
    // A line of n gives (n - 2) * 10 points, capped at 80, so 9 gives 70 and 12 gives 80. Glowing
    // adds 100 and switches to image 8. The value -4 gives 10 points with image 0, and 0 gives no
    // points without the glow.
    struct TCase {
        int n, glowing, points, image;
    } cases[] = {{0, 0, 0, 0},  {3, 0, 10, 0},  {-4, 0, 10, 0}, {4, 0, 20, 1}, {5, 0, 30, 2},
                 {9, 0, 70, 6}, {12, 0, 80, 7}, {4, 1, 120, 8}, {0, 1, 100, 8}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " glowing " + std::to_string(c.glowing));
        host.Player().Score = 0;
        // First() must return the sprite of this case and not one left by the case before. Even a
        // score of 0 makes a sprite.
        ScoreParticles->Clear();
        GameGrid->ScoreSpriteCreate(0, 0, c.n, c.glowing);
        EXPECT_EQ(host.Player().Score, c.points);
        ASSERT_EQ(ScoreParticles->Count(), 1);
        TParticleRef sprite = ScoreParticles->First();
        EXPECT_EQ(sprite->image, ScoreParticleImages[c.image]);
        EXPECT_FLOAT_EQ(sprite->x, float(CalcSX(0) + 25));
        EXPECT_FLOAT_EQ(sprite->y, float(CalcSY(0) + 10));
        EXPECT_FLOAT_EQ(sprite->dy, -0.1f);
        EXPECT_EQ(sprite->DoLightBlend, 1);
    }
}

TEST_F(MatchTest, TheBonusDrawMakesAnItemByChanceFromItsCandidates) {
    // The draw must be below 30, or below 60 when at most three ice layers are left and fewer of
    // them are in cubes than remain. In the last case the match lowers Gold from 4 to 3, yet a
    // draw of 45 still misses, because the limit was chosen while Gold was 4.
    struct TCase {
        const char* what;
        int gold, locked, level;
        std::vector<int> levelBonus;
        int draw;               // scripted (1, 1000) for the first shape of the line
        std::vector<int> picks; // scripted candidate indices
        int made;               // the code standing in cell (0, 0), 0 for none
        bool iced;              // the cell (0, 0) stands on ice that the match breaks
    } cases[] = {
        {"29 is below 30", 10, 0, 1, {8}, 29, {}, 8, false},
        {"30 is not", 10, 0, 1, {8}, 30, {}, 0, false},
        {"60 when little ice is left and not all of it in cubes", 3, 0, 1, {8}, 59, {}, 8, false},
        {"30 when every ice layer left holds a cube", 3, 3, 1, {8}, 59, {}, 0, false},
        {"matchsticks when one or two cubes are left", 2, 2, 1, {}, 1, {0}, 14, false},
        {"snowballs from level 5 with little ice", 2, 0, 5, {}, 1, {1}, 13, false},
        {"no candidate, no item", 10, 0, 1, {}, 1, {}, 0, false},
        {"a refused matchstick leaves the list", 10, 0, 1, {14, 8}, 1, {0}, 8, false},
        {"only matchsticks and no cube: no item", 10, 0, 1, {14, 14}, 1, {}, 0, false},
        {"the ice is counted before the cell's own ice breaks", 4, 0, 1, {8}, 45, {}, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBoard({c.iced ? "1i 1 1" : "1 1 1", "2 3 4"});
        // Drops the misses that SetUp scripted, so that this case's own draws decide.
        BoardRandClearScripts();
        // The counts are set by hand and need not agree with the ice drawn on the board, so a case
        // can choose its chance and candidates without building the ice for them.
        GameGrid->Gold = c.gold;
        GameGrid->Locked = c.locked;
        host.Player().Level = c.level;
        PossBonusClear();
        for (int code : c.levelBonus)
            PossBonus[PossBonusCount++] = code;
        std::vector<int> draws = {c.draw};
        // The first draw belongs to cell (0, 0). The others miss, so the rest of the line makes no
        // items.
        draws.resize(4, 1000);
        BoardRandScript(1, 1000, draws);
        // A scripted pick is filed under its exact range, 0 to the number of candidates - 1. With
        // no level items and two cubes left, two matchsticks join the list, so the range is 0 to
        // 1. Cases without picks give the same result whichever index is drawn.
        for (int pick : c.picks)
            BoardRandScript(0,
                            int(PossBonusCount + (c.gold <= 3 && (c.locked == 1 || c.locked == 2) ? 2 : 0) +
                                (c.gold <= 3 && c.locked < c.gold && c.level > 4 ? 2 : 0)) -
                                1,
                            {pick});
        TGemRef burst = Grid[0][0]->Gem;
        GameGrid->DoMatches(0, 0);
        TGemRef standing = Grid[0][0]->Gem;
        if (c.made == 0) {
            // Without an item the burst gem keeps its cell while it explodes.
            EXPECT_EQ(standing, burst);
            continue;
        }
        ASSERT_NE(standing, burst);
        EXPECT_EQ(standing->GemType, c.made);
        EXPECT_EQ(standing->dy, 0.0f);
        EXPECT_TRUE(GemList->Contains(standing));
        EXPECT_TRUE(GemList->Contains(burst)); // until its explosion ends
    }
}

TEST_F(MatchTest, MatchSoundsAndTheIceHintInTheirOrder) {
    // Ice broke with three layers or fewer left: "matchbrick", the hint, "matchnobrick".
    BuildBoard({"1i 1i 1i", "2 3 4"});
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"matchbrick", "matchnobrick"}));
    ASSERT_EQ(host.Offered, (std::vector<int>{16}));
    // One cue had been played when the hint was offered, which places the offer between
    // "matchbrick" and "matchnobrick".
    EXPECT_EQ(host.CuesBeforeOffer[0], 1u);
    EXPECT_EQ(host.Profile.Saves, 1);
    for (float rate : CueRates()) {
        EXPECT_GE(rate, 0.7f);
        EXPECT_LE(rate, 0.9f);
    }
    // The hint shows once per profile, however often it is offered.
    BuildBoard({"1i 1i 1i", "2 3 4"});
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(host.Profile.Saves, 1);

    // Much ice left: no hint.
    FreshChannels();
    host.Offered.clear();
    BuildBoard({"1i 1i 1i", "2t 3t 4"});
    // Thick ice counts as two layers, so the board starts with 3 + 2 + 2 = 7. The match breaks
    // three and leaves 4, one too many for the hint.
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"matchbrick", "matchnobrick"}));
    EXPECT_TRUE(host.Offered.empty());

    // No ice: only "matchnobrick"; the idle-hint clock starts again.
    FreshChannels();
    host.HintShowCounter = 99.0f;
    BuildBoard({"1 1 1", "2 3 4"});
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"matchnobrick"}));
    EXPECT_EQ(host.HintShowCounter, 0.0f);

    // Cubes and glowing gems: "unlock" once and "magic" once.
    FreshChannels();
    // Two cubes are freed and five glowing gems burst over two lines, yet both sounds are heard
    // once per DoMatches call, not once per gem or line.
    BuildBoard({"1c 1c 1 1g 1g", "3g 3g 3g 2 4"});
    GameGrid->DoMatches(0, 0);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"matchnobrick", "unlock", "magic"}));

    // Nothing found: nothing heard.
    FreshChannels();
    BuildBoard({"1 2 1"});
    EXPECT_EQ(GameGrid->DoMatches(0, 0), 0);
    EXPECT_TRUE(Cues().empty());
}

TEST_F(MatchTest, IceBreaksThickFirstThenThePaneThenNothing) {
    LoadBoardImages();
    BuildBoard({"1t 2"});
    TGameGrid& grid = *GameGrid;
    EXPECT_EQ(grid.Gold, 2);
    // Thick ice is one armour layer over one gold layer, and Gold counts both. The first call
    // takes the armour, the second the pane, which brings Gold to 0 and meets the target. The
    // third finds nothing, returns 0 and throws no shards, but the target stays met.
    struct TStep {
        int result, armour, gold, Gold, TargetMet, shards;
        TGameImageRef image;
    } steps[] = {{1, 0, 1, 1, 0, 3, ParticleImages[1]},
                 {1, 0, 0, 0, 1, 3, ParticleImages[2]},
                 {0, 0, 0, 0, 1, 0, nullptr}};
    for (const TStep& s : steps) {
        BackgroundParticles->Clear();
        EXPECT_EQ(grid.RemoveGold(0, 0), s.result);
        EXPECT_EQ(Grid[0][0]->armour, s.armour);
        EXPECT_EQ(Grid[0][0]->gold, s.gold);
        EXPECT_EQ(grid.Gold, s.Gold);
        EXPECT_EQ(grid.TargetMet, s.TargetMet);
        ASSERT_EQ(BackgroundParticles->Count(), s.shards);
        for (const auto& shard : *BackgroundParticles) {
            EXPECT_EQ(shard->image, s.image);
            EXPECT_LT(shard->dy, -0.19f);
        }
    }
    // A cell without ice still marks the target met when nothing is left.
    BuildBoard({"1 2"});
    EXPECT_EQ(GameGrid->RemoveGold(1, 0), 0);
    EXPECT_EQ(GameGrid->TargetMet, 1);
}

} // namespace match_test_cpp

// The bonus items firing: the click bonuses by code, power and place, the aimed items, the sack,
// and the bonus pointer with the power gauge.
#include "board_play.h"

#include "board/gem_codes.h"
#include "media/TParticleList.h"

namespace boardtest {
namespace bonus_test_cpp {

// Clicks bonus items on small boards written as text and checks what changed: gems hit, ice and
// cubes lost, sounds, pointer and power. The usual order is to build a board, read its counters,
// clear the recorded sounds, click, and compare. A click bonus fires within one ClickCell, while
// an aimed item needs two: the first arms the pointer and sets Mode to 1, the second names the
// target. The board and its gems are globals shared by the tests, so the loops over several cases
// reset them before building the next board.
class BonusTest : public BoardPlayTest {};

// A 7 x 7 board of plain shapes, every cell on an ice pane when ice is set, with code at (x, y).
TGameGrid& BoardWith(int code, int x, int y, bool ice) {
    // Each row is split at its spaces and rebuilt, so that one token can be swapped without
    // knowing how wide the others are. With ice set, the token 4 becomes "4i", and a snowman goes
    // in as its code followed by the same "i". The column counter starts again on each row, and a
    // place outside 7 x 7 would match no token and leave the board plain.
    std::vector<std::string> rows = PlainRows(7, 7);
    for (int row = 0; row < 7; ++row) {
        std::istringstream in(rows[size_t(row)]);
        std::string out;
        int column = 0;
        for (std::string t; in >> t; ++column)
            out += (column == x && row == y ? std::to_string(code) : t) + (ice ? "i " : " ");
        rows[size_t(row)] = out;
    }
    return BuildBoard(rows);
}

// Column and row of the clicked item. The three places differ in how much of an area the board's
// border cuts off, and their order is the index into the three-element arrays of the cases below.
struct Place {
    const char* name;
    int x, y;
};
const Place kPlaces[] = {{"middle", 3, 3}, {"edge", 3, 0}, {"corner", 0, 0}};

// The expected counts are areas clipped to the 7 x 7 board. At power 1 the pudding takes a 3 x 3
// block: 9 in the middle, 3 x 2 = 6 at the edge, 2 x 2 = 4 in the corner. At power 2 it takes 5 x
// 5 without the four corners: 21, then 5 + 5 + 3 = 13 and 3 + 3 + 2 = 8. The snowman has the same
// areas but spends them on ice, hitting no gem except itself. A horizontal cracker of power 2
// covers three rows of 7, or two at the top border.
TEST_F(BonusTest, ClickBonusesHitTheirAreaByPowerAndPlace) {
    struct Case {
        int code, power;
        int hits[3];      // gems hit (middle, edge, corner), the item itself included
        int iceBroken[3]; // ice panes broken
        int crackers[3];  // cracker particles
        std::vector<std::string> cues;
    } cases[] = {
        {ITEM_PUDDING, 1, {9, 6, 4}, {0, 0, 0}, {0, 0, 0}, {"explode"}},
        {ITEM_PUDDING, 2, {21, 13, 8}, {0, 0, 0}, {0, 0, 0}, {"explode"}},
        {ITEM_HORIZONTAL_CRACKER, 1, {7, 7, 7}, {0, 0, 0}, {2, 2, 2}, {"cracker"}},
        {ITEM_HORIZONTAL_CRACKER, 2, {21, 14, 14}, {0, 0, 0}, {8, 6, 6}, {"cracker"}},
        {ITEM_VERTICAL_CRACKER, 1, {7, 7, 7}, {0, 0, 0}, {2, 2, 2}, {"cracker"}},
        {ITEM_VERTICAL_CRACKER, 2, {21, 21, 14}, {0, 0, 0}, {8, 8, 6}, {"cracker"}},
        {ITEM_SNOWMAN, 1, {1, 1, 1}, {9, 6, 4}, {0, 0, 0}, {"paintpot", "matchbrick"}},
        {ITEM_SNOWMAN, 2, {1, 1, 1}, {21, 13, 8}, {0, 0, 0}, {"paintpot", "matchbrick"}},
    };
    for (const Case& c : cases)
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE("code " + std::to_string(c.code) + " power " + std::to_string(c.power) + " " +
                         kPlaces[p].name);
            TGameGrid::CreateChannels();
            TGameGrid& grid = BoardWith(c.code, kPlaces[p].x, kPlaces[p].y, c.code == ITEM_SNOWMAN);
            // The fields are set to values the click must visibly change or keep. Zeros here would
            // let the checks on the gauge and the hint counters pass even if the click did
            // nothing.
            grid.BonusPower = c.power;
            grid.DiagonalGauge = 7;
            grid.MunchkinPlaying = 1;
            grid.HintCounter = 30.0f;
            host.HintShowCounter = 99.0f;
            // Read after the board is built and before the click, so the difference below counts
            // the ice this click broke.
            int gold = grid.Gold;
            audio->Clear();
            grid.ClickCell(kPlaces[p].x, kPlaces[p].y);
            EXPECT_EQ(HitCount(), c.hits[p]);
            EXPECT_TRUE(Hit(kPlaces[p].x, kPlaces[p].y)) << "the item is used up";
            EXPECT_EQ(gold - grid.Gold, c.iceBroken[p]);
            EXPECT_EQ(AnimatedParticles->Count(), c.crackers[p]);
            EXPECT_EQ(Cues(), c.cues);
            EXPECT_EQ(grid.MunchkinPlaying, c.code == ITEM_SNOWMAN ? 1 : 0);
            EXPECT_EQ(grid.BonusPower, 1);
            // Double power is paid for with the whole gauge, while a click at power 1 leaves the 7
            // alone. The power itself ends at 1 in both cases.
            EXPECT_EQ(grid.DiagonalGauge, c.power == 2 ? 0 : 7);
            EXPECT_EQ(grid.HintCounter, 0.0f);
            EXPECT_EQ(host.HintShowCounter, 0.0f);
            EXPECT_EQ(grid.Mode, 0);
            BoardResetGlobals();
        }
}

// At power 1 the vertical cracker makes two particles that start at the same point, 25 pixels into
// the cell both ways, and part at 4 up and 4 down. They also mirror each other in ScaleX.
TEST_F(BonusTest, CrackerParticlesFlyApartAlongTheLineFromTheCellCentre) {
    TGameGrid& grid = BoardWith(ITEM_VERTICAL_CRACKER, 2, 4, false);
    grid.ClickCell(2, 4);
    ASSERT_EQ(AnimatedParticles->Count(), 2);
    auto first = AnimatedParticles->First(), last = AnimatedParticles->Last();
    EXPECT_EQ(first->x, float(CalcSX(2) + 25));
    EXPECT_EQ(first->y, float(CalcSY(4) + 25));
    EXPECT_EQ(first->dx, 0.0f);
    EXPECT_EQ(first->dy, -4.0f);
    EXPECT_EQ(last->dy, 4.0f);
    EXPECT_EQ(first->ScaleX, -1.0f);
    EXPECT_EQ(last->ScaleX, 1.0f);
    // The product of the two fields is tested because either may carry the sign. What counts is
    // that the particles turn in opposite directions.
    EXPECT_LT(first->DoRotate * first->RotationSpeed, 0.0f);
    EXPECT_GT(last->DoRotate * last->RotationSpeed, 0.0f);
}

TEST_F(BonusTest, IceCubesHitByABonusUnlockWithTheirOwnSoundOrder) {
    // The horizontal cracker plays "cracker" before "unlock", the vertical one after it.
    for (int code : {ITEM_HORIZONTAL_CRACKER, ITEM_VERTICAL_CRACKER, ITEM_PUDDING}) {
        SCOPED_TRACE(code);
        TGameGrid::CreateChannels();
        // The cubes sit right of and below the item. The horizontal cracker reaches just the right
        // one and the vertical one just the lower, which leaves one locked. The pudding opens
        // both, yet a single "unlock" is expected.
        TGameGrid& grid = BuildBoard({"1 2 1", "3 " + std::to_string(code) + " 2c", "1 2c 1"});
        audio->Clear();
        grid.ClickCell(1, 1);
        std::vector<std::string> expected =
            code == ITEM_HORIZONTAL_CRACKER ? std::vector<std::string>{"cracker", "unlock"}
            : code == ITEM_VERTICAL_CRACKER ? std::vector<std::string>{"unlock", "cracker"}
                                            : std::vector<std::string>{"explode", "unlock"};
        EXPECT_EQ(Cues(), expected);
        EXPECT_EQ(grid.Locked, code == ITEM_PUDDING ? 0 : 1);
        BoardResetGlobals();
    }
}

// Of the nine cells in reach, six lose a layer: the two free gems on the left of the top and
// bottom rows, the gem left of the item, the item's own cell, the empty cell with a pane, and the
// thick one. The panes under the two cubes stay, and the last cell has no ice.
TEST_F(BonusTest, TheSnowmanSkipsCubesBreaksEmptyCellsAndDestroysItself) {
    TGameGrid& grid = BuildBoard({"1i 2ic .i", "3i 12i 2t", "1i 2ic 1"});
    int gold = grid.Gold; // 9 panes and one thick layer
    grid.ClickCell(1, 1);
    EXPECT_EQ(gold - grid.Gold, 6) << "two cubes and a bare cell skipped, the thick ice loses one layer";
    // Grid is indexed by column first, so this is the top right cell: it holds no gem, and its
    // pane breaks all the same.
    EXPECT_EQ(Grid[2][0]->gold, 0);
    EXPECT_EQ(Grid[1][0]->gold, 1);
    EXPECT_EQ(Grid[2][1]->armour, 0);
    EXPECT_EQ(Grid[2][1]->gold, 1);
    EXPECT_TRUE(Hit(1, 1));
    EXPECT_EQ(HitCount(), 1);
}

// The glowing gem stands beside the item in the middle of the three rows that double power covers.
// Scoring it a second time would move the total away from 100.
TEST_F(BonusTest, AGlowingGemInTheRowsOfACrackerAtDoublePowerScoresOnce) {
    TGameGrid& grid = BuildBoard({"1 2 3 4 1", "3 1g 9 2 3", "2 3 4 1 2"});
    grid.BonusPower = 2;
    grid.ClickCell(2, 1);
    EXPECT_EQ(host.Player().Score, 100);
}

// One aimed shot: item and target are {column, row}. The acted flag says whether the target gave
// the item something to do, and decides whether double power is expected to be spent.
struct AimCase {
    const char* name;
    std::vector<std::string> rows;
    int item[2], target[2], power;
    int acted;
    std::vector<std::string> cues;
    int goldBroken, cubesOpened, hits; // hits: gems hit besides the item
};

// Power 2 widens the star to a 3 x 3 block, and the snowball and matchstick to a plus. The star at
// (1, 1) covers nine gems including itself, hence 8 others. The snowball at (1, 2) breaks one
// layer there and the pane above, but not the ice under the cube to its right. The matchstick at
// (2, 2) opens the centre, left, right and lower cubes; the cube at (1, 1) is diagonal to it and
// stays.
TEST_F(BonusTest, AimedItemsActOnTheTargetOrRefuse) {
    const std::vector<std::string> plain = {"11 2 3 4", "3 4 1 2", "2 1 4 3", "4 3 2 1"};
    const std::vector<std::string> holes = {"11 2 3 4 1", "3 4 1 2 3", "2 1 . . .", "4 3 . . .", "1 2 . . ."};
    const std::vector<std::string> ice = {"13 2 3 4", "3 4i 1i 2", "2 1t 4ic 3i", "4 3 2i 1"};
    const std::vector<std::string> cubes = {"14 2 3 4", "3 4c 1 2", "2 1c 4c 3c", "4 3 2c 1"};
    const AimCase cases[] = {
        {"star", plain, {0, 0}, {2, 2}, 1, 1, {"star", "matchnobrick"}, 0, 0, 1},
        {"star at double power", plain, {0, 0}, {2, 2}, 2, 1, {"star", "matchnobrick"}, 0, 0, 9},
        {"star reaching its own cell", plain, {0, 0}, {1, 1}, 2, 1, {"star", "matchnobrick"}, 0, 0, 8},
        {"star with nothing in reach", holes, {0, 0}, {3, 3}, 2, 0, {"invalid"}, 0, 0, 0},
        {"snowball breaking ice", ice, {0, 0}, {1, 1}, 1, 1, {"brush", "matchbrick"}, 1, 0, 0},
        {"snowball on the plus", ice, {0, 0}, {1, 2}, 2, 1, {"brush", "matchbrick"}, 2, 0, 0},
        {"snowball breaking nothing", ice, {0, 0}, {3, 3}, 1, 0, {"invalid"}, 0, 0, 0},
        {"matchstick opening a cube", cubes, {0, 0}, {1, 1}, 1, 1, {"unlock"}, 0, 1, 0},
        {"matchstick on the plus", cubes, {0, 0}, {2, 2}, 2, 1, {"unlock"}, 0, 4, 0},
        {"matchstick with nothing to open", cubes, {0, 0}, {3, 3}, 1, 0, {"invalid"}, 0, 0, 0},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGameGrid::CreateChannels();
        TGameGrid& grid = BuildBoard(c.rows);
        grid.BonusPower = c.power;
        grid.DiagonalGauge = 10;
        // The first click arms the item and returns 1 without using it up.
        ASSERT_EQ(grid.ClickCell(c.item[0], c.item[1]), 1);
        EXPECT_EQ(grid.PointerGemType, Grid[0][0]->Gem->GemType);
        int gold = grid.Gold, locked = grid.Locked;
        host.HintShowCounter = 5.0f;
        // Drops what the arming click played, so the cues compared are those of the target click.
        audio->Clear();
        grid.ClickCell(c.target[0], c.target[1]);
        EXPECT_EQ(Cues(), c.cues);
        EXPECT_EQ(gold - grid.Gold, c.goldBroken);
        EXPECT_EQ(locked - grid.Locked, c.cubesOpened);
        EXPECT_EQ(HitCount() - 1, c.hits);
        // Checked for refused targets too: an "invalid" shot still costs the item, although it
        // keeps the double power.
        EXPECT_TRUE(Hit(c.item[0], c.item[1])) << "used up";
        EXPECT_EQ(grid.PointerGemType, 0) << "pointer restored";
        EXPECT_EQ(grid.Mode, 0);
        EXPECT_EQ(host.HintShowCounter, 0.0f);
        EXPECT_EQ(grid.BonusPower, c.acted && c.power == 2 ? 1 : c.power) << "power spent only when it acted";
        BoardResetGlobals();
    }
}

// Unlike a target with nothing to break, a cube does not end the aiming. The snowball is not used
// up, and Mode, the selected column and the pointer stay as the first click left them, so another
// target can be chosen.
TEST_F(BonusTest, ASnowballOnACubeIsRefusedAndStaysArmed) {
    TGameGrid& grid = BuildBoard({"13 2 3", "3 4c 1", "2 1 4"});
    grid.ClickCell(0, 0);
    audio->Clear();
    grid.ClickCell(1, 1);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"lockedclick"}));
    EXPECT_EQ(grid.Mode, 1);
    EXPECT_EQ(grid.cx, 0);
    EXPECT_EQ(grid.PointerGemType, ITEM_SNOWBALL);
    EXPECT_FALSE(Hit(0, 0));
}

TEST_F(BonusTest, TheSackTurnsIntoAnotherItemInTheSameClick) {
    // Without a cube on the board a drawn matchstick is drawn again: the pudding fires.
    TGameGrid* grid = &BuildBoard({"1 2 3", "3 15 1", "2 1 4"});
    // Scripts the draws in the range from FIRST_ITEM to ITEM_MATCHSTICK: the matchstick is
    // rejected and the pudding taken. From the centre its 3 x 3 block covers the whole board,
    // hence 9 hits.
    BoardRandScript(FIRST_ITEM, ITEM_MATCHSTICK, {ITEM_MATCHSTICK, ITEM_PUDDING});
    grid->ClickCell(1, 1);
    EXPECT_EQ(HitCount(), 9);
    EXPECT_EQ(Grid[1][1]->Gem->OrigGemType, ITEM_SACK);
    BoardResetGlobals();
    struct Case {
        int draw;
        const char* cubeCell;
    } picked[] = {{ITEM_MATCHSTICK, "2c"}, {ITEM_STAR, "2"}, {ITEM_SNOWBALL, "2"}};
    for (const Case& c : picked) {
        SCOPED_TRACE(c.draw);
        // The matchstick gets a cube to open, so its first draw is accepted. The three items here
        // are aimed ones: the sack's click arms them at once and hits nothing yet.
        grid = &BuildBoard({std::string("1 ") + c.cubeCell + " 3", "3 15 1", "2 1 4"});
        BoardRandScript(FIRST_ITEM, ITEM_MATCHSTICK, {c.draw});
        EXPECT_EQ(grid->ClickCell(1, 1), 1);
        EXPECT_EQ(Grid[1][1]->Gem->GemType, c.draw);
        EXPECT_EQ(grid->Mode, 1);
        EXPECT_EQ(grid->PointerGemType, c.draw);
        EXPECT_EQ(HitCount(), 0);
        BoardResetGlobals();
    }
}

// TogglePointer(2) puts the armed pointer away and TogglePointer(3) brings it back with the same
// item and animation count.
TEST_F(BonusTest, TheMenuStoresTheArmedPointerAndGivesItBack) {
    LoadBoardImages();
    images->LoadAnim("bonus11idle", 50, 50, 0, 50, -1, 0);
    TGem::Load();
    TGameGrid& grid = BuildBoard({"11 2 3", "3 4 1", "2 1 4"});
    PointAt(0, 0);
    Press();
    Tick();
    ASSERT_EQ(grid.PointerGemType, ITEM_STAR);
    ASSERT_TRUE(TGem::BonusActivateAnims[ITEM_STAR]);
    EXPECT_EQ(Mouse().Image2, TGem::BonusActivateAnims[ITEM_STAR]->image)
        << "the strip replaces the still picture";
    for (int i = 0; i < 4; ++i)
        grid.AnimatePointer();
    float counter = grid.PointerAnimCounter;
    EXPECT_FLOAT_EQ(counter, 395.0f);
    grid.TogglePointer(2);
    EXPECT_EQ(grid.PointerGemType, 0);
    EXPECT_EQ(Mouse().Image2, nullptr);
    // Ticks while the pointer is put away must not run down the stored count, which is compared
    // after its return.
    for (int i = 0; i < 37; ++i)
        grid.AnimatePointer();
    grid.TogglePointer(3);
    EXPECT_EQ(grid.PointerGemType, ITEM_STAR);
    EXPECT_EQ(grid.PointerAnimCounter, counter);
    EXPECT_EQ(Mouse().Image2, TGem::BonusActivateAnims[ITEM_STAR]->image);
    EXPECT_EQ(Mouse().offsetx, 3);

    grid.RestorePointer();
    // With the stored item cleared, the same pair of calls has nothing to give back and leaves the
    // plain pointer, told apart by its offset of 4 instead of 3.
    grid.PointerGemTypeStored = 0;
    grid.TogglePointer(2);
    grid.TogglePointer(3);
    EXPECT_EQ(grid.PointerGemType, 0);
    EXPECT_EQ(Mouse().offsetx, 4);
    TGem::ResetClassTables(); // the strips belong to this test's bank
    TGem::InitArrays();
}

// The counter runs down from 400 while the frame number rises. With 50 frames that is 8 counts a
// frame, so after 399 ticks the count is 1 and the last frame, 49, shows.
TEST_F(BonusTest, TheArmedPointerPlaysItsFramesForwardAndLoops) {
    TGameGrid& grid = BuildBoard({"11 2 3", "3 4 1", "2 1 4"});
    grid.ClickCell(0, 0);
    ASSERT_EQ(grid.PointerAnimLength, 400);
    int last = -1;
    for (int tick = 0; tick < 399; ++tick) {
        grid.AnimatePointer();
        EXPECT_GE(Mouse().Image2Frame, last);
        last = Mouse().Image2Frame;
    }
    EXPECT_EQ(last, 49);
    grid.AnimatePointer(); // runs out: wraps
    EXPECT_EQ(grid.PointerAnimCounter, 400.0f);
    EXPECT_EQ(grid.PointerGemType, ITEM_STAR);
    grid.AnimatePointer();
    EXPECT_EQ(Mouse().Image2Frame, 0);

    grid.PointerAnimated = 0; // a pointer that does not loop is restored when it runs out
    // One count before the end, so the next call runs it out.
    grid.PointerAnimCounter = 1.0f;
    grid.AnimatePointer();
    EXPECT_EQ(grid.PointerGemType, 0);
    EXPECT_EQ(grid.PointerAnimCounter, 0.0f);
}

TEST_F(BonusTest, TheGaugeAndTheCaptionCounter) {
    TGameGrid& grid = BuildBoard({"1 2c .", "3 4 1"});
    grid.DiagonalGauge = 4;
    grid.EmptyGauge();
    EXPECT_EQ(grid.DiagonalGauge, 4) << "normal power keeps a partial gauge";
    grid.DiagonalTextCounter = 0.5f;
    grid.DiagonalManage();
    // Half a count is left and one call takes it to exactly 0, not below; the second call shows
    // that it stays there.
    EXPECT_EQ(grid.DiagonalTextCounter, 0.0f);
    grid.DiagonalManage();
    EXPECT_EQ(grid.DiagonalTextCounter, 0.0f);
    // DestroySquare reports whether it opened a cube: 0 for the empty cell, 1 for the cube, 0 for
    // a free gem. Opening that one cube brings Locked to 0.
    EXPECT_EQ(grid.DestroySquare(2, 0), 0);
    EXPECT_EQ(grid.DestroySquare(1, 0), 1);
    EXPECT_EQ(grid.DestroySquare(0, 0), 0);
    EXPECT_EQ(grid.Locked, 0);
}

} // namespace bonus_test_cpp
} // namespace boardtest

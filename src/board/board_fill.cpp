/*
 * Builds the first gems of a level. BoardLevelStart creates and loads the board, then
 * FillGridWithMove repeats FillGrid until NoMoreMoves reports a move. FillGrid takes the size,
 * presets and holes from the global GameGrid and Grid, so it needs a loaded board, and it puts
 * each gem both in GemList and in its cell.
 */
#include "board/board_fill.h"

#include "board/TBoardHost.h"
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TGem.h"
#include "board/TGemList.h"
#include "board/TLevelFile.h"
#include "board/TPlayer.h"
#include "board/board_grid.h"
#include "board/board_random.h"
#include "board/gem_codes.h"
#include "framework/cc_errors.h"
#include "platform/system/files.h"

namespace {
namespace board_fill_cpp {

constexpr int MAX_FILLS = 1000;

// A shape for (x, y) that makes no third equal shape in its row or column.
int AcceptedShape(int x, int y, int prev, int run) {
    // Draws again until a shape fits. After 4, 4 in the row (prev 4, run 2) another 4 is refused.
    // The column check needs the two cells above to be filled already, which FillGrid's top-down
    // order gives.
    for (;;) {
        int type = TGem::Random();
        if (type == prev && run == 2) continue;
        if (y >= 2) {
            TCell* up1 = CellAt(x, y - 1);
            TCell* up2 = CellAt(x, y - 2);
            if (up1 && up2 && up1->Gem && up2->Gem && up1->Gem->GemType == type && up2->Gem->GemType == type)
                continue;
        }
        return type;
    }
}

void MakeGlowingGems() {
    int shapes = 0;
    for (int y = 0; y < GameGrid->levelheight; ++y)
        for (int x = 0; x < GameGrid->levelwidth; ++x) {
            TCell* cell = CellAt(x, y);
            if (cell && cell->Gem && cell->Gem->GemType <= LAST_SHAPE) ++shapes;
        }
    const float share = 0.15f;
    // The cast rounds down: 50 shapes give 7.5, so 7 glow, and 6 shapes give none.
    int glowing = int(share * float(shapes));
    while (glowing > 0) {
        int x = BoardRand(0, GameGrid->levelwidth - 1);
        int y = BoardRand(0, GameGrid->levelheight - 1);
        TCell* cell = CellAt(x, y);
        // Holes, items and gems already glowing cost no count, so the loop draws on until the full
        // number is reached.
        if (!cell || !cell->Gem || cell->Gem->GemType > LAST_SHAPE || cell->Gem->Munchkin) continue;
        cell->Gem->CreateMunchkin();
        --glowing;
    }
}

} // namespace board_fill_cpp
} // namespace

int FillGrid() {
    GemList = std::make_shared<TGemList>();
    for (int y = 0; y < GameGrid->levelheight; ++y) {
        int prev = 0, run = 0;
        for (int x = 0; x < GameGrid->levelwidth; ++x) {
            TCell* cell = CellAt(x, y);
            if (!cell) continue;
            // Cleared before the hole test, so a hole keeps no gem from an earlier fill.
            cell->Gem = nullptr;
            if (cell->active == 0) {
                // Shapes start at 1, so 0 matches none and a run does not continue across a hole.
                prev = run = 0;
                continue;
            }
            int code = 0, newRun = 0;
            if (cell->bonus > 0) {
                code = cell->bonus;
            } else {
                code = board_fill_cpp::AcceptedShape(x, y, prev, run);
                newRun = code == prev ? run + 1 : 1;
            }
            prev = code;
            run = newRun;
            TGemRef gem = TGem::Make(x, y, code, 0);
            if (cell->gemlocked) gem->locked = 1;
            GemList->AddLast(gem);
            cell->Gem = gem;
        }
    }
    board_fill_cpp::MakeGlowingGems();
    return 0;
}

int FillGridWithMove(int maxFills) {
    for (int fills = 1; fills <= maxFills; ++fills) {
        // A rejected fill needs no clean-up: the next one starts a new list and replaces the gems
        // in the cells.
        FillGrid();
        if (GameGrid->NoMoreMoves(0) == 0) return fills;
    }
    return 0;
}

int BoardLevelStart(int level) {
    TGem::MidHandle(0);
    GameGrid = TGameGrid::Create();
    GameGrid->Load(level);
    BoardHost().Player().Target = GameGrid->Gold;
    if (FillGridWithMove(board_fill_cpp::MAX_FILLS) == 0) {
        ccRunTimeError("Error loading file " + platform::ShownPath(LevelFilePath(level)) +
                           ": no fill of this level has a possible move (" +
                           std::to_string(board_fill_cpp::MAX_FILLS) + " tries)",
                       1, END_DATA_DAMAGED);
        return 0;
    }
    GameGrid->DiagonalMoves = 0;
    GameGrid->DiagonalGauge = 0;
    GameGrid->BonusPower = 1;
    GemList->SortAll();
    GameGrid->RestorePointer();
    return 0;
}

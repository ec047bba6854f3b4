// The level file onto the board, the entry cells of each column and the cells' outline flags.
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TLevelFile.h"
#include "board/board_random.h"
#include "board/gem_codes.h"
#include "core/TGame.h"
#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "framework/core_services.h"

#include <algorithm>

namespace {
namespace game_grid_load_cpp {

// Turns a parsed level into a playable board. Load reads the file and refuses it if it is too
// large or does not parse, and only then hands it to Apply, so a bad file leaves the current board
// as it was. Apply clears the old state, fixes the size, creates the cells and puts a code on each
// one; the entry rows and outline flags come last because they are worked out from which cells are
// active. The two small tests at the top let a position without a cell count as neither hole nor
// active.
bool IsHole(int x, int y) {
    TCell* cell = CellAt(x, y);
    return cell && cell->active == 0;
}

bool IsActive(int x, int y) {
    TCell* cell = CellAt(x, y);
    return cell && cell->active != 0;
}

// One cell code onto its cell, counting the ice layers and cubes.
void ApplyCode(TGameGrid& grid, TCell& cell, int v) {
    if (v == 0) return;
    // An active cell with no ice: it adds nothing to Gold, the count of layers still to be broken.
    if (v == -1) {
        cell.gold = 0;
        cell.active = 1;
        return;
    }
    cell.gold = 1;
    cell.active = 1;
    // Gold counts layers, not cells. Code 1 adds one, while code 3 adds one here and another for
    // its armour, so that cell has to be hit twice.
    grid.Gold += 1;
    if (v == 2 || v == 4) {
        cell.gemlocked = 1;
        grid.Locked += 1;
    }
    if (v == 3 || v == 4) {
        cell.armour = 1;
        grid.Gold += 1;
    }
    if (v > 7) {
        // Codes above 20 are a bonus preset on double ice: 28 becomes preset 8 with armour, and
        // the cell adds 2 to Gold in all.
        if (v > 20) {
            v -= 20;
            cell.armour = 1;
            grid.Gold += 1;
        }
        cell.bonus = v <= LAST_ITEM ? v : 0; // the parser refuses presets above the last item
    }
}

// Draws codes until PossGemsCount different ones are in PossGems; a repeat is thrown away and
// drawn again. PossGemsCount must not exceed the number of codes from FIRST_SHAPE to LAST_SHAPE,
// or the loop cannot end.
void PickLevelShapes() {
    int count = 0;
    while (count < PossGemsCount) {
        int code = BoardRand(FIRST_SHAPE, LAST_SHAPE);
        bool taken = false;
        for (int i = 0; i < count; ++i)
            taken = taken || PossGems[i] == code;
        if (!taken) PossGems[count++] = code;
    }
}

} // namespace game_grid_load_cpp
} // namespace

// Each path returns 0, failure included, so the result does not tell a caller whether the level
// was loaded.
int TGameGrid::Load(int level) {
    std::string path = LevelFilePath(level);
    platform::StreamRef stream = ccLoadFile(path);
    if (!stream) return 0;
    TLevelFile file;
    TLevelFile::TError error;
    // A level is well under 1 KiB: a larger file is refused before it is read.
    if (stream->Size() > LEVEL_FILE_MAX_BYTES) {
        error.Reason = "the file is larger than 64 KiB";
        ccRunTimeError(error.Message(path), 1, END_DATA_DAMAGED);
        return 0;
    }
    if (!TLevelFile::Parse(stream->ReadAll(), file, error)) {
        ccRunTimeError(error.Message(path), 1, END_DATA_DAMAGED);
        return 0;
    }
    return Apply(file);
}

int TGameGrid::Apply(const TLevelFile& file) {
    Clear();
    PossBonusClear();
    LevelName = file.Name;
    TimeLimit = CalcAnimLengthFromFloat(float(file.TimeSeconds) * 1000.0f);
    game_grid_load_cpp::PickLevelShapes();
    // The parser keeps to these limits; the tables are guarded all the same.
    for (int code : file.Bonus)
        if (PossBonusCount < LEVEL_BONUS_MAX) PossBonus[PossBonusCount++] = code;
    // The clamp keeps the x and y loops below inside Grid. CreateCells has to run before the codes
    // are applied, since those loops dereference Grid[x][y] without a test.
    levelwidth = std::clamp(file.Width, 0, GRID_W);
    levelheight = std::clamp(file.Height, 0, GRID_H);
    Centre();
    CreateCells();
    LevelOffsetX = file.OffsetX;
    LevelOffsetY = file.OffsetY;
    for (int y = 0; y < levelheight; ++y)
        for (int x = 0; x < levelwidth; ++x)
            game_grid_load_cpp::ApplyCode(*this, *Grid[x][y], file.Codes[x][y]);
    TopRowYCalc();
    FindEdges();
    return 0;
}

int TGameGrid::TopRowClear() {
    for (int x = 0; x < GRID_W; ++x)
        for (int k = 0; k < TOP_ROWS; ++k)
            TopRow[x][k] = TopRowY[x][k] = 0;
    return 0;
}

// Records the first row of each unbroken stretch of active cells in a column. With rows 0 to 2
// active, row 3 a hole and rows 4 to 6 active, the entries are 0 and 4 and the count is 2.
// Stretches beyond TOP_ROWS are left out, and a column with no active cell gets -1 and a count of
// 0.
int TGameGrid::TopRowYCalc() {
    for (int x = 0; x < levelwidth; ++x) {
        int count = 0;
        bool aboveActive = false;
        for (int y = 0; y < levelheight; ++y) {
            bool active = game_grid_load_cpp::IsActive(x, y);
            if (!aboveActive && active && count < TOP_ROWS) TopRowY[x][count++] = y;
            aboveActive = active;
        }
        if (count == 0) TopRowY[x][0] = -1;
        TopRowCount[x] = count;
    }
    return 0;
}

// Flags are only switched on for the sides, so the cells must arrive with them clear.
int TGameGrid::FindEdges() {
    int lastX = levelwidth - 1, lastY = levelheight - 1;
    // Whichever of the right and bottom sides is set second also sets DrawCorner, so the order in
    // which the holes are met does not matter.
    auto setRight = [](TCell& c) {
        c.DrawRight = 1;
        if (c.DrawBottom) c.DrawCorner = 1;
    };
    auto setBottom = [](TCell& c) {
        c.DrawBottom = 1;
        if (c.DrawRight) c.DrawCorner = 1;
    };
    for (int y = 0; y <= lastY; ++y)
        for (int x = 0; x <= lastX; ++x) {
            if (!game_grid_load_cpp::IsHole(x, y)) continue;
            if (x > 0 && game_grid_load_cpp::IsActive(x - 1, y)) setRight(*Grid[x - 1][y]);
            if (y > 0 && game_grid_load_cpp::IsActive(x, y - 1)) setBottom(*Grid[x][y - 1]);
            if (x < lastX && game_grid_load_cpp::IsActive(x + 1, y)) Grid[x + 1][y]->DrawLeft = 1;
            if (y < lastY && game_grid_load_cpp::IsActive(x, y + 1)) Grid[x][y + 1]->DrawTop = 1;
        }
    // The rim of the board counts as an edge just as a hole does.
    for (int y = 0; y <= lastY; ++y) {
        if (game_grid_load_cpp::IsActive(0, y)) Grid[0][y]->DrawLeft = 1;
        if (game_grid_load_cpp::IsActive(lastX, y)) setRight(*Grid[lastX][y]);
    }
    for (int x = 0; x <= lastX; ++x) {
        if (game_grid_load_cpp::IsActive(x, 0)) Grid[x][0]->DrawTop = 1;
        if (game_grid_load_cpp::IsActive(x, lastY)) setBottom(*Grid[x][lastY]);
    }
    if (game_grid_load_cpp::IsActive(lastX, lastY)) Grid[lastX][lastY]->DrawCorner = 1;
    // Needs a pass of its own, because a corner depends on the finished side flags. It is set
    // where both sides are drawn and the diagonal neighbour is a hole or off the board; the rim
    // tests come first, so no lookup leaves the grid.
    for (int y = 0; y <= lastY; ++y)
        for (int x = 0; x <= lastX; ++x) {
            if (!game_grid_load_cpp::IsActive(x, y)) continue;
            TCell& c = *Grid[x][y];
            c.DrawTL =
                c.DrawTop && c.DrawLeft && (x == 0 || y == 0 || game_grid_load_cpp::IsHole(x - 1, y - 1));
            c.DrawTR = c.DrawTop && c.DrawRight &&
                       (x == lastX || y == 0 || game_grid_load_cpp::IsHole(x + 1, y - 1));
            c.DrawBR = c.DrawBottom && c.DrawRight &&
                       (x == lastX || y == lastY || game_grid_load_cpp::IsHole(x + 1, y + 1));
            c.DrawBL = c.DrawBottom && c.DrawLeft &&
                       (x == 0 || y == lastY || game_grid_load_cpp::IsHole(x - 1, y + 1));
        }
    return 0;
}

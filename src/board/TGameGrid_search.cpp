// The move search: whether the player can still move, and the n-th possible move for the hint.
// A trial swap exchanges only the gem references of two cells and is undone before the search
// returns; nothing here allocates, since the check runs every idle tick.
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TGem.h"
#include "board/gem_codes.h"

#include <algorithm>

namespace {
namespace game_grid_search_cpp {

// Finds possible moves by trying them on the real cells. NoMoreMoves walks the board and hands
// each allowed pair to TestMove, which swaps the two gems and has the two quick checks look for
// three in a row in a small window around them. A failed trial is swapped back at once, while a
// successful one stays swapped until NoMoreMoves undoes it. The result travels through members:
// HintGemType holds the shape of the line found, DebugX and DebugY the cell to point at.
int CodeOf(const TCell* cell) {
    return cell && cell->Gem ? cell->Gem->GemType : 0;
}

// Runs of equal shapes along one line of the window; 1 with the shape at the first run of three.
int ScanRun(int fromX, int fromY, int stepX, int stepY, int count, int& shape) {
    int run = 0, prev = 0;
    for (int i = 0; i < count; ++i) {
        int v = CodeOf(CellAt(fromX + stepX * i, fromY + stepY * i));
        // Empty cells, bursting gems and bonus items break a run. Codes 3, 3, 5, 5, 5 give runs of
        // 1, 2, 1, 2, 3, so shape becomes 5.
        if (v < 1 || v > 7) {
            run = 0;
        } else if (i > 0 && v == prev) {
            if (++run >= 3) {
                shape = v;
                return 1;
            }
        } else {
            run = 1;
        }
        prev = v;
    }
    return 0;
}

} // namespace game_grid_search_cpp
} // namespace

// Here x, y is the source cell. Its row and the one below are searched from x - 2 to x + 3, which
// covers a partner below or to the right: for x = 4, columns 2 to 7. The run need not contain a
// swapped gem, so the answer is about the swap only if no line stood there before.
int TGameGrid::DoQuickMatchHoriz(int x, int y, int diagonal) {
    int left = std::max(0, x - 2), right = std::min(levelwidth - 1, x + 3);
    int last = std::min(levelheight - 1, y + 1);
    HintGemType = 0;
    for (int r = y; r <= last; ++r) {
        int l = left, rr = right;
        // A diagonal partner lies in the lower row one column to either side, so that row is
        // searched one cell further each way: columns 1 to 8 for x = 4.
        if (diagonal && r == last) {
            if (l > 0) --l;
            if (rr < levelwidth - 1) ++rr;
        }
        if (game_grid_search_cpp::ScanRun(l, r, 1, 0, rr - l + 1, HintGemType)) return 1;
    }
    HintGemType = 0;
    return 0;
}

int TGameGrid::DoQuickMatchVert(int x, int y, int diagonal) {
    // Diagonal 1 has its partner to the left, so the pair of columns starts at x - 1. That trial
    // is only allowed for x > 0, which keeps the column on the board.
    int first = diagonal == 1 ? x - 1 : x;
    int lastColumn = std::min(levelwidth - 1, first + 1);
    int top = std::max(0, y - 2), bottom = std::min(levelheight - 1, y + 3);
    HintGemType = 0;
    for (int c = first; c <= lastColumn; ++c) {
        int t = top, b = bottom;
        if (diagonal && c == lastColumn) {
            if (t > 0) --t;
            if (b < levelheight - 1) ++b;
        }
        if (game_grid_search_cpp::ScanRun(c, t, 0, 1, b - t + 1, HintGemType)) return 1;
    }
    HintGemType = 0;
    return 0;
}

// Returns 1 with the gems still swapped when this is the wanted move; otherwise it puts them back.
// With n = 0 any line will do. For larger n a swap that makes both a horizontal and a vertical
// line can count twice.
int TGameGrid::TestMove(int n, int x1, int y1, int x2, int y2, const TGemRef& /*sourceGem*/,
                        TCell& sourceCell, int& swapped, int& found, int& count, int diagonal) {
    TCell* partner = CellAt(x2, y2);
    if (!partner || !partner->active) return 0;
    if (partner->Gem && (partner->Gem->locked != 0 || partner->Gem->GemType == -1)) return 0;
    sourceCell.Gem.swap(partner->Gem); // the source now holds the partner's gem
    swapped = 1;
    if (DoQuickMatchHoriz(x1, y1, diagonal) && (n == 0 || ++count >= n)) {
        found = 1;
        return 1;
    }
    if (DoQuickMatchVert(x1, y1, diagonal) && (n == 0 || ++count >= n)) {
        found = 1;
        return 1;
    }
    sourceCell.Gem.swap(partner->Gem);
    swapped = 0;
    return 0;
}

// Returns 0 when a move is found and 1 when not. With n = 0 it stops at the first move, otherwise
// at the n-th.
int TGameGrid::NoMoreMoves(int n) {
    int count = 0, found = 0, swapped = 0;
    int foundX = -1, foundY = -1, partnerX = -1, partnerY = -1;
    for (int y = 0; y < levelheight && !found; ++y)
        for (int x = 0; x < levelwidth && !found; ++x) {
            TCell* cell = CellAt(x, y);
            if (!cell || !cell->active || (cell->Gem && cell->Gem->locked == 1)) continue;
            int t = cell->Gem ? cell->Gem->GemType : 0;
            foundX = x;
            foundY = y;
            // A bonus item is a move by itself; partner -1 records that no second cell is
            // involved.
            if (t > 7) {
                partnerX = partnerY = -1;
                swapped = 0;
                if (n == 0 || ++count >= n) {
                    found = 1;
                    break;
                }
            }
            if (t == -1) continue;
            const TGemRef own = cell->Gem;
            struct TTrial {
                int px, py, diagonal;
                bool allowed;
            };
            // Only partners below or to the right, plus the two lower diagonals, are tried: the
            // upper neighbours have already been tried from their own side.
            const TTrial trials[4] = {
                {x, y + 1, 0, y < levelheight - 1},
                {x + 1, y, 0, x < levelwidth - 1},
                {x - 1, y + 1, 1, DiagonalMoves != 0 && y < levelheight - 1 && x > 0},
                {x + 1, y + 1, 2, DiagonalMoves != 0 && y < levelheight - 1 && x < levelwidth - 1},
            };
            for (const TTrial& trial : trials) {
                if (!trial.allowed) continue;
                partnerX = trial.px;
                partnerY = trial.py;
                if (TestMove(n, x, y, trial.px, trial.py, own, *cell, swapped, found, count, trial.diagonal))
                    break;
            }
        }
    if (!found) {
        // Moves exist, but fewer than n. Asked for the 5th of 3, the search returns 1 and resets
        // HintCurrent, so the caller can ask again from the first.
        if (n > 0 && count > 0) HintCurrent = 1;
        DebugX = DebugY = -1;
        return 1;
    }
    TCell& source = *Grid[foundX][foundY];
    // Undoes the successful trial, so that the choice below sees the gems in their true places.
    if (swapped == 1) source.Gem.swap(Grid[partnerX][partnerY]->Gem);
    // The hint marks the gem that completes the line once moved, or the bonus item itself.
    TGem* g = source.Gem.get();
    // If the source holds a 3, the partner a 5 and the line is of 5s, the partner's cell is
    // marked. An empty source also points to the partner.
    bool toPartner =
        !g || (partnerX != -1 && g->GemType > LAST_SHAPE) || !(g->GemType == HintGemType || partnerX == -1);
    DebugX = toPartner ? partnerX : foundX;
    DebugY = toPartner ? partnerY : foundY;
    return 0;
}

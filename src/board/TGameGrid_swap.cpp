// The player's move: two neighbouring cells exchange their shapes by sliding past each other.
// When the slide ends the exchange stands if it makes a line through either cell; otherwise the
// shapes slide back.
#include "board/TBoardHost.h"
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TGem.h"
#include "board/TGemList.h"
#include "board/TPlayer.h"
#include "framework/core_services.h"

namespace {
namespace game_grid_swap_cpp {

// Carries a swap from the player's choice to its result. StartSwap sets both gems sliding,
// SwapManage moves them each tick, and SwapGems decides when the time is up. Until then the cells
// keep their own gems; only the drawn positions change. A refused swap goes through SwapReverse
// and a second slide, with FailedMove telling SwapGems that this time the gems are coming home.
void PlaceAndStop(TGem& gem, int x, int y) {
    gem.CalcCoords(x, y);
    gem.Stop();
    gem.Swapping = 0;
}

} // namespace game_grid_swap_cpp
} // namespace

int TGameGrid::StartSwap() {
    dx = mx;
    dy = my;
    HintEnd();
    // The distance of 50 is spread over SwapTime; a SwapTime of 10 would give 5. For a move from
    // column 2 to 3 the source gets +step and the destination gem -step.
    float step = 50.0f / SwapTime;
    TCell* source = CellAt(cx, cy);
    TCell* dest = CellAt(dx, dy);
    if (dest && dest->Gem) {
        SwapDest = dest->Gem;
        SwapDest->dx = float(cx - dx) * step;
        SwapDest->dy = float(cy - dy) * step;
        SwapDest->Swapping = 1;
    } else {
        SwapDest = nullptr; // the destination is empty: only the source slides
    }
    if (source && source->Gem) {
        SwapSource = source->Gem;
        SwapSource->dx = float(dx - cx) * step;
        SwapSource->dy = float(dy - cy) * step;
        SwapSource->Swapping = 1;
    }
    PlayBoardSound(SwapSound);
    SwapCounter = SwapTime;
    return 0;
}

int TGameGrid::SwapManage() {
    if (SwapCounter <= 0.0f) return 0;
    SwapCounter -= Delta;
    if (SwapCounter > 0.0f) {
        if (SwapDest) SwapDest->Move();
        if (SwapSource) SwapSource->Move();
        return 0;
    }
    // The last tick does not move the gems: SwapGems sets them on exact coordinates, so no
    // rounding from the slide remains.
    SwapCounter = 0.0f;
    return SwapGems();
}

int TGameGrid::SwapGems() {
    if (NoMore && NoMoreCounter > 0.0f && JiggleDirection == 0) return 0;
    TCell* source = CellAt(cx, cy);
    TCell* dest = CellAt(dx, dy);
    if (FailedMove == 1) {
        FailedMove = 0;
        if (SwapSource) game_grid_swap_cpp::PlaceAndStop(*SwapSource, cx, cy);
        SwapSource = nullptr;
        if (SwapDest) game_grid_swap_cpp::PlaceAndStop(*SwapDest, dx, dy);
        SwapDest = nullptr;
        CursorClear();
        // Gems in a slide count as empty in an ordinary scan, so lines through them are looked for
        // now that they have stopped.
        BoardHost().Player().KillsAdd(DoMatches(0, 0));
        return 0;
    }
    if (!source || !dest) return 0;
    if (MoveNeedsMatchFlag) {
        if (!SwapDest && dest->Gem) return SwapReverse(); // a gem fell into the empty destination
        // A trial exchange: the gems are still flagged as swapping, so the scan must be told to
        // include them.
        source->Gem = SwapDest;
        dest->Gem = SwapSource;
        int found = DoMatches(1, 1);
        // A line elsewhere on the board also raises found, so one of the two swapped cells must
        // itself be marked.
        bool accepted = found > 0 && (source->match || dest->match);
        source->Gem = SwapSource;
        dest->Gem = SwapDest;
        if (!accepted) {
            // The trial's marks must go, or the next real DoMatches would burst those cells.
            ClearMatches();
            return SwapReverse();
        }
    }
    source->Gem = SwapDest;
    dest->Gem = SwapSource;
    if (cx != dx && cy != dy) {
        DiagonalGauge = 0;
        DiagonalMoves = 0;
    }
    if (SwapSource) {
        SwapSource->CalcCoords(dx, dy);
        if (NoMoreCounter == 0.0f) game_grid_swap_cpp::PlaceAndStop(*SwapSource, dx, dy);
    }
    SwapSource = nullptr;
    if (SwapDest) {
        SwapDest->CalcCoords(cx, cy);
        if (NoMoreCounter == 0.0f) game_grid_swap_cpp::PlaceAndStop(*SwapDest, cx, cy);
    }
    SwapDest = nullptr;
    CursorClear();
    if (GemList) GemList->SortAll();
    // Has to follow PlaceAndStop: while Swapping is set, this scan would pass over both gems.
    if (NoMoreCounter == 0.0f) BoardHost().Player().KillsAdd(DoMatches(0, 0));
    return 0;
}

// With the speeds negated and the same SwapTime, the gems travel back the way they came.
int TGameGrid::SwapReverse() {
    if (NoMoreCounter == 0.0f) PlayBoardSound(FailedSound);
    if (SwapDest) {
        SwapDest->dx = -SwapDest->dx;
        SwapDest->dy = -SwapDest->dy;
    }
    if (SwapSource) {
        SwapSource->dx = -SwapSource->dx;
        SwapSource->dy = -SwapSource->dy;
    }
    SwapCounter = SwapTime;
    FailedMove = 1;
    return 0;
}

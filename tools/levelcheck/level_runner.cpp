/*
 * Drives one level on the headless board from its seeded fill to an end, and gives the board as
 * text. PlayLevel starts the level, then repeats: judge how the last rest ended, let go of a stray
 * selection, ask the bot for an action, click it and run the ticks to the next rest. The board is
 * the shared GameGrid, so runs go one after another. Trouble thrown inside the loop comes back as
 * a FAILED result.
 */
#include "level_runner.h"

#include "board/TBoardHost.h"
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TGem.h"
#include "board/TPlayer.h"
#include "board/board_fill.h"
#include "board/board_grid.h"
#include "board/gem_codes.h"
#include "headless/board_headless.h"
#include "platform/system/random.h"

#include <stdexcept>

namespace levelcheck {

namespace {
namespace level_runner_cpp {

// Held as a reference, so a gem that burst cannot leave its address to a new one.
TGemRef GemAt(int x, int y) {
    TCell* cell = CellAt(x, y);
    return cell ? cell->Gem : nullptr;
}

void Click(const TBotAction& action) {
    for (auto [x, y] : action.Clicks())
        GameGrid->ClickCell(x, y);
}

// A selection the bot did not make for an aimed item is let go before it chooses.
void DropStraySelection() {
    if (GameGrid->Mode != 1) return;
    TGemRef gem = GemAt(GameGrid->cx, GameGrid->cy);
    int code = gem ? gem->GemType : 0;
    if (!IsAimedItem(code)) GameGrid->ClickCell(GameGrid->cx, GameGrid->cy);
}

// To be asked once the board rests again: the swap was sent back when both cells hold the very
// gems they held before the clicks. With A and B before, A and B after is refused; B and A is not.
bool SwapRefused(const TBotAction& action, const TGemRef& before1, const TGemRef& before2) {
    return action.Kind == TBotAction::SWAP && GemAt(action.X1, action.Y1) == before1 &&
           GemAt(action.X2, action.Y2) == before2;
}

} // namespace level_runner_cpp
} // namespace

std::string BoardAsText() {
    if (!GameGrid) return "";
    return BoardRowsText() + "Gold " + std::to_string(GameGrid->Gold) + "\nLocked " +
           std::to_string(GameGrid->Locked) + "\n";
}

TRunResult PlayLevel(int level, int seconds, int seed, const TRunOptions& options) {
    TRunResult result;
    BoardResetGlobals();
    platform::SeedRnd(seed);
    TPlayer& player = BoardHost().Player();
    player.Level = level;
    player.NewLevelStats();
    TLevelBot bot{uint32_t(seed)};
    bot.Weights.Lookahead = options.Lookahead;
    try {
        BoardLevelStart(level);
        GameGrid->SetupIntroFlash();
        int status = BoardRunToRest(REST_TICKS);
        for (;;) {
            result.Ticks = int(player.TimeTaken);
            if (options.Trace) *options.Trace << BoardAsText();
            if (status == BOARD_LEVEL_WON) return result.Outcome = TRunResult::WON, result;
            if (status == BOARD_OUT_OF_MOVES) return result.Outcome = TRunResult::STUCK, result;
            if (status == BOARD_STILL_BUSY) throw std::runtime_error("the board never came to rest");
            // Comes after the win, so a level won late is still WON and WonWithin judges its time.
            // For a 60 second level and 40 actions of 1500 ms, 12000 ticks make exactly 120000 ms
            // and play goes on; one tick more stops it.
            if (result.Actions >= MAX_ACTIONS || result.TimeMs(options.ThinkMs) > 2000.0 * seconds)
                return result.Outcome = TRunResult::STOPPED, result;
            level_runner_cpp::DropStraySelection();
            TBotAction action = bot.Choose();
            if (action.Kind == TBotAction::NONE)
                throw std::runtime_error("the bot found no action on a board with moves");
            if (options.Trace)
                *options.Trace << "action " << result.Actions + 1 << ": " << action.Text() << "\n";
            TGemRef before1 = level_runner_cpp::GemAt(action.X1, action.Y1);
            TGemRef before2 = level_runner_cpp::GemAt(action.X2, action.Y2);
            level_runner_cpp::Click(action);
            ++result.Actions;
            if (action.Code > 0) ++result.Fired[size_t(action.Code)];
            status = BoardRunToRest(REST_TICKS);
            if (level_runner_cpp::SwapRefused(action, before1, before2)) {
                ++result.Refused;
                if (options.Trace) *options.Trace << "the board sent the swap back\n";
            }
        }
    } catch (const std::exception& error) {
        // The time is read again since the throw may come in the middle of a run to rest; the
        // counts gathered so far stay.
        result.Outcome = TRunResult::FAILED;
        result.Error = error.what();
        result.Ticks = int(player.TimeTaken);
    }
    return result;
}

} // namespace levelcheck

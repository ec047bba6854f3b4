#include "game/autoplay.h"

#include "board/TBoardHost.h"
#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/TGem.h"
#include "board/TLevelBot.h"
#include "board/TPlayer.h"
#include "board/board_grid.h"
#include "board/gem_codes.h"
#include "core/TGame.h"
#include "framework/core_services.h"
#include "framework/records.h"
#include "game/TGameMenu.h"
#include "game/TGameScreen.h"
#include "game/THintScroll.h"
#include "game/TLevelCompleteScreen.h"
#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"
#include "platform/window/testing.h"
#include "screens/TLevelSelectScreen.h"
#include "widgets/TButton.h"
#include "widgets/TMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {
namespace autoplay_cpp {

constexpr int MAP_CLOSE_MS = 3000;
constexpr int FRAMED_ACTIONS = 3; // the bot's first actions whose frames are kept

struct TAutoplay {
    int WaitMs = 600;
    TLevelBot Bot{1};
    int RestSince = -1; // game time at which the board was last seen at rest with play running
    bool ReleasePending = false;
    bool SecondPending = false;
    std::pair<int, int> First{-1, -1}, Second{-1, -1};
    int Actions = 0;
    int Level = 0; // the level whose start was logged
    bool Won = false, Refused = false, Stopped = false;
    int LevelsToWin = 1;    // SLEETWHISTLE_AUTOPLAY_LEVELS
    bool ByCount = false;   // that variable set: a long run, which a misclick must not end
    bool SameLevel = false; // SLEETWHISTLE_AUTOPLAY_SAME_LEVEL: the won level chosen again on the map
    int LevelsWon = 0;
    int WonLevel = 0; // the level last won, whose dot the map shows
    int MapSince = -1;
    int OverlaySince = -1; // game time at which the current overlay stage was first seen
    int Overlay = 0;       // that stage: 0 none, 1 a hint, 2 the panel, 3 "Click Anywhere"
};

TAutoplay* State = nullptr;

void Log(const std::string& what) {
    std::fprintf(stderr, "AUTOPLAY %ld %s\n", platform::FlipCount(), what.c_str());
}

// Keeps the next frame under the name when the run captures frames (SLEETWHISTLE_FRAMES).
void KeepFrame(const std::string& name) {
    if (const long flip = platform::CaptureNextFrame()) Log("frame " + std::to_string(flip) + " " + name);
}

std::string Cell(std::pair<int, int> c) {
    return std::to_string(c.first) + "," + std::to_string(c.second);
}

// A press at the point now, its release on the next tick.
void ClickAt(int x, int y) {
    platform::PostScriptedEvent({platform::EVENT_MOUSE_MOVE, 0, x, y});
    platform::PostScriptedEvent({platform::EVENT_MOUSE_DOWN, 1, 0, 0});
    State->ReleasePending = true;
}

// A click on the cell's centre.
void Click(std::pair<int, int> c) {
    ClickAt(GameGrid->sx + CELL_SIZE * c.first + CELL_SIZE / 2,
            GameGrid->sy + CELL_SIZE * c.second + CELL_SIZE / 2);
}

void ClickButton(const TButtonRef& button) {
    ClickAt(int(button->x) + button->w / 2, int(button->y) + button->h / 2);
}

// The overlay stage standing over the board, if any, and its OK button once it takes a click.
int OverlayStage(TButtonRef& ok) {
    ok = nullptr;
    if (HintScroll->Active) {
        if (HintScroll->Menu) ok = HintScroll->Menu->FindButton("OK");
        return 1;
    }
    if (LevelCompleteScreen->Active == 1) {
        if (LevelCompleteScreen->Menu) ok = LevelCompleteScreen->Menu->FindButton("OK");
        return 2;
    }
    return LevelCompleteScreen->Active == 2 ? 3 : 0;
}

// Answers the hint scroll and the panel with their OK button, and "Click Anywhere" with a click
// on the screen's centre, MS after each stands open. True while an overlay stands.
bool AnswerOverlay() {
    TAutoplay& s = *State;
    TButtonRef ok;
    const int stage = OverlayStage(ok);
    static const char* const names[] = {"", "hint", "panel", "click anywhere"};
    if (stage != s.Overlay) {
        s.Overlay = stage;
        s.OverlaySince = -1;
        if (stage == 1) Log("hint " + std::to_string(HintScroll->Hint) + " open");
        if (stage > 1) Log(names[stage]);
    }
    if (stage == 0) return false;
    const bool ready = stage == 3 ? Game->Fading() == 0 : (ok && ok->Active != 0);
    if (!ready) return true;
    const int now = platform::MilliSecs();
    if (s.OverlaySince < 0) s.OverlaySince = now;
    if (now - s.OverlaySince < s.WaitMs) return true;
    s.OverlaySince = now + 1000000; // answered once
    static const char* const frames[] = {"", "hint-", "panel", "click-anywhere"};
    KeepFrame(frames[stage] + (stage == 1 ? std::to_string(HintScroll->Hint) : std::string()));
    Log(std::string(names[stage]) + " answered");
    if (stage == 3)
        ClickAt(ScreenWidth / 2, ScreenHeight / 2);
    else
        ClickButton(ok);
    return true;
}

// The board rests with play running: the intro over, no overlay, fade, outro or no-more-moves.
bool PlayRunning() {
    TGameGrid& grid = *GameGrid;
    return !GameScreen->IntroAnim->Active && !GameScreen->OutroAnim->Active && !HintScroll->Active &&
           !LevelCompleteScreen->Active && !GameMenu->Active && Game->Fading() == 0 && grid.NoMore == 0 &&
           grid.NoMoreCounter == 0.0f && grid.BlockInput == 0 && grid.SwapCounter == 0.0f;
}

// After a misclick (the desktop took the first click, say) the board is read afresh at its next
// rest. A cell some other click left selected is let go first, so that the next first click
// cannot swap with it; an aimed item picked up stays, as the bot aims it.
void ChooseAgain() {
    TAutoplay& s = *State;
    Log("misclick at " + Cell(s.First) + ", choosing again");
    if (GameGrid->Mode != 1) return;
    const TCell* selected = CellAt(GameGrid->cx, GameGrid->cy);
    if (selected && selected->Gem && IsAimedItem(selected->Gem->GemType)) return;
    Log("letting go of " + Cell({GameGrid->cx, GameGrid->cy}));
    Click({GameGrid->cx, GameGrid->cy});
}

void Act() {
    TAutoplay& s = *State;
    if (s.SecondPending) {
        s.SecondPending = false;
        if (GameGrid->Mode != 1 || GameGrid->cx != s.First.first || GameGrid->cy != s.First.second) {
            if (s.ByCount) {
                ChooseAgain();
                return;
            }
            Log("misclick at " + Cell(s.First));
            s.Stopped = true;
            return;
        }
        Click(s.Second);
        return;
    }
    TBotAction action = s.Bot.Choose();
    if (action.Kind == TBotAction::NONE) return;
    ++s.Actions;
    Log("action " + std::to_string(s.Actions) + " " + action.Text());
    if (s.Actions <= FRAMED_ACTIONS) KeepFrame("action-" + std::to_string(s.Actions));
    std::vector<std::pair<int, int>> clicks = action.Clicks();
    s.First = clicks[0];
    Click(s.First);
    if (clicks.size() > 1) {
        s.SecondPending = true;
        s.Second = clicks[1];
    }
}

void PlayBoard() {
    TAutoplay& s = *State;
    int level = GameScreen->Player.Level;
    if (s.Level != level) {
        s.Level = level;
        s.Won = false;
        s.Actions = 0;
        Log("level " + std::to_string(level) + " started");
    }
    if (!s.Won && BoardHost().OutroActive()) {
        s.Won = true;
        ++s.LevelsWon;
        s.WonLevel = level;
        Log("level " + std::to_string(level) + " won after " + std::to_string(s.Actions) + " actions");
        KeepFrame("won");
    }
    if (GameGrid->FailedMove == 1 && !s.Refused) Log("refused swap");
    s.Refused = GameGrid->FailedMove == 1;
    if (!PlayRunning()) {
        s.RestSince = -1;
        return;
    }
    int now = platform::MilliSecs();
    if (s.RestSince < 0) s.RestSince = now;
    if (now - s.RestSince < s.WaitMs) return;
    s.RestSince = -1;
    Act();
}

// The pointer onto the level's dot on the map, where the map now stands: a player who plays a level
// again. The map zoomed onto the next level, and the dot of the level before it lies beside that
// one, on the screen.
void PointAtDot(int level) {
    const TAccuratePoint& dot = LevelSelectScreen->Coords[size_t(level - 1)];
    platform::PostScriptedEvent({platform::EVENT_MOUSE_MOVE, 0, int(dot.X + LevelSelectScreen->ScrollX),
                                 int(dot.Y + LevelSelectScreen->ScrollY) + LevelSelectScreen->YOffset});
}

// Back on the map after a won level: presses on into the next level, or with the same level seam
// chooses the won level's dot again, until enough are won, then closes the window MAP_CLOSE_MS
// after the map came. A choice the map did not take (its start button still active) is made again
// MS later.
void OnMap() {
    TAutoplay& s = *State;
    int now = platform::MilliSecs();
    if (s.MapSince < 0) {
        s.MapSince = now;
        Log("map");
    }
    if (s.LevelsWon < s.LevelsToWin) {
        TButtonRef start = LevelSelectScreen->Menu ? LevelSelectScreen->Menu->FindButton("start") : nullptr;
        if (start && start->Active != 0 && now - s.MapSince >= s.WaitMs) {
            if (s.SameLevel) {
                // The press once the map has the pointer on the dot: the map takes a press where
                // it had the pointer before, and the opening zoom leaves it on the start button.
                if (LevelSelectScreen->MOIndex != s.WonLevel - 1) {
                    PointAtDot(s.WonLevel);
                    return;
                }
                Log("same level " + std::to_string(s.WonLevel));
                platform::PostScriptedEvent({platform::EVENT_MOUSE_DOWN, 1, 0, 0});
                s.ReleasePending = true;
            } else {
                Log("next level " + std::to_string(LevelSelectScreen->Level));
                ClickButton(start);
            }
            s.Won = false;
            s.Level = 0; // the level's start logged again, the same level's too
            s.MapSince = -1;
        }
        return;
    }
    if (now - s.MapSince >= MAP_CLOSE_MS) {
        KeepFrame("level-map");
        Log("close");
        platform::PostScriptedEvent({platform::EVENT_WINDOW_CLOSE, 0, 0, 0});
        s.Stopped = true;
    }
}

void Tick() {
    TAutoplay& s = *State;
    if (s.Stopped) return;
    if (s.ReleasePending) {
        platform::PostScriptedEvent({platform::EVENT_MOUSE_UP, 1, 0, 0});
        s.ReleasePending = false;
        return;
    }
    if (Game->CurrentTScreen == GameScreen && GameScreen && GameGrid) {
        if (AnswerOverlay()) return;
        PlayBoard();
        return;
    }
    if (s.Won && Game->CurrentTScreen == LevelSelectScreen && LevelSelectScreen) {
        OnMap();
        return;
    }
    s.MapSince = -1;
}

} // namespace autoplay_cpp
} // namespace

void AutoplayInstall() {
    const platform::TSeams& seams = platform::Seams();
    if (!seams.autoplayMs) return;
    static autoplay_cpp::TAutoplay state;
    state.WaitMs = *seams.autoplayMs;
    state.LevelsToWin = seams.autoplayLevels.value_or(1);
    state.ByCount = seams.autoplayLevels.has_value();
    state.SameLevel = seams.autoplaySameLevel;
    autoplay_cpp::State = &state;
    Game->TickHook = autoplay_cpp::Tick;
}

// The main loop: the logic ticks of one frame, one tick, the screen switch at the end of a
// fade-out, and the drawing of one frame.
#include "core/TGame.h"

#include "core/TScreen.h"
#include "framework/cc_draw.h"
#include "framework/cc_errors.h"
#include "framework/cc_input.h"
#include "media/TGameFade.h"
#include "media/TMousePointer.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"

int TGame::MainLogicLoop() {
    FixedRateLogic->Calc();
    if (NoTiming != 0) FixedRateLogic->NumTicks = NoTimingTicks;
    LogicTime->Start();
    // The clock keeps the account of a hold: what a leave left unrun comes back with the first
    // frame in play, and a return ends the frame's ticks (TFixedRateLogic.h).
    FixedRateLogic->StartTicks();
    while (FixedRateLogic->NextTick())
        if (LogicWrapper() == -1) return -1;
    LogicTime->Calc();
    ReportAudioNotices();
    ReportDesktopNotices();
    return 1;
}

int TGame::LogicWrapper() {
    const int resumes = FixedRateLogic->Resumes();
    Mouse->ClearMouseHit();
    Mouse->Manage();
    DoPeekEvent();
    ReadKeys();
    if (InstantExit != 0) return -1;
    // The tick that brought the game back measured its time while the game was held: none of it is
    // play (the clock restarted at the return, and the next frame counts from there).
    if (Paused != 0 || Suspended != 0 || FixedRateLogic->Resumes() != resumes) return 0;
    GameFade->Manage();
    if (Fading() == 0 || GameFade->AllowAnim != 0) {
        ScreenChange();
        if (BeforeTickHook) BeforeTickHook();
        CurrentTScreen->Logic();
        if (TickHook) TickHook();
        if (Fade == 0) ScreenChange();
    }
    return 1;
}

int TGame::ScreenChange() {
    if (GameFade->GetDone() != 1 || GameFade->Out != 1) return 0;
    if (CurrentTScreen->StopKill == 0) CurrentTScreen->Kill();
    // What the screen freed goes back now. The heap never shrinks by itself, and the renderer's
    // busiest frame sets its size: a level's biggest cascade would raise it for the rest of the run.
    platform::ReleaseFreeMemory();
    if (!DestinationTScreen) {
        ccRunTimeError("Screen '" + CurrentTScreen->name + "' does not have a destination screen set!", 1,
                       END_GAME_FAULT);
        return 0;
    }
    LastTScreen = CurrentTScreen;
    if (DestinationTScreen == ExitScreen) {
        InstantExit = 1;
        CurrentTScreen = ExitScreen;
    } else {
        DestinationTScreen->PreStart();
    }
    ccFlushAll();
    return 0;
}

int TGame::ScreenDraw() {
    // Out of play with nothing of the window in sight nothing is drawn, and the loop waits on the
    // desktop instead of the frame's pace.
    if (Suspended != 0 && platform::OutOfSight()) {
        platform::WaitWhileAway();
        return 0;
    }
    DrawTime->Start();
    if (NoDraw != 0) {
        NoDraw = 0;
        return 0;
    }
    CurrentTScreen->Draw();
    if (GameFade->Active == 0) ShowPaused();
    if (FadeMouse != 0) Mouse->Draw();
    GameFade->Draw();
    if (GameFade->Active != 0) ShowPaused();
    if (FadeMouse == 0) Mouse->Draw();
    DrawTime->Calc();
    DebugPrint();
    return PostDraw();
}

int TGame::PostDraw() {
    ccFlipInTheMainLoop();
    // Held, the frame shows the pause: where the desktop keeps it on show, nothing more is drawn.
    if (Suspended != 0) platform::HeldFrameShown();
    return 0;
}

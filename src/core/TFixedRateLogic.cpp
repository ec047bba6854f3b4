/*
 * Measures each frame into a fractional tick count and deals it out. Calc sets NumTicks,
 * StartTicks splits it into whole ticks and a remainder, and NextTick puts each step into Delta
 * until it answers false. Suspend and Resume act inside that loop: the first notes the unrun ticks
 * as owed, the second drops what is left of the held frame, and the next StartTicks in play adds
 * the debt.
 */
#include "core/TFixedRateLogic.h"

#include "core/TGame.h"
#include "framework/cc_system.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "platform/system/system.h"

#include <cmath>
#include <utility>

int TFixedRateLogic::Init() {
    CalcMS();
    LastTime = platform::MilliSecs();
    NumTicks = 0;
    LastNumTicks = 1.0;
    SetDelta(1.0f);
    TTrackingVar::Init();
    First = FirstMax;
    return 0;
}

int TFixedRateLogic::Create() {
    History.assign(size_t(HistorySizeMax), 0);
    return 0;
}

int TFixedRateLogic::CalcMS() {
    MS = ccCalcMSPerFrame(int(Framerate));
    return 0;
}

int TFixedRateLogic::SetThreshold(int ms) {
    Threshold = ms;
    return 0;
}

namespace {
namespace fixed_rate_logic_cpp {

// A moved window gets its coordinates read again; fast mode never looks.
void FollowWindow() {
    if (!Game || Game->FullScreen != 0) return;
    std::shared_ptr<TPoint> origin = ccGetWindowOriginOSX(Game->WindowHandle);
    int y = ccFixMacWindowY(origin->Y, Game->DesktopHeight, Game->WindowHeight);
    if (origin->X != Game->WindowX || y != Game->WindowY) {
        Game->SetWindowCoords();
        Game->SetClientCoords();
    }
}

} // namespace fixed_rate_logic_cpp
} // namespace

double TFixedRateLogic::RecordAndAverage() {
    // Makes the table if Create has not run yet.
    if (History.size() < size_t(HistorySizeMax)) Create();
    History[size_t(HistoryCounter)] = int(TmpMS);
    double sum = 0;
    // HistorySize grows by one a frame, so the first average is the frame itself; once it reaches
    // HistorySizeMax, the oldest entry is overwritten.
    for (int i = 0; i < HistorySize; ++i)
        sum += History[size_t(i)];
    double average = sum / HistorySize;
    HistoryCounter += 1;
    if (HistorySize < HistorySizeMax) HistorySize += 1;
    if (HistoryCounter >= HistorySize) HistoryCounter = 0;
    return average;
}

int TFixedRateLogic::Calc() {
    if (Game && Game->Fast != 0) {
        NumTicks = 1.0;
        Current = 1;
        return 0;
    }
    fixed_rate_logic_cpp::FollowWindow();
    int now = platform::MilliSecs();
    if (now < LastTime) {
        NumTicks = LastNumTicks; // the clock went back: never a negative count
    } else {
        TmpMS = now - LastTime;
        // Capped before recording, so a stall cannot swell the average either.
        if (TmpMS > Threshold) TmpMS = Threshold;
        double t = TmpMS;
        if (First > 0) {
            First -= 1;
        } else {
            t = RecordAndAverage();
        }
        if (JitterCorrection != 0) {
            bool vsync = Game && Game->VSync == 1;
            // With an average of 16 ms, a frame of 40 ms counts as 40 at once.
            if (IgnoreHistoryOnSpeedChange != 0 && vsync && (TmpMS < t - 1 || TmpMS > t + 1)) t = TmpMS;
            NumTicks = t / MS;
        } else {
            NumTicks = TmpMS / MS;
        }
    }
    // Also set when the clock went back, so the next frame is measured from the new time.
    LastTime = now;
    LastNumTicks = NumTicks;
    if (NumTicks > maximum) maximum = int(NumTicks);
    Current = int(NumTicks);
    return 0;
}

int TFixedRateLogic::SetDelta(float step) {
    Delta = step * DeltaMultiplier;
    FullDelta = step;
    return 0;
}

int TFixedRateLogic::SetDefaultFramerate(int ticksPerSecond) {
    FramerateDefault = ticksPerSecond;
    Framerate = float(ticksPerSecond);
    return 0;
}

int TFixedRateLogic::HistoryClear() {
    for (int i = 0; i < HistorySize && size_t(i) < History.size(); ++i)
        History[size_t(i)] = 0;
    HistorySize = 1;
    HistoryCounter = 0;
    return 0;
}

void TFixedRateLogic::StartTicks() {
    double ticks = NumTicks;
    // The exchange clears the debt, so it is paid once; while held it stays. A frame of 3.4 ticks
    // with 2.5 owed gives five whole ticks and 0.9.
    if (!held) ticks += std::exchange(owed, 0.0);
    wholeLeft = int(std::floor(ticks));
    rest = std::fmod(ticks, 1.0);
    tickStep = 0;
}

bool TFixedRateLogic::NextTick() {
    if (wholeLeft > 0) {
        wholeLeft -= 1;
        tickStep = 1.0;
    } else if (rest > 0) {
        tickStep = std::exchange(rest, 0.0);
    } else {
        tickStep = 0;
        return false;
    }
    SetDelta(float(tickStep));
    return true;
}

void TFixedRateLogic::Suspend() {
    // A second call must not overwrite the first debt with ticks measured while held.
    if (held) return;
    held = true;
    // The current tick counts in full: leaving in the second tick of 3.4 owes 1 + 1 + 0.4 = 2.4.
    owed = tickStep + wholeLeft + rest;
}

void TFixedRateLogic::Resume() {
    held = false;
    resumes += 1;
    // Restarting the clock keeps the time away out of the next Calc; owed is left alone.
    Init();
    wholeLeft = 0;
    rest = 0;
}

/*
 * Both kinds of repeat pass their up or down state to one Step, which runs two counters in turn:
 * the initial delay first, then the repeat delay, which reloads itself until a release clears
 * both.
 */
#include "widgets/TKeyRepeat.h"

#include "core/TGame.h"
#include "framework/core_services.h"
#include "media/TMousePointer.h"

#include <algorithm>

namespace {
namespace key_repeat_cpp {

// The repeat delay in whole ticks, at least one: a delay shorter than a tick repeats every tick
// instead of stopping the repeats for good.
int RepeatTicks(int ms) {
    return std::max(1, int(CalcAnimLength(ms)));
}

} // namespace key_repeat_cpp
} // namespace

// LastState is left alone, so a call while the key is held ends the repeats until the next press:
// Step then finds both counters at zero.
int TRepeatCounters::ClearDelays() {
    InitialDelayCounter = 0.0f;
    DelayCounter = 0;
    return 0;
}

int TRepeatCounters::Step(bool down) {
    if (!down) {
        ClearDelays();
        LastState = 0;
        return 0;
    }
    int result = 0;
    if (LastState == 0) {
        // If this comes to zero ticks the hold gives no repeats at all, as neither counter starts.
        InitialDelayCounter = CalcAnimLength(InitialDelayLength);
        result = 1;
    } else if (InitialDelayCounter > 0.0f) {
        InitialDelayCounter -= Delta;
        if (InitialDelayCounter <= 0.0f) {
            InitialDelayCounter = 0.0f;
            DelayCounter = key_repeat_cpp::RepeatTicks(DelayLength);
            result = 2;
        }
    } else if (DelayCounter > 0) {
        // The cast drops the fraction: with Delta 0.5 a counter of 3 becomes 2.
        DelayCounter = int(float(DelayCounter) - Delta);
        if (DelayCounter <= 0) {
            DelayCounter = key_repeat_cpp::RepeatTicks(DelayLength);
            result = 2;
        }
    }
    LastState = 1;
    return result;
}

TKeyRepeatRef TKeyRepeat::Create(int initialDelayMs, int repeatDelayMs) {
    auto repeat = std::make_shared<TKeyRepeat>();
    repeat->InitialDelayLength = initialDelayMs;
    repeat->DelayLength = repeatDelayMs;
    return repeat;
}

int TKeyRepeat::GetKey(int key) {
    return Step(KeyDown(key) != 0) != 0 ? 1 : 0;
}

TMouseRepeatRef TMouseRepeat::Create(int initialDelayMs, int repeatDelayMs) {
    auto repeat = std::make_shared<TMouseRepeat>();
    repeat->InitialDelayLength = initialDelayMs;
    repeat->DelayLength = repeatDelayMs;
    return repeat;
}

int TMouseRepeat::GetButton() {
    return Step(Game->Mouse->GetMb() != 0);
}

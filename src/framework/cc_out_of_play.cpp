#include "framework/cc_out_of_play.h"

#include "framework/cc_input.h"
#include "platform/audio/audio.h"
#include "platform/system/system.h"
#include "platform/window/input.h"

float ccHoldWhileOutOfPlay() {
    if (!platform::OutOfPlay()) return 0.0f;
    const int from = platform::MilliSecs();
    platform::HoldSound(true);
    platform::TraceMilestone("game suspended");
    while (platform::OutOfPlay() && !platform::QuitRequested())
        platform::Delay(10); // the desktop is asked again at each look
    platform::HoldSound(false);
    platform::TraceMilestone("game resumed");
    ccFlushAll();
    return float(platform::MilliSecs() - from);
}

#include "platform/window/flip_pacing.h"

#include <algorithm>

namespace platform {

FlipTime PacedFlipTime(FlipTime previous, FlipTime ready, std::chrono::microseconds period,
                       std::chrono::microseconds slack) {
    return std::max(previous + period, ready - slack);
}

FlipTime VerticalBlankFlipTime(FlipTime previous, FlipTime ready, int hertz) {
    // NOTE: the desktop's rate comes in whole hertz, rounded or cut off by the video driver: a
    // display said to run at 60 may run at 60.9. Paced a hertz above it, a swap that waited is
    // never held back, which would cost a frame each time the schedule caught up with the display.
    const std::chrono::microseconds period(1000000 / (std::max(hertz, 1) + 1));
    // Half a frame of slack: a swap that returned late from its vertical blank (the thread was
    // not woken at once) lets the next one, back on time, go at once instead of sleeping into
    // missing its own vertical blank.
    return PacedFlipTime(previous, ready, period, period / 2);
}

} // namespace platform

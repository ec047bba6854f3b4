// When a flip paced to a refresh rate goes, on the real clock. Pure arithmetic on times, so the
// rules are tested without a display.
#pragma once

#include <chrono>

namespace platform {

using FlipTime = std::chrono::steady_clock::time_point;

// The time a paced flip, ready at `ready`, goes: a period after the previous one went, or at once
// where that time has passed. The schedule may trail the flips by up to `slack`. Over any stretch
// of time T, at most (T + slack) / period + 1 flips go.
FlipTime PacedFlipTime(FlipTime previous, FlipTime ready, std::chrono::microseconds period,
                       std::chrono::microseconds slack = {});

// The same for a flip that asks for the vertical blank on a desktop of `hertz`, whatever the
// driver's swap did: never faster than the desktop, and never later than a swap that did wait
// for its vertical blank.
FlipTime VerticalBlankFlipTime(FlipTime previous, FlipTime ready, int hertz);

} // namespace platform

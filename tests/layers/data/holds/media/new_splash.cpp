// A splash that loops on its own flips: it would play on behind a lock.
#include "platform/window/graphics.h"

void NewSplash(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        DrawSplash(frame);
        platform::Flip(1);
    }
    // platform::Flip(1) mentioned in a comment, and the count of flips, are no flips.
    Log(platform::FlipCount());
}

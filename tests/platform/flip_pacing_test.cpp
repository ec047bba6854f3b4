// When flips that ask for the vertical blank go: frame after frame on a simulated clock, against a
// driver that waits for the vertical blank and one that returns from the swap at once.
#include "platform/window/flip_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace flip_pacing_test_cpp {

using namespace platform;
using std::chrono::microseconds;

// Microseconds on the simulated clock.
FlipTime At(long long us) {
    return FlipTime(microseconds(us));
}
long long Us(FlipTime t) {
    return std::chrono::duration_cast<microseconds>(t.time_since_epoch()).count();
}

// Frame k's drawing takes its work; its swap returns at the first vertical blank after that
// (every blankUs; 0: at once), plus the time the thread takes to wake (jitter).
struct Driver {
    long long blankUs;
    long long (*workUs)(int frame);
    long long (*jitterUs)(int frame);
};

// What a run of frames did.
struct Outcome {
    int waits = 0;          // flips held back after their swap
    int blanksMissed = 0;   // vertical blanks passed without a flip
    int flips = 0;          // flips in the run's span
    long long minGapUs = 0; // the shortest time between two flips
};

Outcome Simulate(const Driver& driver, int hertz, long long spanUs) {
    Outcome run;
    run.minGapUs = spanUs;
    FlipTime previous = At(-1000000); // long ago, as at start-up
    long long thread = 0, lastFlip = -1, lastBlank = 0;
    for (int k = 0; thread < spanUs && k < 10000000; ++k) { // a bound, for flips that never wait
        long long ready = thread + driver.workUs(k);
        if (driver.blankUs > 0) {
            long long blank = (ready + driver.blankUs - 1) / driver.blankUs;
            if (k > 0) run.blanksMissed += int(blank - lastBlank - 1);
            lastBlank = blank;
            ready = blank * driver.blankUs + driver.jitterUs(k);
        }
        previous = VerticalBlankFlipTime(previous, At(ready), hertz);
        run.waits += Us(previous) > ready;
        thread = std::max(Us(previous), ready); // the flip goes after its sleep
        if (lastFlip >= 0) run.minGapUs = std::min(run.minGapUs, thread - lastFlip);
        lastFlip = thread;
        ++run.flips;
    }
    return run;
}

long long NoTime(int) {
    return 0;
}
long long LightWork(int) {
    return 1500;
}
long long NearlyAFrame(int) {
    return 15000;
}
// 0 to 3 ms, and now and then a wake-up 7 ms late (a busy machine).
long long Jitter(int k) {
    return k % 97 == 0 ? 7000 : (k * 7919) % 3000;
}
// Frames of 0 to 40 ms, in no order.
long long MixedWork(int k) {
    return (k * 104729LL) % 40000;
}

TEST(FlipPacing, ASwapThatWaitedForItsVerticalBlankGoesAtOnce) {
    // Displays at the rate they report and up to a hertz away from it (reported rates are whole):
    // ten minutes of frames, none held back, no vertical blank missed.
    struct Case {
        const char* what;
        int hertz;
        long long blankUs;
        long long (*work)(int);
        long long (*jitter)(int);
    };
    const Case cases[] = {
        {"60 Hz", 60, 16667, LightWork, NoTime},
        {"60 Hz, woken late", 60, 16667, LightWork, Jitter},
        {"60 Hz, frames of nearly a frame", 60, 16667, NearlyAFrame, NoTime},
        {"59.94 Hz said to be 60", 60, 16683, LightWork, Jitter},
        {"60.9 Hz said to be 60", 60, 16420, LightWork, Jitter},
        {"144 Hz", 144, 6944, LightWork, NoTime},
    };
    for (const Case& c : cases) {
        Outcome run = Simulate(Driver{c.blankUs, c.work, c.jitter}, c.hertz, 600000000);
        EXPECT_EQ(run.waits, 0) << c.what;
        EXPECT_EQ(run.blanksMissed, 0) << c.what;
    }
}

TEST(FlipPacing, ASwapThatReturnedAtOnceIsHeldToTheDesktopsRate) {
    // Ten seconds at 60 Hz, paced at 61 Hz (16393 us) with half a period of slack: at most
    // (10 s + slack) / period + 1 flips, never two within half a period, and a frame that took
    // longer than a period goes at once.
    struct Case {
        const char* what;
        long long (*work)(int);
        int leastFlips;
    };
    const Case cases[] = {
        {"no work", NoTime, 610},
        {"light frames", LightWork, 610},
        {"mixed frames", MixedWork, 300},
        {"frames longer than a period", [](int) { return 20000LL; }, 500},
    };
    for (const Case& c : cases) {
        Outcome run = Simulate(Driver{0, c.work, NoTime}, 60, 10000000);
        EXPECT_GE(run.flips, c.leastFlips) << c.what;
        EXPECT_LE(run.flips, 612) << c.what;
        EXPECT_GE(run.minGapUs, 16393 - 16393 / 2) << c.what;
        if (c.work(0) > 16393) {
            EXPECT_EQ(run.waits, 0) << c.what;
        }
    }
}

} // namespace flip_pacing_test_cpp

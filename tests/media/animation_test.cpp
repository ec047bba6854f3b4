// Phase timers: ratios, phase ends, cycling and holding timers, Start against Reset, strip frames,
// and the limits of the phase table.
#include "media_fixture.h"

#include "media/TAnimation.h"

namespace animation_test_cpp {

using namespace mediatest;

using AnimationTest = MediaTest;

// Manage calls until the first that returns 1 (0 when none within limit).
int TicksToEnd(TAnimation& timer, int limit = 1000) {
    for (int tick = 1; tick <= limit; ++tick)
        if (timer.Manage() == 1) return tick;
    return 0;
}

TEST_F(AnimationTest, OnePhaseRunsFromOneToZeroAndStops) {
    TAnimationRef timer = TAnimation::Create(1000, 0, 0, 0, 0);
    EXPECT_EQ(timer->Active, 0);
    timer->Start();
    // 1000 ms at 5 ms a tick are 200 ticks. The counter runs down from there, so 100 calls leave
    // 100 / 200 = 0.5.
    EXPECT_EQ(timer->Length[0], 200.0f);
    EXPECT_EQ(timer->GetRatio(), 1.0f);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(timer->Manage(), 0);
    EXPECT_EQ(timer->GetRatio(), 0.5f);
    EXPECT_EQ(TicksToEnd(*timer), 100);
    EXPECT_EQ(std::make_tuple(timer->Active, timer->Finished, timer->Counter, timer->CurrentPhase),
              std::make_tuple(0, 1, 0.0f, 0));
    // A timer that has run out reports its end once and then returns 0, unlike the held timer
    // further down.
    EXPECT_EQ(timer->Manage(), 0);
}

TEST_F(AnimationTest, TimersEndOnTheirOwnSideOfTheLength) {
    struct Case {
        int reverse;
        float delta;
        int ticks;
    };
    const Case cases[] = {
        {0, 1.0f, 10}, // count-down: ends once the counter is 0 or less
        {1, 1.0f, 11}, // reversed: only once it is strictly past the length
        {0, 2.5f, 4},  // 10 - 4 x 2.5 = 0
        {1, 2.5f, 5},  // 4 x 2.5 = 10 is not past 10
    };
    for (const Case& c : cases) {
        Delta = c.delta;
        TAnimationRef timer = TAnimation::Create(50, 0, c.reverse, 0, 0);
        timer->Start();
        EXPECT_EQ(TicksToEnd(*timer), c.ticks) << "reverse " << c.reverse << " delta " << c.delta;
    }
}

TEST_F(AnimationTest, EveryPhaseBoundaryIsReportedAndTheNextPhaseStartsWhole) {
    TAnimationRef timer = TAnimation::Create(1000, 0, 0, 0, 0);
    timer->AddPhase(500);
    timer->Start();
    Delta = 1.5f; // 134 ticks overshoot the first phase by 1
    EXPECT_EQ(TicksToEnd(*timer), 134);
    EXPECT_EQ(timer->CurrentPhase, 1);
    // 134 x 1.5 = 201, one past the 200 of the first phase. That overshoot is dropped: the second
    // phase starts at 100 and not at 99.
    EXPECT_EQ(timer->Counter, 100.0f);
    EXPECT_EQ(timer->Finished, 0);
    // 66 x 1.5 = 99 is still short of 100, so it takes 67 ticks. With the overshoot carried over,
    // 66 would have been enough.
    EXPECT_EQ(TicksToEnd(*timer), 67);
    EXPECT_EQ(timer->Finished, 1);
    EXPECT_EQ(timer->Active, 0);
}

TEST_F(AnimationTest, AHeldTimerEndsItsLastPhaseAgainOnEveryTick) {
    for (int reverse : {0, 1}) {
        // The second argument holds the timer at its end and the third reverses it; the fourth,
        // used in the next test, makes it cycle.
        TAnimationRef timer = TAnimation::Create(50, 1, reverse, 0, 0);
        timer->AddPhase(50);
        timer->Start();
        // The first call ends phase 0 and the second ends phase 1. Only the end of the last phase
        // sets Finished and raises LoopCount.
        TicksToEnd(*timer);
        TicksToEnd(*timer);
        EXPECT_EQ(timer->Finished, 1);
        EXPECT_EQ(timer->Active, 1);
        EXPECT_EQ(timer->CurrentPhase, 1);
        EXPECT_EQ(timer->LoopCount, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(timer->Manage(), 1);
        // One end from the normal run plus three from the extra ticks. Code that reads LoopCount
        // on a held timer therefore sees it grow with every tick.
        EXPECT_EQ(timer->LoopCount, 4);
        // The ratio rests at its end value, 1 when reversed and 0 when counting down, so the
        // counter neither runs on nor starts again.
        EXPECT_EQ(timer->GetRatio(), reverse ? 1.0f : 0.0f) << "reverse " << reverse;
    }
}

TEST_F(AnimationTest, CyclingTimersFinishAfterLoopTotalPassesOrNever) {
    TAnimationRef three = TAnimation::Create(50, 0, 0, 1, 0);
    three->LoopTotal = 3;
    three->Start();
    int ticks = 0;
    // The bound of 1000 keeps the loop from hanging should the timer fail to stop. Three passes of
    // 10 ticks are expected.
    while (three->Active && ticks < 1000) {
        three->Manage();
        ++ticks;
    }
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(three->Finished, 1);

    TAnimationRef endless = TAnimation::Create(50, 0, 0, 1, 0);
    endless->Start();
    for (int i = 0; i < 1005; ++i)
        endless->Manage();
    EXPECT_EQ(endless->Finished, 0);
    EXPECT_EQ(endless->Active, 1);
    // 1005 ticks are 100 whole passes and 5 ticks of the next, which leaves 10 - 5. LoopTotal was
    // not set on this timer, so no number of passes ends it.
    EXPECT_EQ(endless->Counter, 5.0f);
    endless->Stop(); // only starts the next pass
    EXPECT_EQ(endless->Finished, 0);
    EXPECT_EQ(endless->Active, 1);
    EXPECT_EQ(endless->Counter, 10.0f);
}

TEST_F(AnimationTest, StartKeepsTheTicksLeftWhileResetStartsPhaseZeroWhole) {
    TAnimationRef timer = TAnimation::Create(1000, 0, 0, 0, 0);
    timer->AddPhase(500);
    timer->AddPhase(250);
    timer->Start();
    // The fields are set by hand to stand for a timer caught in the middle of its third phase.
    timer->CurrentPhase = 2;
    timer->Counter = 37.5f;
    timer->Start();
    // Start goes back to phase 0 but keeps the counter, so that phase would now last 37.5 ticks
    // instead of 200. Restarting a used timer at full length needs Reset.
    EXPECT_EQ(std::make_tuple(timer->CurrentPhase, timer->Counter), std::make_tuple(0, 37.5f));
    timer->CurrentPhase = 2;
    timer->Reset();
    EXPECT_EQ(std::make_tuple(timer->CurrentPhase, timer->Counter), std::make_tuple(0, 200.0f));

    // Init sets up one phase but leaves the running state alone.
    timer->LoopTotal = 4;
    // 100 ms are 20 ticks, yet the counter stays at 200, and the timer stays active with its
    // LoopTotal. Only the phase table is cut back to one entry.
    timer->Init(100, 0, 0, 0, 0);
    EXPECT_EQ(std::make_tuple(timer->Active, timer->Counter, timer->LoopTotal, timer->TotalPhases),
              std::make_tuple(1, 200.0f, 4, 1));
}

TEST_F(AnimationTest, StripFramesRiseOverEachPhase) {
    TAnimationRef down = TAnimation::Create(50, 0, 0, 0, 0); // 10 ticks
    down->Start();
    // With 10 ticks and 10 frames each tick shows one frame: a full counter gives frame 0, and
    // after nine ticks the last frame is reached.
    EXPECT_EQ(down->GetAnimFrame(10), 0);
    for (int i = 0; i < 9; ++i)
        down->Manage();
    EXPECT_EQ(down->GetAnimFrame(10), 9);

    TAnimationRef up = TAnimation::Create(50, 0, 1, 0, 0);
    up->Start();
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        // On a reversed timer GetAnimFrameProper walks the strip from the last frame to the first.
        // The frame is read before Manage so that the full first tick is included.
        frames.push_back(up->GetAnimFrameProper(10));
        up->Manage();
    }
    EXPECT_EQ(frames, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(AnimationTest, ThePhaseTableHoldsFiftyPhasesAndIgnoresCallsBeyondIt) {
    TAnimationRef timer = TAnimation::Create(100, 0, 0, 0, 0);
    // Create has already made the first phase, so the loop starts at 1 and adds 49.
    for (int i = 1; i < TAnimation::MAX_PHASES; ++i)
        timer->AddPhase(100 + i);
    EXPECT_EQ(timer->TotalPhases, 50);
    // In a debug build the call must end a child process. In a release build it runs right here,
    // which is why the count and the last length are checked again below.
    EXPECT_DEBUG_DEATH(timer->AddPhase(5000), "");
    EXPECT_DEBUG_DEATH(timer->InsertPhase(5000, 3), "");
    EXPECT_EQ(timer->TotalPhases, 50);
    // The last phase added was 100 + 49 = 149 ms, so the refused 5000 did not overwrite it.
    EXPECT_EQ(timer->Length[49], CalcAnimLength(149));

    TAnimationRef small = TAnimation::Create(100, 0, 0, 0, 0);
    // Position 0 puts 40 ticks in front of the first 20. Position 2 equals the number of phases at
    // that point and appends; with three phases, 4 is the first position refused besides negative
    // ones.
    small->InsertPhase(200, 0);
    small->InsertPhase(300, 2);
    EXPECT_DEBUG_DEATH(small->InsertPhase(400, 4), "");
    EXPECT_DEBUG_DEATH(small->InsertPhase(400, -1), "");
    EXPECT_EQ(small->TotalPhases, 3);
    // The fourth entry is compared too, to show that the refused calls wrote nothing behind the
    // last phase.
    EXPECT_EQ(std::vector<float>(small->Length.begin(), small->Length.begin() + 4),
              (std::vector<float>{40.0f, 20.0f, 60.0f, 0.0f}));
}

TEST_F(AnimationTest, APhaseOfNoLengthHasAFixedRatio) {
    TAnimationRef down = TAnimation::Create(0, 0, 0, 0, 0);
    TAnimationRef up = TAnimation::Create(0, 0, 1, 0, 0);
    down->Start();
    up->Start();
    // A length of 0 gives nothing to divide by, so the ratio is fixed at the value of a finished
    // phase: 0 counting down, 1 reversed.
    EXPECT_EQ(down->GetRatio(), 0.0f);
    EXPECT_EQ(down->GetRatioInv(), 1.0f);
    EXPECT_EQ(up->GetRatio(), 1.0f);
    EXPECT_EQ(up->GetRatioInvSine(), 0.0f);
    EXPECT_EQ(TicksToEnd(*down), 1);
}

} // namespace animation_test_cpp

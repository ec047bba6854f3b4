// The logic clock: frame lengths into ticks, the cap, a clock going back, the averaging history,
// fast mode, and milliseconds into ticks.
#include "core_fixture.h"

namespace coretest {
namespace timing_test_cpp {

class TimingTest : public CoreTest {
protected:
    TFixedRateLogic& clockLogic() { return *Game->FixedRateLogic; }

    // One frame of ms milliseconds measured by Calc.
    void Frame(int ms) {
        platform::AdvanceClock(ms);
        clockLogic().Calc();
    }
};

TEST_F(TimingTest, FrameLengthsBecomeTicksCappedAtFiftyMilliseconds) {
    Game->FullScreen = 1;
    struct TCase {
        int ms;
        double ticks;
        int current;
        int maximum;
    };
    const TCase cases[] = {{0, 0.0, 0, 0},  {4, 0.8, 0, 0},     {5, 1.0, 1, 1},     {16, 3.2, 3, 3},
                           {17, 3.4, 3, 3}, {50, 10.0, 10, 10}, {51, 10.0, 10, 10}, {120, 10.0, 10, 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ms);
        clockLogic().JitterCorrection = 0;
        clockLogic().Init();
        Frame(c.ms);
        EXPECT_NEAR(clockLogic().NumTicks, c.ticks, 1e-9);
        EXPECT_EQ(clockLogic().Current, c.current);
        EXPECT_EQ(clockLogic().maximum, c.maximum);
    }
}

TEST_F(TimingTest, AClockThatGoesBackReusesTheLastCount) {
    clockLogic().JitterCorrection = 0;
    platform::AdvanceClock(1000);
    clockLogic().Init();
    Frame(16);
    clockLogic().LastTime += 500; // the clock now reads earlier than the last frame
    Frame(0);
    EXPECT_NEAR(clockLogic().NumTicks, 3.2, 1e-9);
    EXPECT_GE(clockLogic().NumTicks, 0.0);
}

TEST_F(TimingTest, AveragingLeavesFiveFramesOutThenRecordsAndRingsAfterFifty) {
    Game->VSync = 0; // the average alone
    TFixedRateLogic& logic = clockLogic();
    logic.Create();
    logic.Init();
    for (int i = 0; i < 5; ++i)
        Frame(20);
    EXPECT_EQ(logic.HistorySize, 1);
    EXPECT_EQ(logic.History[0], 0);
    Frame(12); // the sixth frame: recorded in slot 0 and averaged alone
    EXPECT_EQ(logic.History[0], 12);
    EXPECT_NEAR(logic.NumTicks, 12.0 / 5.0, 1e-9);
    for (int i = 1; i < 50; ++i)
        Frame(10);
    EXPECT_EQ(logic.HistorySize, 50);
    EXPECT_EQ(logic.HistoryCounter, 0);
    Frame(30); // the 51st overwrites slot 0
    EXPECT_EQ(logic.History[0], 30);
    EXPECT_NEAR(logic.NumTicks, (30.0 + 49 * 10.0) / 50.0 / 5.0, 1e-9);
    logic.HistoryClear();
    Frame(8);
    EXPECT_NEAR(logic.NumTicks, 8.0 / 5.0, 1e-9);
}

TEST_F(TimingTest, WithVSyncOnAlternatingFramesAverageAndADroppedFrameCountsDirectly) {
    Game->VSync = 1;
    TFixedRateLogic& logic = clockLogic();
    logic.Create();
    logic.Init();
    for (int i = 0; i < 5; ++i)
        Frame(16);
    for (int i = 0; i < 10; ++i)
        Frame(i % 2 == 0 ? 16 : 17);
    EXPECT_NEAR(logic.NumTicks, 16.5 / 5.0, 1e-9);
    Frame(33);
    EXPECT_NEAR(logic.NumTicks, 33.0 / 5.0, 1e-9);
    Game->VSync = 0;
    Frame(33);
    double sum = 5 * 16 + 5 * 17 + 33 + 33;
    EXPECT_NEAR(logic.NumTicks, sum / 12 / 5.0, 1e-9);
}

TEST_F(TimingTest, FastModeGivesOneTickAndReadsNoWindowPosition) {
    Game->Fast = 1;
    Game->FullScreen = 0;
    Game->WindowX = 123; // a windowed game whose window "moved": fast mode never looks
    clockLogic().Init();
    double lastTime = clockLogic().LastTime;
    Frame(40);
    EXPECT_EQ(clockLogic().NumTicks, 1.0);
    EXPECT_EQ(clockLogic().Current, 1);
    EXPECT_EQ(clockLogic().LastTime, lastTime);
    EXPECT_EQ(Game->WindowX, 123);
}

TEST_F(TimingTest, MillisecondsBecomeUnroundedTicksAtTheCurrentSpeed) {
    clockLogic().Init();
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(0), 0.0f);
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(7), 1.4f);
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(500), 100.0f);
    clockLogic().MS = 20.0f;
    Game->CurrentSpeed = 0.25f;
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(1000), 200.0f);
    EXPECT_EQ(Game->CalcMilliSecsFromFrames(10, 1), 50);
    EXPECT_EQ(Game->CalcMilliSecsFromFrames(10, 0), 200);
}

TEST_F(TimingTest, StartUpInstallsTheTickConversionOnlyOnceTheClockHasItsLength) {
    EXPECT_EQ(Game->FixedRateLogic->MS, 0.0f);
    EXPECT_FLOAT_EQ(CalcAnimLength(500), 100.0f); // the framework's default until then
    InitGame();
    Game->CurrentSpeed = 0.5f;
    EXPECT_FLOAT_EQ(CalcAnimLength(500), 200.0f); // the game's own, which honours the speed
}

// The ticks of frames as the main loop takes them, with a leave and a return told in a tick (its
// number in the frame; one past the frame's ticks: between this frame and the next). A tick runs
// the game's logic in play, not held and not the tick of the return. Whatever the holds, the ticks
// run add up to the frames measured in play, and the first frame back runs what the leave's frame
// left unrun on top of its own.
TEST_F(TimingTest, AHoldOwesTheUnrunTicksOfTheLeavesFrameToTheFirstFrameBack) {
    struct TFrame {
        int ms;
        int leaveAt, returnAt; // tick numbers, 0: none
    };
    struct TCase {
        const char* name;
        std::vector<TFrame> frames;
        double played;            // ticks: the frames measured in play
        std::vector<float> steps; // those the last frame ran
    };
    const TCase cases[] = {
        {"a hold with owed fractional ticks",
         {{16, 1, 0}, {30, 0, 1}, {16, 0, 0}},
         6.4,
         {1, 1, 1, 1, 1, 1, 0.4f}},
        {"a leave in the frame's fractional tick", {{16, 4, 0}, {20, 0, 1}, {10, 0, 0}}, 5.2, {1, 1, 0.2f}},
        {"a return in the middle of the leave's frame", {{16, 2, 3}, {10, 0, 0}}, 5.2, {1, 1, 1, 1, 0.2f}},
        {"two holds in a row",
         {{16, 1, 0}, {20, 0, 1}, {16, 1, 0}, {20, 0, 1}, {16, 0, 0}},
         9.6,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 0.6f}},
        {"a hold with no owed ticks", {{16, 5, 0}, {40, 0, 1}, {16, 0, 0}}, 6.4, {1, 1, 1, 0.2f}},
        {"a hold begun and ended between frames", {{16, 5, 0}, {30, 0, 7}, {16, 0, 0}}, 6.4, {1, 1, 1, 0.2f}},
    };
    Game->FullScreen = 1;
    TFixedRateLogic& logic = clockLogic();
    logic.JitterCorrection = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        logic.Init();
        double played = 0;
        std::vector<float> steps;
        for (const TFrame& f : c.frames) {
            Frame(f.ms);
            logic.StartTicks();
            steps.clear();
            int tick = 0;
            while (logic.NextTick()) {
                ++tick;
                const int resumes = logic.Resumes();
                if (tick == f.leaveAt) logic.Suspend();
                if (tick == f.returnAt) logic.Resume();
                if (logic.Held() || logic.Resumes() != resumes) continue;
                played += Delta;
                steps.push_back(Delta);
            }
            if (f.leaveAt > tick) logic.Suspend();
            if (f.returnAt > tick) logic.Resume();
        }
        EXPECT_NEAR(played, c.played, 1e-5);
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], c.steps[i], 1e-5) << i;
        EXPECT_EQ(logic.Owed(), 0.0);
        EXPECT_FALSE(logic.Held());
    }
}

// The tick that brings the game back ends its frame, and the next frame counts from the return,
// not from the frame's start, whose time was held.
TEST_F(TimingTest, AReturnRestartsTheClockAndEndsTheFramesTicks) {
    Game->FullScreen = 1;
    TFixedRateLogic& logic = clockLogic();
    logic.JitterCorrection = 0;
    logic.Init();
    Frame(16);
    logic.StartTicks();
    ASSERT_TRUE(logic.NextTick());
    logic.Suspend();
    Frame(50);
    logic.StartTicks();
    ASSERT_TRUE(logic.NextTick());
    platform::AdvanceClock(3); // the held ticks' waits before the return is seen
    logic.Resume();
    EXPECT_FALSE(logic.NextTick());
    EXPECT_EQ(Delta, 1.0f);
    Frame(7);
    EXPECT_NEAR(logic.NumTicks, 7.0 / 5.0, 1e-9);
    EXPECT_EQ(logic.Resumes(), 1);
}

TEST_F(TimingTest, SetDeltaWritesTheGlobalStep) {
    clockLogic().SetDelta(0.4f);
    EXPECT_FLOAT_EQ(Delta, 0.4f);
    EXPECT_FLOAT_EQ(clockLogic().FullDelta, 0.4f);
}

} // namespace timing_test_cpp
} // namespace coretest

// The main loop: the ticks of a frame with their Delta, pausing, the instant exit, the screen
// switch at the end of a fade-out, and the layers of one drawn frame.
#include "loop_fixture.h"

#include "media/TGameImage.h"
#include "platform/render/image.h"
#include "platform/window/graphics.h"

#include <algorithm>

namespace coretest {
namespace loop_test_cpp {

// Drives the main loop with a clock moved by hand and checks what the recording screens, the draw
// recorder and the error list saw. Frame advances the clock and runs MainLogicLoop, which cuts the
// time into 5 ms ticks of Delta 1 plus a partial one: 16 ms gives 1, 1, 1 and 1/5 = 0.2. The loop
// returns 1 to go on and -1 when the program ends. Switch tests need a finished fade-out first,
// and then either run a frame or call ScreenChange directly.
TEST_F(LoopTest, AFrameRunsItsWholeTicksThenOneForTheRemainder) {
    struct TCase {
        int ms;
        std::vector<float> deltas;
    };
    const TCase cases[] = {{16, {1, 1, 1, 0.2f}}, {20, {1, 1, 1, 1}}, {3, {0.6f}}, {0, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ms);
        screen->deltas.clear();
        EXPECT_EQ(Frame(c.ms), 1);
        ASSERT_EQ(screen->deltas.size(), c.deltas.size());
        for (size_t i = 0; i < c.deltas.size(); ++i)
            EXPECT_NEAR(screen->deltas[i], c.deltas[i], 1e-5);
    }
}

TEST_F(LoopTest, AFrameWithoutTicksIsStillDrawnAndFlippedOnce) {
    // The flip counter runs on across draws, so it is compared with its value before the frame and
    // not with a fixed number.
    long flips = platform::FlipCount();
    Frame(0);
    Game->ScreenDraw();
    EXPECT_TRUE(screen->deltas.empty());
    EXPECT_EQ(platform::FlipCount(), flips + 1);
    ASSERT_FALSE(recorder->calls.empty());
    EXPECT_EQ(recorder->calls.front().kind, platform::DrawKind::Clear);
}

// With NoTiming set the clock is ignored: by time, 1 ms would give one tick of 0.2 and 45 ms nine
// whole ones, but both frames run NoTimingTicks = 3, six ticks in all.
TEST_F(LoopTest, WithoutTimingEveryFrameRunsThreeWholeTicks) {
    Game->NoTiming = 1;
    Game->NoTimingTicks = 3;
    Frame(1);
    Frame(45);
    EXPECT_EQ(screen->deltas, std::vector<float>(6, 1.0f));
}

// The 16 ms would normally give four ticks of Logic. During a pause neither the screen nor the
// fade's Counter moves, yet the key still arrives, so input can be answered while paused.
TEST_F(LoopTest, APausedTickRunsNoLogicAndNoFadeButStillDrainsEvents) {
    Game->Paused = 1;
    Game->GameFade->Init(500, 0, nullptr, 0, 0, nullptr);
    Post(platform::EVENT_KEY_DOWN, platform::vk::A);
    EXPECT_EQ(Frame(16), 1);
    EXPECT_TRUE(screen->deltas.empty());
    EXPECT_EQ(Game->GameFade->Counter, 0.0f);
    EXPECT_EQ(Keys[65], 1);
}

TEST_F(LoopTest, AnInstantExitEndsTheFrameAtOnce) {
    // A frame of exactly one tick leaves no remainder, so the next frame starts from a clean count
    // and its 16 ms would run Logic if the exit flag did not stop it.
    Frame(5);
    screen->deltas.clear();
    Game->InstantExit = 1;
    EXPECT_EQ(Frame(16), -1);
    EXPECT_TRUE(screen->deltas.empty());
}

TEST_F(LoopTest, AFinishedFadeOutKillsTheScreenRecordsItAndStartsTheDestination) {
    struct TCase {
        const char* what;
        int stopKill, stopInit;
        std::vector<std::string> left, entered;
    };
    // StopKill belongs to the screen being left and StopInit to the one entered. With both set,
    // Kill, Load and Start are skipped but CoreStart still runs, so work needed on each entry
    // belongs in CoreStart.
    const TCase cases[] = {
        {"plain", 0, 0, {"Kill"}, {"Load", "Start", "CoreStart"}},
        {"kept loaded", 1, 1, {}, {"CoreStart"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left next as the current screen, so the starting point is set again
        // for each case.
        Game->CurrentTScreen = screen;
        screen->calls.clear();
        next->calls.clear();
        screen->StopKill = c.stopKill;
        next->StopInit = c.stopInit;
        FinishedFadeOut(next);
        Post(platform::EVENT_KEY_DOWN, platform::vk::A);
        Game->DoPeekEvent();
        Game->ScreenChange();
        EXPECT_EQ(screen->calls, c.left);
        EXPECT_EQ(next->calls, c.entered);
        EXPECT_EQ(Game->LastTScreen, screen);
        EXPECT_EQ(Game->CurrentTScreen, next);
        EXPECT_EQ(Game->DestinationTScreen, next); // a switch does not clear the destination
        EXPECT_EQ(Keys[65], 0);                    // input flushed
    }
}

TEST_F(LoopTest, ASwitchHandsWhatTheLeavingScreenFreedBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in its own quarantine";
#endif
    // The leaving screen's blocks lie between blocks that stay, as a level's lie between what
    // outlives the level: freeing them leaves holes the heap would keep resident for good.
    constexpr size_t kBlock = 64 * 1024, kBlocks = 256; // 16 MiB in blocks the heap holds itself
    struct TFreeing : TRecordingScreen {
        std::vector<std::unique_ptr<char[]>> blocks;
        TFreeing() : TRecordingScreen("freeing") {}
        // The blocks go during Kill, inside ScreenChange, so the switch can hand them back only
        // after Kill has run.
        int Kill() override {
            blocks.clear();
            return TRecordingScreen::Kill();
        }
    };
    auto freeing = std::make_shared<TFreeing>();
    std::vector<std::unique_ptr<char[]>> staying;
    for (size_t i = 0; i < kBlocks; ++i) {
        freeing->blocks.emplace_back(new char[kBlock]);
        std::fill_n(freeing->blocks.back().get(), kBlock, char(i)); // resident, not just reserved
        // Allocated in turn with the freed blocks and held until the test ends; without these, the
        // freed memory could form one run at the end of the heap, which is easily given back.
        staying.emplace_back(new char[kBlock]);
    }
    Game->CurrentTScreen = freeing;
    FinishedFadeOut(next);
    // Measured after all allocations, so the difference shows only what the switch releases.
    const long long before = platform::GCMemAlloced();
    Game->ScreenChange();
    EXPECT_EQ(Game->CurrentTScreen, next);
    // At least 12 of the 16 MiB must go; the other 4 leave room for allocator overhead and for
    // what the switch itself allocates.
    EXPECT_LT(platform::GCMemAlloced(), before - 12 * 1024 * 1024);
}

TEST_F(LoopTest, TheExitScreenBecomesCurrentUnstartedAndTheNextTickEnds) {
    FinishedFadeOut(Game->ExitScreen);
    EXPECT_EQ(Frame(5), 1);   // one tick: the switch
    EXPECT_EQ(Frame(10), -1); // the next tick ends the program
    // A screen whose fade-out is already finished gets no Logic in the tick that switches away
    // from it.
    EXPECT_TRUE(screen->deltas.empty());
    EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
    EXPECT_EQ(Game->InstantExit, 1);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"Kill"});
}

TEST_F(LoopTest, AFadeOutWithoutADestinationIsFatalNamingTheScreen) {
    FinishedFadeOut(nullptr);
    // There is no screen to go on to, so the report has to leave ScreenChange by an exception; the
    // message is recorded before that.
    EXPECT_THROW(Game->ScreenChange(), TReportedError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Screen 'first' does not have a destination screen set!");
}

TEST_F(LoopTest, AFinishedFadeInNeverSwitches) {
    // A destination is set on purpose, so that only the direction of the fade, 0 for in, can
    // prevent the switch.
    Game->DestinationTScreen = next;
    Game->GameFade->Init(500, 0, nullptr, 0, 0, nullptr);
    Game->GameFade->Finish();
    Game->ScreenChange();
    EXPECT_EQ(Game->CurrentTScreen, screen);
    EXPECT_EQ(Game->GameFade->GetDone(), 0); // consumed
}

TEST_F(LoopTest, WithFadesOffALeavingScreenSwitchesInTheSameTick) {
    Game->Fade = 0;
    struct TLeaving : TRecordingScreen {
        std::shared_ptr<TScreen> to;
        TLeaving() : TRecordingScreen("leaving") {}
        int Logic() override {
            Game->DestinationTScreen = to;
            Game->GameFade->Init(500, 1, nullptr, 0, 0, nullptr);
            return TRecordingScreen::Logic();
        }
    };
    auto leaving = std::make_shared<TLeaving>();
    leaving->to = next;
    Game->CurrentTScreen = leaving;
    // 3 ms is a single partial tick of 0.6, so Logic, the start of the fade and the switch must
    // all fit in it. With fades off, Init's 500 ms are not waited for.
    Frame(3); // one tick
    EXPECT_EQ(Game->CurrentTScreen, next);
    EXPECT_EQ(leaving->calls, std::vector<std::string>{"Kill"});
}

TEST_F(LoopTest, ADestinationEqualToTheCurrentScreenRestartsIt) {
    FinishedFadeOut(screen);
    Game->ScreenChange();
    // Kill has to come before Load: the other way round, the screen would tear down what it had
    // just loaded.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"Kill", "Load", "Start", "CoreStart"}));
    EXPECT_EQ(Game->CurrentTScreen, screen);
}

TEST_F(LoopTest, ADrawnFrameLaysThePauseOverlayAboveTheVeilOnlyDuringAFade) {
    platform::ImageRef picture = platform::CreateImage(10, 10);
    Game->SpritePausedCreate(TGameImage::CreateFromImage(picture, "paused", 1));
    Game->Paused = 1;
    using K = platform::DrawKind;
    // Returns the kinds drawn so far and empties the recorder, so each check sees just the frame
    // drawn since the last one.
    auto kinds = [this] {
        std::vector<K> result;
        for (const auto& call : recorder->calls)
            result.push_back(call.kind);
        recorder->calls.clear();
        return result;
    };
    long flips = platform::FlipCount();
    Game->ScreenDraw();
    // Screen, pause dim and picture, pointer.
    EXPECT_EQ(kinds(), (std::vector<K>{K::Clear, K::Rect, K::Image, K::Plot}));
    // A running fade adds one Rect, the veil, before the pause's own Rect and Image; the pointer
    // stays last, above everything.
    Game->GameFade->Init(500, 0, nullptr, 0, 0, nullptr);
    Game->ScreenDraw();
    // Screen, veil, pause dim and picture, pointer.
    EXPECT_EQ(kinds(), (std::vector<K>{K::Clear, K::Rect, K::Rect, K::Image, K::Plot}));
    EXPECT_EQ(platform::FlipCount(), flips + 2);
}

} // namespace loop_test_cpp
} // namespace coretest

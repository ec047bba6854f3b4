// Pause, focus and termination: the four states and their transitions as the game-wide keys see
// them each tick, the overlay, the audio kept across them, and quits from any state.
#include "loop_fixture.h"

#include "framework/cc_input.h"
#include "media/TGameImage.h"
#include "platform/audio/audio.h"
#include "platform/window/input.h"
#include "profiles/TProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace coretest {
namespace pause_test_cpp {

class PauseTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        InitGame();
        Game->FixedRateLogic->Init();
        Game->SpritePausedCreate(TGameImage::Create(Game->ImagePath + "paused.png", -1, 1));
        Game->MusicLoad("title.ogg", 1);
        Game->MusicPlay(0, 0, 0);
        audio->Clear();
    }
    int Tick() { return Game->LogicWrapper(); }
    // The overlay's draws of one frame: the dimming rectangle and the picture.
    int OverlayDraws() {
        recorder->calls.clear();
        Game->ShowPaused();
        return int(recorder->calls.size());
    }
};

TEST_F(PauseTest, BackgroundSilencesTheMusicShowsTheOverlayAndComesBackFlushed) {
    Post(platform::EVENT_KEY_DOWN, platform::vk::A);
    Post(platform::EVENT_APP_SUSPEND, 0);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Game->Suspended, 1);
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Game->Music, 0);
    EXPECT_EQ(OverlayDraws(), 2);
    EXPECT_TRUE(screen->deltas.empty()) << "the screen stands still";

    Post(platform::EVENT_APP_RESUME, 0);
    EXPECT_EQ(Tick(), 0) << "the tick that brings the game back was counted while it was away";
    EXPECT_EQ(Game->Suspended, 0);
    EXPECT_EQ(Game->Music, 1);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(KeyDown(platform::vk::A), 0) << "a key held when the game left reads up";
    EXPECT_EQ(KeyHit(platform::vk::A), 0);
    EXPECT_EQ(OverlayDraws(), 0);
}

// The screens before the title drop their events (a splash, the loading): the game still leaves
// play, and comes back only at the return, whatever became of its event.
TEST_F(PauseTest, ALeaveWhoseEventWasDroppedStillTakesTheGameOutOfPlayAndHoldsItsSounds) {
    Post(platform::EVENT_APP_SUSPEND, 0);
    ccEnablePolledInput();
    ccDisablePolledInput(); // as a splash ends: only a quit stays queued
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Game->Suspended, 1);
    EXPECT_TRUE(platform::SoundHeld());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tick(), 0) << "back in play with no return";
    Post(platform::EVENT_APP_RESUME, 0);
    platform::FilterEvents([](const platform::TEvent&) { return false; });
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Game->Suspended, 0);
    EXPECT_FALSE(platform::SoundHeld());
    EXPECT_EQ(Game->Music, 1);
}

TEST_F(PauseTest, ALeaveAndAReturnInOneTickNeverEnterTheBackgroundAndASecondLeaveChangesNothing) {
    Post(platform::EVENT_APP_SUSPEND, 0);
    Post(platform::EVENT_APP_RESUME, 0);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Game->Suspended, 0);
    EXPECT_EQ(Game->Music, 1);

    Post(platform::EVENT_APP_SUSPEND, 0);
    Tick();
    Game->PausedMusicState = 7; // a second save would overwrite it
    Post(platform::EVENT_APP_SUSPEND, 0);
    Tick();
    EXPECT_EQ(Game->PausedMusicState, 7);
}

TEST_F(PauseTest, MusicAndSpeechComeBackAsThePlayerHadThem) {
    struct TCase {
        int music, speech;
    };
    for (TCase c : {TCase{0, 1}, TCase{1, 0}}) {
        Game->Music = c.music;
        Game->Speech = c.speech;
        Post(platform::EVENT_APP_SUSPEND, 0);
        Tick();
        EXPECT_EQ(Game->Music, 0);
        EXPECT_EQ(Game->Speech, 0);
        Post(platform::EVENT_APP_RESUME, 0);
        Tick();
        EXPECT_EQ(Game->Music, c.music) << c.music << c.speech;
        EXPECT_EQ(Game->Speech, c.speech) << c.music << c.speech;
    }
}

TEST_F(PauseTest, PauseOnLossOfFocusKeepsTheGamePausedAfterItReturns) {
    struct TCase {
        int onFocus, onFullScreenFocus, fullScreen, pausedAfter;
    };
    const TCase cases[] = {{1, 0, 0, 1}, {0, 1, 1, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    for (const TCase& c : cases) {
        Game->Paused = 0;
        Game->Music = 1;
        Game->PauseOnLossOfFocus = c.onFocus;
        Game->PauseOnLossOfFullScreenFocus = c.onFullScreenFocus;
        Game->FullScreen = c.fullScreen;
        Post(platform::EVENT_APP_SUSPEND, 0);
        Tick();
        Post(platform::EVENT_APP_RESUME, 0);
        Tick();
        EXPECT_EQ(Game->Paused, c.pausedAfter) << c.onFocus << c.onFullScreenFocus << c.fullScreen;
        EXPECT_EQ(Game->Music, c.pausedAfter == 1 ? 0 : 1);
    }
}

TEST_F(PauseTest, AQuitWhilePausedOrAwayEndsTheTickAndSavesThePlayerOnlyOnTheGameScreen) {
    struct TCase {
        const char* screenName;
        int paused, suspended, saves;
    };
    const TCase cases[] = {{"game", 1, 0, 1}, {"game", 0, 1, 1}, {"title", 1, 0, 0}};
    for (const TCase& c : cases) {
        auto profile = TProfile::Create("Anna");
        int savedBefore = platform::FileType(Game->ProfilePath + "Anna.dat") != 0;
        Game->CurrentProfile = profile;
        screen->name = c.screenName;
        Game->InstantExit = 0;
        Game->Paused = c.paused;
        Game->Suspended = c.suspended;
        Post(platform::EVENT_WINDOW_CLOSE, 0);
        EXPECT_EQ(Tick(), -1) << c.screenName << c.paused;
        EXPECT_EQ(Game->Paused, c.paused) << "handled before any pause step";
        EXPECT_EQ(platform::FileType(Game->ProfilePath + "Anna.dat") != 0, savedBefore || c.saves != 0);
        platform::DeleteFile(Game->ProfilePath + "Anna.dat");
    }
}

// A quit whose tick comes before the game's first look at being out of play (the first tick after
// a splash or the loading the game was held in), and a quit whose fade-out the player leaves: no
// fade runs for nobody, it would stand still for good. The game ends at the end of the tick.
TEST_F(PauseTest, AQuitOutOfPlayEndsWithoutTheFadeNobodySees) {
    Game->FadeOnExit = 1;
    Game->ExitScreen = std::make_shared<TScreen>();
    struct TCase {
        const char* name;
        bool quitFirst; // the quit in play, the player gone during its fade
    };
    for (const TCase& c :
         {TCase{"out of play before the quit's tick", false}, TCase{"gone during the quit's fade", true}}) {
        SCOPED_TRACE(c.name);
        Game->InstantExit = 0;
        if (c.quitFirst) {
            Post(platform::EVENT_WINDOW_CLOSE, 0);
            EXPECT_EQ(Tick(), 1) << "a quit in play fades out";
            ASSERT_NE(Game->Fading(), 0);
        }
        Post(platform::EVENT_APP_SUSPEND, 0);
        if (!c.quitFirst) Post(platform::EVENT_WINDOW_CLOSE, 0);
        EXPECT_EQ(Tick(), -1) << "the game went on";
        Post(platform::EVENT_APP_RESUME, 0);
        Game->Suspended = 0;
        Game->GameFade->Finish();
        Game->DestinationTScreen = nullptr;
    }
}

// Leaves and returns as a player who switches away often makes them, on the fake clock: frames of
// 10 to 40 ms in play, holds of 50 to 200 ms in frames of their own (a minimised game waits on the
// desktop, up to the loop's cap a frame), each leave and each return told just before the frame
// that sees it. Until the game sees a leave it is in play, and until it sees a return it is away,
// as the trace's time in play counts it ("game suspended" to "game resumed" away). The ticks that
// ran add up to that time in play within one tick: the frame that saw the return measured time
// away, and none of it runs; the frame that saw the leave measured play, and all of it runs once
// the game is back.
TEST_F(PauseTest, ManyLeavesAndReturnsCountOnlyTheTimeInPlay) {
    std::uint32_t state = 12345; // a fixed sequence: the same leaves at every run
    const auto within = [&state](int low, int high) {
        state = state * 1103515245u + 12345u;
        return low + int((state >> 16) % std::uint32_t(high - low + 1));
    };
    // The frame that sees an event told as its time ends.
    const auto frameSeeing = [&](int event, int ms) {
        platform::AdvanceClock(ms);
        Post(event, 0);
        return Game->MainLogicLoop();
    };
    double inPlay = 0; // ms
    for (int pair = 0; pair < 300; ++pair) {
        for (int frames = within(1, 6); frames > 0; --frames) {
            const int ms = within(10, 40);
            ASSERT_EQ(Frame(ms), 1);
            inPlay += ms;
        }
        const int beforeTheLeave = within(1, 40);
        ASSERT_EQ(frameSeeing(platform::EVENT_APP_SUSPEND, beforeTheLeave), 1);
        ASSERT_EQ(Game->Suspended, 1);
        inPlay += beforeTheLeave;
        for (int held = within(50, 200); held > 0;) {
            const int ms = std::min(held, within(20, 60));
            ASSERT_EQ(Frame(ms), 1);
            held -= ms;
        }
        ASSERT_EQ(frameSeeing(platform::EVENT_APP_RESUME, within(1, 50)), 1);
        ASSERT_EQ(Game->Suspended, 0);
    }
    ASSERT_EQ(Frame(20), 1); // the last leave's ticks run
    inPlay += 20;
    double ticks = 0;
    for (const float delta : screen->deltas)
        ticks += delta;
    const double tickMs = 1000.0 / Game->FixedRateLogic->Framerate;
    EXPECT_NEAR(ticks * tickMs, inPlay, tickMs)
        << "the clock ran " << ticks * tickMs - inPlay << " ms ahead of the time in play";
}

// Quick holds through the game's own seams: the program's loop (a frame's ticks, then its drawn and
// flipped frame) on the fake clock of SLEETWHISTLE_CLOCK, and each hold an SLEETWHISTLE_INPUT script
// loaded as a frame begins, a leave at once and a return a few milliseconds on: the leave is seen
// in the frame's first tick, the return in one of its later ones (each held tick waits a
// millisecond). Measured against the same run without the holds, the screen's clock (the Delta of
// its ticks) falls behind by the time held, and a return costs less than a tick of play more.
TEST_F(PauseTest, QuickHoldsCostThePlayOfTheTimeHeldAndNoFrameMore) {
    struct TCase {
        int frameMs;
        int returnMs; // after the leave; within the frame's held ticks
    };
    const TCase cases[] = {{10, 1}, {16, 3}, {33, 1}, {50, 9}};
    const int HOLDS = 200;
    const double tickMs = 1000.0 / Game->FixedRateLogic->Framerate;
    // ms of play behind the run's clock less the time held, at the end of the run
    const auto behind = [&](const TCase& c, bool withHolds) {
        std::uint32_t state = 4242; // the same frames at every run
        const auto within = [&state](int low, int high) {
            state = state * 1103515245u + 12345u;
            return low + int((state >> 16) % std::uint32_t(high - low + 1));
        };
        platform::ScopedFakeClock pace(c.frameMs);
        screen->deltas.clear();
        Game->FixedRateLogic->Init();
        const auto frame = [&] {
            EXPECT_EQ(Game->MainLogicLoop(), 1);
            Game->ScreenDraw();
        };
        int heldMs = 0;
        for (int hold = 0; hold < HOLDS; ++hold) {
            for (int frames = within(1, 4); frames > 0; --frames)
                frame();
            const std::string script = "0 suspend\n" + std::to_string(c.returnMs) + " resume\n";
            testsupport::ScopedInputScript input(dir.Write("hold.txt", withHolds ? script : "# no hold\n"));
            EXPECT_TRUE(input.loaded) << input.error;
            frame();
            EXPECT_EQ(Game->Suspended, 0);
            heldMs += withHolds ? c.returnMs : 0;
        }
        frame(); // the last leave's ticks run
        double ticks = 0;
        for (const float delta : screen->deltas)
            ticks += delta;
        // The last frame's flip came after its ticks were measured.
        return platform::MilliSecs() - c.frameMs - heldMs - ticks * tickMs;
    };
    for (const TCase& c : cases) {
        const double lostTicks = (behind(c, true) - behind(c, false)) / tickMs / HOLDS;
        const std::string name =
            std::to_string(c.frameMs) + "ms_frames_return_after_" + std::to_string(c.returnMs);
        RecordProperty("lost_ticks_per_return_" + name, std::to_string(lostTicks));
        EXPECT_LT(std::abs(lostTicks), 1.0)
            << "frames of " << c.frameMs << " ms, the return " << c.returnMs
            << " ms after the leave: " << lostTicks << " ticks of play lost at each return";
    }
}

TEST_F(PauseTest, ASinglePieceEndingIsNotedOnlyWhileTheGameRuns) {
    Game->MusicLooped = 0;
    platform::StopChannel(Game->MusicChannel); // as if it had played to its end
    Game->Paused = 1;
    Game->Music = 1;
    Tick();
    EXPECT_EQ(Game->MusicStopped, 0);
    Game->Paused = 0;
    Tick();
    EXPECT_EQ(Game->MusicStopped, 1);
}

TEST_F(PauseTest, WithoutDimmingOnlyThePictureIsDrawn) {
    Game->Paused = 1;
    Game->DimWhenPaused = 0;
    EXPECT_EQ(OverlayDraws(), 1);
    EXPECT_EQ(recorder->calls[0].kind, platform::DrawKind::Image);
}

} // namespace pause_test_cpp
} // namespace coretest

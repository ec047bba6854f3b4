// The image fader's blocking loops on the fake clock, its background's own fade, what cuts it
// short, the cross-fade of two pictures and the screen-grab fade.
#include "effects_fixture.h"

#include "framework/cc_input.h"
#include "media/TCrossFade.h"
#include "media/TFade.h"
#include "platform/audio/audio.h"

namespace fade_test_cpp {

using mediatest::EffectsTest;

// Runs the fader's blocking loops to their end on a clock that moves 10 ms per flip, then reads
// the outcome from the recorded draws, the audio log and the clock. Init sets the length, picture
// and channel; FadeDo(0) fades in and FadeDo(1) out, giving 1 when complete and -1 when cut short,
// while WaitForTime holds the picture at full strength. A second fade needs Reset or a new Init
// first. The last tests cover the tick-driven cross-fade and the screen fade, which switches
// polled input on for itself.
class FadeTest : public EffectsTest {
protected:
    platform::ImageRef picture, backdrop;
    TFade fade;

    void SetUp() override {
        EffectsTest::SetUp();
        picture = platform::LoadImage(mediatest::WritePicture(dir, "picture.png", 100, 50), 0);
        backdrop = platform::LoadImage(mediatest::WritePicture(dir, "backdrop.png", 80, 60), 0);
        ccEnablePolledInput(); // as a splash runs it
    }

    struct Frame {
        // No real alpha is negative, so -1 marks a picture that was not drawn in that frame.
        float picture = -1, background = -1; // alphas
    };
    // One entry per frame drawn: the alphas of the background and of the picture.
    std::vector<Frame> Frames() const {
        std::vector<Frame> frames;
        for (const auto& d : ImageDraws()) {
            // A background draw opens a new entry, which counts on the background being drawn
            // before the picture.
            if (d.image == backdrop) frames.push_back(Frame{-1, d.state.alpha});
            if (d.image != picture) continue;
            // The picture joins the entry its background opened. If there is none, or the last one
            // already has a picture, it opens its own, so fades without a background are split
            // into frames too.
            if (frames.empty() || frames.back().picture >= 0) frames.push_back(Frame{});
            frames.back().picture = d.state.alpha;
        }
        return frames;
    }
};

TEST_F(FadeTest, TheBackgroundFadesInFirstAndOutLast) {
    fade.Background = backdrop;
    fade.BackgroundFadeTime = 250;
    fade.Init(1000, picture, nullptr);
    EXPECT_EQ(fade.FadeDo(0), 1);
    bool seen = false;
    for (const Frame& f : Frames()) {
        // Picks the frame at 250 ms by its alpha, 250 / 1000 = 0.25. The background's own 250 ms
        // are just over then, so it must be at 1.
        if (std::abs(f.picture - 0.25f) > 1e-4) continue;
        EXPECT_FLOAT_EQ(f.background, 1.0f);
        seen = true;
    }
    EXPECT_TRUE(seen) << "a frame at 250 ms";
    EXPECT_FLOAT_EQ(Frames().back().picture, 1.0f) << "the last frame is the first past the length";

    recorder->calls.clear();
    fade.Reset();
    platform::AdvanceClock(5); // frames at 5, 15, ... ms, so one falls on 875
    EXPECT_EQ(fade.FadeDo(1), 1);
    int checked = 0;
    for (const Frame& f : Frames()) {
        // Recovers the time from the falling alpha: 0.125 means (1 - 0.125) x 1000 = 875 ms.
        float elapsed = (1 - f.picture) * 1000;
        if (elapsed <= 750) {
            EXPECT_FLOAT_EQ(f.background, 1.0f) << elapsed;
        }
        // The background leaves during the last 250 ms, from 750 to 1000, so at 875 it is halfway,
        // at 0.5.
        if (std::abs(elapsed - 875) < 0.1f) {
            EXPECT_NEAR(f.background, 0.5f, 1e-4);
            ++checked;
        }
    }
    // Without this count the check at 875 ms could be passed over unnoticed if no frame fell on
    // that time.
    EXPECT_EQ(checked, 1);
    EXPECT_FLOAT_EQ(Frames().back().picture, 0.0f);
    EXPECT_FLOAT_EQ(Frames().back().background, 0.0f);
}

TEST_F(FadeTest, ABackgroundWithoutAFadeTimeIsFullyThereThroughout) {
    fade.Background = backdrop;
    fade.BackgroundFadeTime = 0;
    fade.BackgroundXSpeed = 100; // pixels per second
    fade.Init(200, picture, nullptr);
    fade.FadeDo(0);
    fade.Reset();
    fade.FadeDo(1);
    auto frames = Frames();
    // A fade of 200 ms at 10 ms a frame draws about 21 frames, so the two together give more than
    // 40.
    ASSERT_GT(frames.size(), 40u);
    for (const Frame& f : frames)
        EXPECT_FLOAT_EQ(f.background, 1.0f);
    // Two fades of about 210 ms make 0.42 s, and at 100 pixels per second that is 42 pixels.
    EXPECT_NEAR(fade.BackgroundX, 100 * 0.42f, 0.5f) << "drifted for the time of both fades";
}

TEST_F(FadeTest, AKeyEndsFadeDoOnTheNextFrameInSolidWhite) {
    fade.Init(1000, picture, nullptr);
    int start = platform::MilliSecs();
    Script({{300, "key_down 65"}});
    EXPECT_EQ(fade.FadeDo(0), -1);
    // The key is released at 300 ms, and the loop may take one more frame of 10 ms to end.
    EXPECT_LE(platform::MilliSecs() - start, 310);
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
    int r, g, b;
    platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(FadeTest, AKeyEndsTheHoldLeavingTheDrawingStateAsItWas) {
    fade.Init(1000, picture, nullptr);
    // A mouse press cuts the hold short just as a key does.
    Script({{300, "mouse_down 2"}});
    EXPECT_EQ(fade.WaitForTime(1000), -1);
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_ALPHA) << "no solid mode restored";
    EXPECT_FLOAT_EQ(fade.Ratio, 1.0f);
}

TEST_F(FadeTest, TheHoldRunsItsTimeAtFullStrength) {
    fade.Init(1000, picture, nullptr);
    int start = platform::MilliSecs();
    // The hold gives 0 when its time runs out, unlike FadeDo, which gives 1 on completion.
    EXPECT_EQ(fade.WaitForTime(500), 0);
    EXPECT_GE(platform::MilliSecs() - start, 500);
    for (const Frame& f : Frames())
        EXPECT_FLOAT_EQ(f.picture, 1.0f);
}

TEST_F(FadeTest, ASecondFadeDoWithoutResetEndsAtOnce) {
    fade.Init(100, picture, nullptr);
    fade.FadeDo(0);
    recorder->calls.clear();
    // The first fade's time has already run out, so this one counts as complete without drawing a
    // frame.
    EXPECT_EQ(fade.FadeDo(1), 1);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(FadeTest, AFadeOfNoLengthDrawsOneFinishedFrame) {
    for (int out : {0, 1}) {
        recorder->calls.clear();
        fade.Init(0, picture, nullptr);
        EXPECT_EQ(fade.FadeDo(out), 1);
        ASSERT_FALSE(Frames().empty());
        // Even with no length the end state must appear: full strength after a fade in, nothing
        // after a fade out.
        EXPECT_FLOAT_EQ(Frames().back().picture, out ? 0.0f : 1.0f);
    }
}

TEST_F(FadeTest, TheChannelFollowsThePictureAtTheSoundVolume) {
    Game->SoundVolume = 50;
    platform::ChannelRef channel = platform::AllocChannel();
    fade.Init(200, picture, channel);
    fade.FadeDo(0);
    std::vector<float> volumes;
    for (const auto& e : audio->Events())
        if (e.channel == channel->Id() && e.what == "volume") volumes.push_back(e.value);
    auto frames = Frames();
    // One volume is set for each frame drawn, which lets the loop below pair them by index.
    ASSERT_EQ(volumes.size(), frames.size());
    // At a setting of 50 the volume is half the alpha: a picture at 0.5 gives 0.25.
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_NEAR(volumes[i], frames[i].picture * 0.5f, 1e-5);
}

TEST_F(FadeTest, AQuitRequestEndsBothLoopsAndStaysQueued) {
    platform::PostEvent({platform::EVENT_WINDOW_CLOSE, 0, 0, 0});
    fade.Init(1000, picture, nullptr);
    EXPECT_EQ(fade.FadeDo(0), -1);
    // The first loop must leave the request in the queue, or this one would run its full second
    // and give 0.
    EXPECT_EQ(fade.WaitForTime(1000), -1);
    EXPECT_TRUE(platform::QuitRequested());
}

TEST_F(FadeTest, FocusAndThePointerLeavingDoNotEndAFade) {
    fade.Init(200, picture, nullptr);
    Script({{50, "suspend"}, {60, "resume"}});
    platform::PostEvent({platform::EVENT_MOUSE_LEAVE, 0, 0, 0});
    EXPECT_EQ(fade.FadeDo(0), 1);
}

// Out of play (minimised, switched away, locked) a splash stands still with its sound held, and
// takes up where it was once the player is back: no step of the fade is skipped.
TEST_F(FadeTest, OutOfPlayBothLoopsStandStillWithTheirSoundHeld) {
    const platform::SoundRef sound = platform::LoadSound(mediatest::WriteSound(dir, "tone.wav"), 0);
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "the wait at full" : "the fade");
        recorder->calls.clear();
        platform::ChannelRef channel = platform::PlaySound(sound);
        // Cleared after the sound is started, so that the log holds only what the loops do to the
        // channel.
        audio->Clear();
        const int start = platform::MilliSecs();
        fade.Init(200, picture, channel);
        Script({{50, "suspend"}, {5050, "resume"}});
        EXPECT_EQ(waiting ? fade.WaitForTime(200) : fade.FadeDo(0), waiting ? 0 : 1);
        // The 200 ms of the fade plus the 5000 ms between suspend and resume make 5200.
        EXPECT_GE(platform::MilliSecs() - start, 5200) << "the time away counted as the fade's";
        const std::vector<Frame> frames = Frames();
        // 200 ms at 10 ms a frame is about 20 frames, and the limit allows a few more at the ends
        // and around the pause.
        EXPECT_LE(frames.size(), 23u) << "frames drawn while away";
        // One frame of 10 ms moves a 200 ms fade by 10 / 200 = 0.05 at most. The hold keeps a
        // steady alpha, so it is left out.
        for (size_t i = 1; i < frames.size() && !waiting; ++i)
            EXPECT_LE(frames[i].picture - frames[i - 1].picture, 0.05f + 1e-4f) << "a step skipped at " << i;
        std::vector<std::string> pauses;
        for (const std::string& line : audio->Log(channel->Id()))
            if (line == "pause" || line == "resume") pauses.push_back(line);
        EXPECT_EQ(pauses, (std::vector<std::string>{"pause", "resume"})) << "the sound was not held";
        EXPECT_FALSE(platform::OutOfPlay());
        // Each round loads its own script, whose times count from that loading.
        platform::UnloadInputScript();
    }
}

TEST_F(FadeTest, CrossFadeRaisesTheSecondPictureOverTheFirst) {
    for (int ms : {1000, 0}) {
        auto cross = TCrossFade::Create(picture, backdrop, ms);
        cross->SetImage2Coords(5, 6);
        struct Step {
            int ticks; // Manage calls so far
            // At 5 ms a tick, 1000 ms take 200 ticks: 100 give 0.5, and 260 show that the alpha
            // stays at 1 past the end. With no length it is 1 from the start.
            float alpha;
        } steps[] = {{0, ms ? 0.0f : 1.0f}, {100, ms ? 0.5f : 1.0f}, {200, 1.0f}, {260, 1.0f}};
        // Carries over from step to step, so the steps add 0, 100, 100 and 60 Manage calls.
        int done = 0;
        for (const Step& s : steps) {
            for (; done < s.ticks; ++done)
                cross->Manage();
            recorder->calls.clear();
            cross->Draw();
            auto draws = ImageDraws();
            ASSERT_EQ(draws.size(), 2u);
            EXPECT_EQ(draws[0].image, picture);
            EXPECT_EQ(draws[0].state.blend, platform::BLEND_SOLID);
            EXPECT_EQ(draws[1].image, backdrop);
            EXPECT_EQ(draws[1].x, 5);
            EXPECT_FLOAT_EQ(draws[1].state.alpha, s.alpha) << ms << " ms after " << s.ticks << " ticks";
        }
        EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
    }
}

TEST_F(FadeTest, ScreenFadeRunsWithPolledInputAndPutsTheModeBack) {
    // SetUp switched polled input on; it is off here so that the fade has to enable it for itself
    // and then restore the off state.
    ccDisablePolledInput();
    Script({{100, "key_down 65"}});
    int start = platform::MilliSecs();
    // The result is 0 although the key cuts the fade short, so the clock check below shows the
    // early end.
    EXPECT_EQ(ccFadeScreen(500, 1, nullptr), 0);
    EXPECT_LT(platform::MilliSecs() - start, 200) << "cut short by the key";
    EXPECT_EQ(ccPolledInputState, 0);
    auto draws = ImageDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_FLOAT_EQ(draws.back().state.alpha, 0.0f) << "the end state is drawn";
    EXPECT_EQ(draws.back().w, 800);
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID);
    // The key that ended the fade must not stay behind as a pending hit for whatever reads the
    // keys next.
    EXPECT_EQ(platform::KeyHit(platform::vk::A), 0);
}

} // namespace fade_test_cpp

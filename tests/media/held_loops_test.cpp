// Every loop that runs outside the main loop, a row each: out of play it holds with its clock and
// sound standing still and takes up where it was; a quit while held ends the game at once (the
// hold throws to the program); a quit in play ends the loop, or, for the loading, waits queued for
// the main loop. Driven by the input seam's suspend, resume and terminate on the fake clock.
#include "effects_fixture.h"

#include "framework/cc_errors.h"
#include "framework/cc_out_of_play.h"
#include "media/TFade.h"
#include "media/TLoadingScreen.h"

#include <functional>

namespace held_loops_test_cpp {

using mediatest::EffectsTest;

class HeldLoopsTest : public EffectsTest {
public:
    platform::ImageRef picture;
    platform::SoundRef tone;

    void SetUp() override {
        EffectsTest::SetUp();
        picture = platform::LoadImage(mediatest::WritePicture(dir, "picture.png", 100, 50), 0);
        tone = platform::LoadSound(mediatest::WriteSound(dir, "tone.wav"), 0);
        Game->ImagePath = dir.Path();
        mediatest::WritePicture(dir, "loadingscreen.png", 800, 600);
        mediatest::WritePicture(dir, "LoadingBar.png", 300, 16, 0xFF00FF00u);
        mediatest::WritePicture(dir, "loading.png", 120, 20);
        Game->LoadingScreen->SpecialLoad("loadingscreen.png", "LoadingBar.png", "loading.png");
        Game->LoadingScreen->SetSteps(92);
        ccEnablePolledInput(); // as the splashes, the waits and the box run
    }
};

// A loop as its screen runs it.
struct TLoop {
    const char* name;
    std::function<void(HeldLoopsTest&)> run;
    int length;        // ms of its own clock when nothing cuts it short; 0: it waits for the player
    bool quitEndsIt;   // in play, a quit ends it; else the quit waits for the main loop
    bool flips = true; // it draws; the waits draw nothing
};

// A splash's picture for 200 ms: faded in (0) or out (1), or held at full (-1).
void Splash(HeldLoopsTest& t, int out) {
    TFade fade;
    fade.Init(200, t.picture, nullptr);
    if (out < 0)
        fade.WaitForTime(200);
    else
        fade.FadeDo(out);
}

const TLoop LOOPS[] = {
    {"a fade in", [](HeldLoopsTest& t) { Splash(t, 0); }, 200, true},
    {"a fade out", [](HeldLoopsTest& t) { Splash(t, 1); }, 200, true},
    {"a splash held at full", [](HeldLoopsTest& t) { Splash(t, -1); }, 200, true},
    {"the screen's fade", [](HeldLoopsTest&) { ccFadeScreen(200, 1, nullptr); }, 200, true},
    {"the loading's steps",
     [](HeldLoopsTest&) {
         for (int step = 0; step < 20; ++step)
             Game->MoveBar();
     },
     200, false},
    {"a timed wait", [](HeldLoopsTest&) { ccWaitForTime(200); }, 200, true, false},
    {"a wait for a key", [](HeldLoopsTest&) { ccWaitForKeyOrMouse(); }, 0, true, false},
    {"the framework's box", [](HeldLoopsTest&) { ccDialogOK("A box", 400, 100); }, 0, true},
};

// A key a while after the times given, for the loops that wait for one.
std::vector<std::pair<int, std::string>> With(std::vector<std::pair<int, std::string>> events, int keyAt) {
    events.push_back({keyAt, "key_down 65"});
    events.push_back({keyAt + 10, "key_up 65"});
    return events;
}

TEST_F(HeldLoopsTest, OutOfPlayEachLoopStandsStillWithItsSoundHeldAndGoesOnOnceBack) {
    for (const TLoop& loop : LOOPS) {
        SCOPED_TRACE(loop.name);
        const platform::ChannelRef channel = platform::PlaySound(tone);
        audio->Clear();
        const int start = platform::MilliSecs();
        const long flips = Flips();
        Script(With({{50, "suspend"}, {5050, "resume"}}, 5300));
        loop.run(*this);
        const int took = platform::MilliSecs() - start;
        if (loop.length > 0) {
            EXPECT_GE(took, 5000 + loop.length) << "the time away counted as the loop's";
            EXPECT_LT(took, 5000 + loop.length + 100);
        } else {
            EXPECT_GE(took, 5300) << "the loop ended while held";
        }
        if (loop.flips) {
            EXPECT_LE(Flips() - flips, (loop.length > 0 ? loop.length : 300) / 10 + 5)
                << "frames drawn while away";
        }
        std::vector<std::string> pauses;
        for (const std::string& line : audio->Log(channel->Id()))
            if (line == "pause" || line == "resume") pauses.push_back(line);
        EXPECT_EQ(pauses, (std::vector<std::string>{"pause", "resume"})) << "the sound was not held";
        platform::StopChannel(channel);
        platform::UnloadInputScript();
        DropAllEvents();
    }
}

TEST_F(HeldLoopsTest, AQuitWhileHeldEndsTheGameAtOnce) {
    for (const char* quit : {"terminate", "close"}) {
        for (const TLoop& loop : LOOPS) {
            SCOPED_TRACE(std::string(loop.name) + ", " + quit);
            const int start = platform::MilliSecs();
            // A return and a key long after: a loop that missed the quit still ends.
            Script(With({{50, "suspend"}, {1000, quit}, {8000, "resume"}}, 8500));
            bool ended = false;
            try {
                loop.run(*this);
            } catch (const TQuitWhileHeld&) {
                ended = true;
            }
            EXPECT_TRUE(ended) << "the loop went on after the quit";
            EXPECT_LT(platform::MilliSecs() - start, 1100) << "the quit was not heard at once";
            EXPECT_TRUE(platform::QuitRequested()) << "the quit is the program's to carry out";
            platform::UnloadInputScript();
            DropAllEvents();
            // The game ends with its sound held; the next row, and the next test, start in play.
            platform::HoldSound(false);
        }
    }
}

// The game's veto of a quit (its TerminatedUserFunction), which the main loop asks first, is asked
// while held too: the quit vetoed is forgotten, and the loop holds on until the player is back.
TEST_F(HeldLoopsTest, AQuitTheGameVetoesWhileHeldIsForgottenAndTheLoopGoesOn) {
    int asked = 0;
    Game->TerminatedUserFunction = [&asked] { return ++asked, 1; };
    for (const TLoop& loop : LOOPS) {
        SCOPED_TRACE(loop.name);
        asked = 0;
        const int start = platform::MilliSecs();
        Script(With({{50, "suspend"}, {1000, "close"}, {5050, "resume"}}, 5300));
        EXPECT_NO_THROW(loop.run(*this)) << "the vetoed quit ended the game";
        EXPECT_GE(platform::MilliSecs() - start, 5000) << "the loop ended while held";
        EXPECT_EQ(asked, 1) << "the veto was not asked once";
        EXPECT_FALSE(platform::QuitRequested()) << "the vetoed quit waits for the main loop";
        platform::UnloadInputScript();
        DropAllEvents();
        platform::HoldSound(false); // a loop that threw leaves the sound held
    }
    Game->TerminatedUserFunction = nullptr;
}

TEST_F(HeldLoopsTest, AQuitInPlayEndsTheLoopOrWaitsQueuedForTheMainLoop) {
    for (const TLoop& loop : LOOPS) {
        SCOPED_TRACE(loop.name);
        const int start = platform::MilliSecs();
        Script(With({{50, "terminate"}}, 3000));
        EXPECT_NO_THROW(loop.run(*this));
        const int took = platform::MilliSecs() - start;
        if (loop.quitEndsIt) {
            EXPECT_LT(took, 150) << "the quit did not end the loop";
        } else {
            EXPECT_GE(took, loop.length) << "the loading stopped half done";
            EXPECT_LT(took, loop.length + 100);
        }
        EXPECT_TRUE(platform::QuitRequested()) << "the main loop's quit was lost";
        platform::UnloadInputScript();
        DropAllEvents();
    }
}

} // namespace held_loops_test_cpp

// The main loop's flip outside the main loop: a screen that loops on its loading picture flips with
// the main loop's flip, which holds nothing, and the main loop's check of the desktop comes only
// after the loop. Out of play such a loop holds at its flip all the same, and the error log names
// the place; the game's own changes of screen, which show the picture once inside a pass of the
// main loop, go on as before, however the desktop takes the game away during them. Driven by the
// input seam's suspend and resume on a fake clock of 10 ms a flip.
#include "screens_fixture.h"

#include "framework/cc_errors.h"

#include <fstream>
#include <sstream>

namespace screentest {
namespace loop_flips_test_cpp {

// A screen that shows the loading picture in a loop of its own, at its first tick once armed.
class TLoopingScreen : public TScreen {
public:
    bool armed = false;
    int loops = 0;
    TLoopingScreen() { name = "looping"; }
    int Logic() override {
        if (armed && loops++ == 0)
            for (int frame = 0; frame < 30; ++frame)
                Game->LoadingScreen->DrawLoading(1);
        return 0;
    }
};

class LoopFlipsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        platform::UseFakeClock(10);
    }
    void TearDown() override {
        platform::UnloadInputScript();
        ScreensTest::TearDown();
    }

    // Events at the times given, counted from the clock's time now.
    void Script(const std::vector<std::pair<int, std::string>>& events) {
        std::string text;
        for (const auto& [ms, event] : events)
            text += std::to_string(ms) + " " + event + "\n";
        const std::string path = Game->SubPath + "script.txt";
        std::ofstream(path) << text;
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(path, &error)) << error;
    }

    static std::string ErrorLog() {
        std::ifstream in(ccErrorPath + "ErrorLog.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LoopFlipsTest, ALoopOnTheLoadingPictureHoldsOutOfPlayAndTheLogNamesIt) {
    auto looping = std::make_shared<TLoopingScreen>();
    SwitchTo(looping);
    Frames(60); // its fade in
    ASSERT_EQ(Game->CurrentTScreen, looping);
    looping->armed = true;
    const int start = platform::MilliSecs();
    Script({{50, "suspend"}, {5050, "resume"}});
    Frame();
    ASSERT_GE(looping->loops, 1);
    EXPECT_GE(platform::MilliSecs() - start, 5000) << "the loop played on while away";
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("media/TLoadingScreen.cpp"), std::string::npos) << log;
    EXPECT_NE(log.find("DrawLoading"), std::string::npos) << log;
    EXPECT_FALSE(platform::SoundHeld()) << "the sound stayed held after the return";
}

// The title and the map show the loading picture inside the pass that changes to them, after the
// fade's last frame: the game leaving at any moment of it, before the main loop's check or after,
// is heard by the main loop's next check, and the change is made once the player is back.
TEST_F(LoopFlipsTest, TheGamesOwnChangesOfScreenGoOnWhenTheGameLeavesDuringThem) {
    const TScreenRef screens[] = {TitleScreen, LevelSelectScreen};
    for (const TScreenRef& screen : screens) {
        for (int leave = 0; leave <= 40; leave += 5) {
            SCOPED_TRACE(screen->name + ", away at " + std::to_string(leave) + " ms");
            SwitchTo(IntroScreen);
            Frames(3);
            const int start = platform::MilliSecs();
            Script({{leave, "suspend"}, {60000, "resume"}});
            SwitchTo(screen);
            Frame();
            EXPECT_LT(platform::MilliSecs() - start, 1000) << "the change held";
            EXPECT_EQ(Game->Suspended, 1) << "the main loop did not hear the leave";
            platform::UnloadInputScript(); // back in play
            Frames(2);
            ASSERT_EQ(Game->Suspended, 0);
            EXPECT_EQ(Game->CurrentTScreen, screen);
        }
    }
    EXPECT_EQ(ErrorLog().find("A loop"), std::string::npos) << ErrorLog();
}

} // namespace loop_flips_test_cpp
} // namespace screentest

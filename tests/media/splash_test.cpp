// The splash screens on the fake clock: the maker's splash with its sound, what cuts a splash
// short and what is left of the input afterwards, the folder of numbered pictures, the
// distributor's logo, and the end of the program when the splash folder is missing.
#include "effects_fixture.h"

#include "framework/cc_errors.h"
#include "framework/cc_input.h"
#include "media/TSplashScreen.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace splash_test_cpp {

using mediatest::EffectsTest;
using mediatest::WritePicture;
using mediatest::WriteSound;

// The tests work on a temporary data folder holding the maker's picture and sound plus an empty
// branding folder. Time comes from platform::MilliSecs, so durations are differences between two
// readings of that clock.
class SplashTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The splash functions look for data/ under this prefix; without it they would not find
        // the files written below.
        Game->DataPrefix = dir.Path();
        platform::AutoMidHandle(false); // as the intro runs the splashes
        std::filesystem::create_directories(dir / "data/branding");
        WritePicture(dir, "data/Brindlecove.png", 400, 300);
        WriteSound(dir, "data/SplashSound.wav");
    }

    // The channel on which a sound was cued; -1 when none was.
    int ChannelOf(const std::string& sound) const {
        // The first matching cue wins, so a test that plays the same sound repeatedly must clear
        // the audio events in between.
        for (const auto& e : audio->Events())
            if (e.what == "cue" && e.sound == sound) return e.channel;
        return -1;
    }

    // The pictures shown, told apart by their sizes, in order of first appearance.
    std::vector<std::pair<int, int>> Shown() const {
        std::vector<std::pair<int, int>> sizes;
        std::set<platform::TImage*> seen;
        // A splash draws its picture again on each frame. The insertion succeeds just for an image
        // object not met before, so one picture gives one entry however many frames it lasted, and
        // two pictures of equal size still give two.
        for (const auto& d : ImageDraws())
            if (seen.insert(d.image.get()).second) sizes.emplace_back(d.image->width, d.image->height);
        return sizes;
    }

    std::vector<int> DrainEventIds() {
        std::vector<int> ids;
        // Polling takes events off the queue, and an id of 0 means it is empty. The call therefore
        // also leaves a clean queue for whatever follows.
        while (int id = platform::PollEvent())
            ids.push_back(id);
        return ids;
    }
};

TEST_F(SplashTest, MakersSplashRunsItsTimesWithASoundThatSwellsAndDies) {
    // The setting is a percentage, so the peak volume expected below is 0.8.
    Game->SoundVolume = 80;
    int start = platform::MilliSecs();
    EXPECT_EQ(BrindlecoveSplash(1, 0), 0);
    int took = platform::MilliSecs() - start;
    EXPECT_GE(took, 1750 + 750 + 1500);
    // The three phases add up to 4000 ms. The extra 100 allows for the frames at their edges.
    EXPECT_LT(took, 1750 + 750 + 1500 + 100);
    int channel = ChannelOf("SplashSound.wav");
    ASSERT_GE(channel, 0);
    auto log = audio->Log(channel);
    // This guards the slice of four entries below. Those four show that the volume is set to 0
    // before the sound is resumed, so it starts silent.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"cue SplashSound.wav", "rate 0.9", "volume 0", "resume"}));
    EXPECT_EQ(log.back(), "stop");
    std::vector<float> volumes;
    for (const auto& e : audio->Events())
        if (e.channel == channel && e.what == "volume") volumes.push_back(e.value);
    // The peak belongs to both checked ranges, and equal neighbours are allowed in each. Volumes
    // such as 0, 0.4, 0.8, 0.8, 0.3, 0 would pass, while a dip on the way up would not.
    auto loudest = std::max_element(volumes.begin(), volumes.end());
    EXPECT_FLOAT_EQ(*loudest, 0.8f);
    EXPECT_TRUE(std::is_sorted(volumes.begin(), loudest + 1)) << "rising";
    EXPECT_TRUE(std::is_sorted(loudest, volumes.end(), std::greater<float>())) << "falling";
    EXPECT_FLOAT_EQ(volumes.back(), 0.0f);
    EXPECT_EQ(ccPolledInputState, 0) << "the input mode is put back";
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID);
}

TEST_F(SplashTest, MakersSplashWithoutSoundPlaysNothing) {
    EXPECT_EQ(BrindlecoveSplash(0, 0), 0);
    EXPECT_TRUE(audio->Events().empty());
    ASSERT_EQ(Shown().size(), 1u);
    auto draws = ImageDraws();
    // The picture is 400 by 300 on a screen of 800 by 600, and images are placed by their top left
    // corner here, so centring leaves 200 at the side and 150 above.
    EXPECT_EQ(std::make_tuple(draws[0].x, draws[0].y), std::make_tuple(200.0f, 150.0f)) << "centred";
}

// With times of 1750, 750 and 1500 the hold runs from 1750 to 2500 ms, which puts the events at
// 500, 2000 and 3000 in the fade-in, the hold and the fade-out. The mouse and quit cases all fall
// in the fade-in.
TEST_F(SplashTest, AKeyAClickOrAQuitCutsTheSplashShortAndLeavesNoInputBehind) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> script;
        int at; // ms
        bool quit;
    } cases[] = {
        {"key in the fade-in", {{500, "key_down 65"}, {500, "char 97"}}, 500, false},
        {"key in the hold", {{2000, "key_down 32"}}, 2000, false},
        {"key in the fade-out", {{3000, "key_down 13"}}, 3000, false},
        {"right click", {{800, "mouse_down 2"}, {800, "mouse_up 2"}, {800, "wheel 1"}}, 800, false},
        {"quit request", {{900, "terminate"}}, 900, true},
        {"window closed", {{900, "close"}}, 900, true},
    };
    for (const Case& c : cases) {
        // Without this the audio events of earlier cases would still be there when the log of this
        // splash is read.
        audio->Clear();
        TSplashScreen splash;
        splash.Init(dir / "data/Brindlecove.png", dir / "data/SplashSound.wav", 1, 1, 0, 0, 0);
        // Init got zeros for the times, which keep its defaults, so the times the cases rely on
        // are set here.
        splash.InitTimes(1750, 750, 1500);
        int start = platform::MilliSecs();
        Script(c.script);
        // DoSplash itself reports a cut with -1; ShowSplash and BrindlecoveSplash return 0 in the
        // tests that interrupt or prevent them.
        EXPECT_EQ(splash.DoSplash(), -1) << c.what;
        EXPECT_LE(platform::MilliSecs() - start, c.at + 30) << c.what << ": at once";
        ASSERT_NE(splash.Channel, nullptr);
        EXPECT_EQ(audio->Log(splash.Channel->Id()).back(), "stop") << c.what;
        EXPECT_EQ(ccPolledInputState, 0) << c.what;
        EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID) << c.what;
        // What is left must be read before the next case. Keys, characters, clicks and the wheel
        // have to be gone, including those that arrived together with the event that cut the
        // splash.
        std::vector<int> left = DrainEventIds();
        std::vector<int> quits;
        for (int id : left) {
            EXPECT_TRUE(id == platform::EVENT_APP_TERMINATE || id == platform::EVENT_WINDOW_CLOSE)
                << c.what << ": event " << id << " left";
            quits.push_back(id);
        }
        EXPECT_EQ(quits.size(), c.quit ? 1u : 0u) << c.what << ": a quit stays queued for the core";
        // The script is removed so that the next case starts with its own events alone.
        platform::UnloadInputScript();
    }
}

TEST_F(SplashTest, AWaitingQuitStartsNoSplashAtAll) {
    // The quit is queued before the splash begins, so the splash has to look for it before it
    // clears a frame, cues its sound or changes the input mode.
    platform::PostEvent({platform::EVENT_APP_TERMINATE, 0, 0, 0});
    long flips = Flips();
    EXPECT_EQ(BrindlecoveSplash(1, 0), 0);
    EXPECT_EQ(Flips(), flips) << "not even the first cleared frame";
    EXPECT_EQ(ChannelOf("SplashSound.wav"), -1);
    EXPECT_EQ(ccPolledInputState, 0);
    // The splash notices the quit without consuming it, so the caller can still act on it.
    EXPECT_TRUE(platform::QuitRequested());
}

TEST_F(SplashTest, TheFolderShowsItsNumberedPicturesByTheirExactNames) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> files; // name, width
        // Each picture has its own width, which serves to tell from the recorded draws which file
        // was shown.
        std::vector<int> shown;                         // widths in order
    } cases[] = {
        {"a gap ends the sequence",
         {{"splash1.png", 11}, {"splash2.jpg", 12}, {"splash4.png", 14}},
         {11, 12}},
        {"empty folder", {}, {}},
        {"both spellings: the first listed", {{"splash1.png", 21}, {"splash1.jpg", 22}}, {22}},
        {"the case must match", {{"Splash1.png", 31}}, {}},
        {"no first picture", {{"splash2.png", 41}}, {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "data/branding");
        std::filesystem::create_directories(dir / "data/branding");
        // In the first case splash3 is missing, so splash4 must not appear. With both spellings
        // present the .jpg comes first in the listing, although the .png was written first, and
        // only that one is shown.
        for (const auto& [name, width] : c.files)
            WritePicture(dir, "data/branding/" + name, width, 8);
        // Shown reads all recorded draws, so those of the previous case must go first.
        recorder->calls.clear();
        EXPECT_EQ(ShowSplashSequence("branding", 30, 30, 30), 0) << c.what;
        std::vector<int> widths;
        for (const auto& [w, h] : Shown())
            widths.push_back(w);
        EXPECT_EQ(widths, c.shown) << c.what;
    }
}

TEST_F(SplashTest, AQuitDuringTheSequenceStopsItsWalk) {
    WritePicture(dir, "data/branding/splash1.png", 11, 8);
    WritePicture(dir, "data/branding/splash2.png", 12, 8);
    // 100 ms lies within the 750 ms fade-in of the first picture. The second must then not be
    // shown, and the quit must still be waiting when the walk returns.
    Script({{100, "terminate"}});
    ShowSplashSequence("branding", 750, 750, 750);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(platform::QuitRequested());
}

TEST_F(SplashTest, AMissingSplashFolderIsReported) {
    std::filesystem::remove_all(dir / "data/branding");
    // In this fixture a reported error arrives as an exception with its text and end flag
    // recorded. SplashDeathTest takes the handler away to see the real ending.
    EXPECT_THROW(ShowSplashSequence("branding", 750, 750, 750), mediatest::TReportedError);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Failed to read splash folder '" + dir.Path() + "data/branding/'"}));
    EXPECT_EQ(endFlags, (std::vector<int>{1}));
}

TEST_F(SplashTest, PortalSplashShowsALogoOnlyWhenThereIsOne) {
    long flips = Flips();
    // No logo file exists yet, so both calls must return 0 without drawing, flipping or leaving
    // the input mode changed.
    EXPECT_EQ(PortalSplash(750, 750, 750, 2, 1), 0);
    EXPECT_EQ(PortalSplash(750, 750, 750, 2, 0), 0) << "without a logo there is nothing to show";
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(Flips(), flips);
    EXPECT_EQ(ccPolledInputState, 0);

    WritePicture(dir, "data/portallogo2.jpg", 52, 8);
    WritePicture(dir, "data/portallogo.png", 50, 8);
    // The number is part of the file name: 2 selects portallogo2 and 0 plain portallogo. One file
    // is a .jpg and the other a .png, so both endings are accepted, and the widths 52 and 50 prove
    // which was shown.
    EXPECT_EQ(PortalSplash(750, 750, 750, 2, 1), 1);
    EXPECT_EQ(PortalSplash(30, 30, 30, 0, 1), 1) << "number 0: no number in the name";
    std::vector<int> widths;
    for (const auto& [w, h] : Shown())
        widths.push_back(w);
    EXPECT_EQ(widths, (std::vector<int>{52, 50}));
}

TEST_F(SplashTest, TimesOfZeroKeepTheDefaultsButInitTimesStoresThem) {
    std::string picture = dir / "data/Brindlecove.png";
    TSplashScreen splash;
    splash.Init(picture, "", 1, 0, 0, 0, 0);
    EXPECT_EQ(std::make_tuple(splash.TimeIn, splash.TimeFull, splash.TimeOut),
              std::make_tuple(2000.0f, 1000.0f, 2000.0f));
    // Each time is judged by itself: 750 and 300 are taken over while the 0 in the middle leaves
    // 1000.
    splash.Init(picture, "", 1, 0, 750, 0, 300);
    EXPECT_EQ(std::make_tuple(splash.TimeIn, splash.TimeFull, splash.TimeOut),
              std::make_tuple(750.0f, 1000.0f, 300.0f));
    splash.InitTimes(0, 0, 0);
    EXPECT_EQ(std::make_tuple(splash.TimeIn, splash.TimeFull, splash.TimeOut),
              std::make_tuple(0.0f, 0.0f, 0.0f));
    splash.CleanUp();

    WritePicture(dir, "data/branding/splash1.png", 11, 8);
    int start = platform::MilliSecs();
    // Zeros passed to the sequence behave as they do in Init, so the picture runs for the default
    // 5000 ms instead of vanishing at once.
    ShowSplashSequence("branding", 0, 0, 0);
    EXPECT_GE(platform::MilliSecs() - start, 2000 + 1000 + 2000);
}

TEST_F(SplashTest, ASoundThatDoesNotFadeIsStoppedByASkipToo) {
    std::string sound = WriteSound(dir, "data/chime.wav");
    Script({{300, "key_down 65"}});
    // The 0 after the 1 turns the sound's fade off. The log then has no rate or volume entries,
    // yet the skip at 300 ms must still stop the channel.
    EXPECT_EQ(ShowSplash(dir / "data/Brindlecove.png", sound, 1, 0, 500, 500, 500), 0);
    int channel = ChannelOf("chime.wav");
    ASSERT_GE(channel, 0);
    EXPECT_EQ(audio->Log(channel), (std::vector<std::string>{"cue chime.wav", "resume", "stop"}))
        << "full volume and rate, stopped by the skip";
}

// Out of play before its first frame, a splash holds at that frame: its sound starts only once the
// player is back, never to be held at the next frame.
TEST_F(SplashTest, ASplashBegunOutOfPlayStartsItsSoundOnlyOnceBack) {
    std::string sound = WriteSound(dir, "data/chime.wav");
    // The suspension is due at once and lasts 3000 ms. None of that may count towards the splash,
    // so the whole takes at least 3000 plus the three phases of 500.
    Script({{0, "suspend"}, {3000, "resume"}});
    const int start = platform::MilliSecs();
    EXPECT_EQ(ShowSplash(dir / "data/Brindlecove.png", sound, 1, 0, 500, 500, 500), 0);
    EXPECT_GE(platform::MilliSecs() - start, 3000 + 1500) << "the splash ran while held";
    int channel = ChannelOf("chime.wav");
    ASSERT_GE(channel, 0);
    for (const auto& e : audio->Events()) {
        if (e.channel == channel && e.what == "cue") {
            EXPECT_GE(e.time - start, 3000) << "cued while away";
        }
    }
    EXPECT_EQ(audio->Log(channel), (std::vector<std::string>{"cue chime.wav", "resume", "stop"}))
        << "its sound held at the splash's second frame";
}

using SplashDeathTest = SplashTest;

TEST_F(SplashDeathTest, AMissingSplashFolderEndsTheGameAndIsLogged) {
    std::filesystem::remove_all(dir / "data/branding");
    // The log folder is created here, in the parent process, so that it outlives the child and can
    // be read after the exit.
    testsupport::TempDir logs;
    // The block runs in a child process, so removing the handler and changing ccErrorPath do not
    // affect this one. Only the exit status and the log file come back. The child must exit by
    // itself with a status other than 0, and the empty pattern accepts whatever it prints.
    EXPECT_EXIT(
        {
            SetRunTimeErrorHandler(nullptr);
            ccErrorPath = logs.Path();
            ShowSplashSequence("branding", 750, 750, 750);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
    EXPECT_NE(
        logs.Read("ErrorLog.txt").find("Failed to read splash folder '" + dir.Path() + "data/branding/'"),
        std::string::npos);
}

} // namespace splash_test_cpp

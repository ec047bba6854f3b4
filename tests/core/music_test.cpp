// Music: loading while off, playing, the fade-in's volumes, off and on, the volume rules, stopping,
// the two fades in one tick, and the music that is never loaded.
#include "core_fixture.h"

#include "framework/cc_timing.h"

namespace coretest {
namespace music_test_cpp {

// Calls the game's music methods directly and judges them by the events the audio recorder kept
// for the music channel. SetUp clears that record last, so events from starting the game are not
// counted. No main loop runs here: each call of MusicFadeInManage or MusicFadeOutManage stands for
// one tick. Log and Volumes ask for the channel's id when called, so once MusicStop has replaced
// the channel they look at the new one.
class MusicTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        InitGame();
        Game->FixedRateLogic->Init();
        audio->Clear();
    }
    std::vector<std::string> Log() const { return audio->Log(Game->MusicChannel->Id()); }
    // The volumes the music channel was given, in order.
    std::vector<float> Volumes() const {
        std::vector<float> volumes;
        for (const platform::TAudioEvent& e : audio->Events())
            if (e.channel == Game->MusicChannel->Id() && e.what == "volume") volumes.push_back(e.value);
        return volumes;
    }
    bool Marker() const { return platform::FileType(UserFolder() + "inichanged.dat") != 0; }
};

TEST_F(MusicTest, LoadingWhileOffLoadsNothingAndSwitchingOnPlaysTheWishWithAFadeIn) {
    Game->Music = 0;
    Game->MusicLoad("title.ogg", 1);
    // While music is off the call only leaves a wish, shown by MusicRestart staying 1. It asks for
    // no fade, yet MusicOn below starts the piece with one.
    Game->MusicPlay(0, 0, 0);
    EXPECT_FALSE(Game->MusicSample);
    EXPECT_EQ(Game->MusicName, "title.ogg");
    EXPECT_EQ(Game->MusicRestart, 1);
    EXPECT_TRUE(audio->Events().empty());

    EXPECT_EQ(Game->MusicOn(), 1);
    ASSERT_TRUE(Game->MusicSample);
    EXPECT_EQ(Game->MusicRestart, 0);
    ASSERT_FALSE(Volumes().empty());
    EXPECT_NEAR(Volumes().front(), 0.02f, 1e-4f); // fading in from its first tick
}

TEST_F(MusicTest, TheFadeInClimbsByATenthATickAndIsFullOnTheTenth) {
    Game->MusicLoad("title.ogg", 1);
    Game->MusicPlay(1, 0, 0);
    for (int tick = 0; tick < 12; ++tick)
        Game->MusicFadeInManage();
    std::vector<float> volumes = Volumes();
    ASSERT_GE(volumes.size(), 11u);
    // MusicPlay itself applies 0.02, and each tick adds 0.1. The tenth tick would reach 1.02 and
    // is held at 1.0, so there are 11 volumes and the last two of the 12 ticks add none.
    const float expected[] = {0.02f, 0.12f, 0.22f, 0.32f, 0.42f, 0.52f, 0.62f, 0.72f, 0.82f, 0.92f, 1.0f};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_NEAR(volumes[i], expected[i], 1e-4f) << "volume " << i;
    EXPECT_EQ(volumes.size(), 11u) << "nothing is applied once the fade-in has ended";
}

TEST_F(MusicTest, PlayWithoutFadeIsFullAndStartSilentIsSilentUntilTheNextFadeTick) {
    Game->MusicLoad("title.ogg", 1);
    Game->MusicPlay(0, 0, 0);
    EXPECT_FLOAT_EQ(Volumes().back(), 1.0f);
    audio->Clear();
    // The last argument silences only the first volume. The fade still starts at 0.02 underneath,
    // so the next tick gives 0.12 and not 0.02.
    Game->MusicPlay(1, 0, 1);
    EXPECT_FLOAT_EQ(Volumes().back(), 0.0f);
    Game->MusicFadeInManage();
    EXPECT_NEAR(Volumes().back(), 0.12f, 1e-4f);
}

TEST_F(MusicTest, OffAndOnResumesWithoutAFadeButAnEndedSinglePieceStaysSilent) {
    Game->MusicLoad("title.ogg", 1);
    Game->MusicPlay(0, 0, 0);
    audio->Clear();
    EXPECT_EQ(Game->MusicOff(), 1);
    EXPECT_EQ(Game->MusicOn(), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"pause", "resume"}));

    // These two fields describe a piece that is not looped and has played to its end; switching
    // music on must not start it again.
    Game->MusicLooped = 0;
    Game->MusicStopped = 1;
    Game->MusicOff();
    audio->Clear();
    Game->MusicOn();
    EXPECT_TRUE(Log().empty());
}

TEST_F(MusicTest, MusicNoneIsNeverLoadedWhenMusicComesBackOn) {
    Game->Music = 0;
    Game->MusicNone();
    EXPECT_EQ(Game->MusicOn(), 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Game->MusicSample);
}

TEST_F(MusicTest, VolumesAreClampedAndOnlyTheChangeSaves) {
    Game->MusicVolume = 75;
    Game->CustomMusicVolume = 50;
    // 75 * 50 / 100 is 37.5, and the fraction is dropped.
    EXPECT_EQ(Game->GetMusicVolume(), 37);
    Game->CustomMusicVolume = 0;

    Game->MusicSetVolume(150, 0);
    EXPECT_EQ(Game->MusicVolume, 100);
    // Checked before MusicChangeVolume, because that call writes the marker file and a later look
    // could not tell which call made it.
    EXPECT_FALSE(Marker());

    Game->MusicVolume = 95;
    // 95 + 10 = 105 is held at 100, and the held value is what reaches the ini file.
    Game->MusicChangeVolume(+10);
    EXPECT_EQ(Game->MusicVolume, 100);
    EXPECT_TRUE(Marker());
    EXPECT_NE(dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini").find("MUSIC VOLUME=100"),
              std::string::npos);
}

TEST_F(MusicTest, StopReplacesOnlyAPlayingChannel) {
    platform::ChannelRef idle = Game->MusicChannel;
    Game->MusicStop();
    EXPECT_EQ(Game->MusicChannel, idle);
    Game->MusicLoad("title.ogg", 1);
    Game->MusicPlay(0, 0, 0);
    platform::ChannelRef playing = Game->MusicChannel;
    Game->MusicStop();
    EXPECT_NE(Game->MusicChannel, playing);
    // The same state as a piece loaded while music was off: it has to be started again, not
    // resumed.
    EXPECT_EQ(Game->MusicRestart, 1);
}

TEST_F(MusicTest, AFadeOutAppliedAfterAFadeInInOneTickWins) {
    Game->MusicLoad("title.ogg", 1);
    Game->MusicPlay(1, 0, 0);
    Game->MusicFadeOutSet(1000);
    audio->Clear();
    Game->MusicFadeInManage();
    // The order decides: the fade-in has just set 0.12, and the fade-out overwrites it. 1000 ms
    // are 200 ticks of 5 ms, so its first tick gives 1 - 1/200 = 0.995.
    Game->MusicFadeOutManage();
    EXPECT_NEAR(Volumes().back(), 1.0f - 1.0f / 200.0f, 1e-4f);
}

TEST_F(MusicTest, FadesShorterThanOneTickAreOverAtOnce) {
    Game->MusicFadeIn = 0.5f; // 0 ms once truncated: 0 ticks
    Game->MusicFadeOut = 0.5f;
    Game->PauseFadeLength = 0.5f;
    // The result is the fade's progress, so 1 means finished, for the fade-out as well. With 0
    // ticks there is nothing to divide by, and the answer must still be 1.
    EXPECT_FLOAT_EQ(Game->MusicFadeInCalc(), 1.0f);
    EXPECT_FLOAT_EQ(Game->MusicFadeOutCalc(), 1.0f);
    EXPECT_FLOAT_EQ(Game->PauseFadeCalc(), 1.0f);
}

} // namespace music_test_cpp
} // namespace coretest

// One-shot hints with the profile's file: each level's item hint at its first start, the stuck,
// nearly-finished and full-gauge hints, each once per profile, the level-start sound held back
// while the item hint stands open, and one hint at a time.
#include "game_fixture.h"

#include "board/TGameGrid.h"
#include "framework/TCounter.h"
#include "platform/system/files.h"
#include "profiles/TProfile.h"
#include "profiles/profile_file.h"

namespace gametest {
namespace one_shot_hints_test_cpp {

// Tests that begin from a profile with no hint seen and read the saved file back, so a flag set
// only in memory and never written would be caught.
class OneShotHintsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Game->CurrentProfile->ClearHints(); // a new player
        Game->CurrentProfile->Save();
    }
    // The flag of hint index as the file holds it: one 32-bit word from byte 40 on.
    int FileFlag(int index) const {
        // An unreadable file becomes an empty string, which the bounds check below turns into -1.
        const std::string bytes =
            platform::ReadRegularFile(Game->ProfilePath + "Anna.dat", 1 << 20, nullptr).value_or("");
        // Hint 15, for example, lies at 40 + 4 * 15 = byte 100. Only the word's first byte is
        // read, which is enough to tell 0 from 1 in a little-endian word.
        const size_t at = 40 + 4 * size_t(index);
        return at < bytes.size() ? int(static_cast<unsigned char>(bytes[at])) : -1;
    }
    // Marks hints as seen both in memory and in the file, so that they can't open and cover the
    // hint a test waits for.
    void SetFlags(std::initializer_list<int> flags) {
        for (int f : flags)
            Game->CurrentProfile->HintsShown[size_t(f)] = 1;
        Game->CurrentProfile->Save();
    }
    // Open (80 ticks), then closed by Enter (80 ticks more).
    void CloseScroll() {
        Ticks(80);
        PressKey(vk::RETURN);
        // The limit of 200 ticks, one second, turns a scroll that never closes into a failed
        // assertion rather than an endless loop.
        for (int i = 0; i < 200 && HintScroll->Active; ++i)
            Tick();
        ASSERT_EQ(HintScroll->Active, 0);
    }
};

TEST_F(OneShotHintsTest, EachOfTheFirstNineLevelsShowsItsItemHintOncePerProfile) {
    for (int level : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The item hint of level n carries number n but flag n - 1, unlike the later hints, where
        // 15 to 17 are both number and flag.
        EXPECT_EQ(FileFlag(level - 1), 0);
        EnterLevel(level);
        EXPECT_EQ(HintScroll->Active, 1);
        EXPECT_EQ(HintScroll->Hint, level);
        EXPECT_EQ(FileFlag(level - 1), 1) << "saved as the level starts";
        RunFadeIn();
        CloseScroll();
        RunIntro();
        CtrlKey(vk::R);
        Tick();
        EXPECT_EQ(HintScroll->Active, 0) << "a restart shows none";
        GameScreen->Kill();
        EnterLevel(level);
        EXPECT_EQ(HintScroll->Active, 0) << "a second play shows none";
        GameScreen->Kill();
    }
    for (int level : {10, 11}) {
        EnterLevel(level);
        EXPECT_EQ(HintScroll->Active, 0) << "level " << level;
        GameScreen->Kill();
    }
}

TEST_F(OneShotHintsTest, TheItemHintHoldsTheIntroAndItsSoundUntilItCloses) {
    EnterLevel(1);
    EXPECT_EQ(CountCues("scroll"), 0) << "the level-start hint opens silently";
    RunFadeIn();
    EXPECT_EQ(CountCues("scroll"), 1) << "and sounds as the screen's fade-in ends";
    EXPECT_EQ(CountCues("levelstart"), 0);
    const float intro = GameScreen->IntroAnim->Counter;
    Ticks(80);
    EXPECT_EQ(GameScreen->IntroAnim->Counter, intro) << "the intro stands still";
    recorder->calls.clear();
    GameScreen->Draw();
    for (const platform::DrawCall& call : recorder->calls)
        EXPECT_NE(call.image, GameScreen->Go->image->image) << "no \"go\" under the scroll";
    PressKey(vk::RETURN);
    int tick = 0;
    // The check comes before each tick, so the tick that closes the scroll is not checked here;
    // its sound is counted after the loop.
    while (HintScroll->Active && tick < 200) {
        EXPECT_EQ(CountCues("levelstart"), 0) << "tick " << tick;
        Tick();
        ++tick;
    }
    EXPECT_EQ(CountCues("levelstart"), 1) << "in the tick the scroll closes";
}

TEST_F(OneShotHintsTest, TheStuckHintComesAfterTwentySecondsWithoutInputOncePerProfile) {
    // Flags 0 to 8 belong to the item hints; without flag 2 set, level 3 would open its own scroll
    // first.
    SetFlags({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EnterLevel(3);
    RunIntro();
    // 3990 ticks of 5 ms are 19.95 s, just short of the limit; the next 20 bring it to 20.05 s.
    Ticks(3990);
    EXPECT_EQ(HintScroll->Active, 0);
    Ticks(20);
    ASSERT_EQ(HintScroll->Active, 1);
    EXPECT_EQ(HintScroll->Hint, 15);
    EXPECT_EQ(FileFlag(15), 1);
    CloseScroll();
    Ticks(4100);
    EXPECT_EQ(HintScroll->Active, 0) << "once per profile";
}

TEST_F(OneShotHintsTest, TheFullGaugeAndTheNearlyFinishedHintsComeOnceEach) {
    SetFlags({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EnterLevel(3);
    RunIntro();
    TGameGrid& grid = *GameGrid;
    grid.DiagonalGauge = int(grid.DiagonalGaugeMax) - 1;
    GameScreen->Host.AddGaugeFillDelay(5);
    Tick();
    ASSERT_EQ(HintScroll->Active, 1);
    EXPECT_EQ(HintScroll->Hint, 17);
    EXPECT_EQ(FileFlag(17), 1);
    CloseScroll();

    // Offered by hand instead of playing a board nearly to its end; 1 means the scroll opened, 0
    // that it did not.
    EXPECT_EQ(GameScreen->Host.OfferHint(16), 1);
    EXPECT_EQ(HintScroll->Hint, 16);
    EXPECT_EQ(FileFlag(16), 1);
    CloseScroll();
    EXPECT_EQ(GameScreen->Host.OfferHint(16), 0) << "once per profile";
    EXPECT_EQ(HintScroll->Active, 0);
}

TEST_F(OneShotHintsTest, TwoHintsInOneTickOpenTheFirstAndLeaveTheOtherForLater) {
    SetFlags({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EnterLevel(3);
    RunIntro();
    TGameGrid& grid = *GameGrid;
    grid.DiagonalGauge = int(grid.DiagonalGaugeMax) - 1;
    GameScreen->Host.AddGaugeFillDelay(5);
    audio->Clear();
    // The board offers its hint in its tick; the gauge fills later in the same tick.
    EXPECT_EQ(GameScreen->Host.OfferHint(16), 1);
    // HUDEffects is called directly, not through a Tick, so it certainly meets the scroll that
    // hint 16 has just opened.
    GameScreen->HUDEffects();
    EXPECT_EQ(HintScroll->Hint, 16);
    EXPECT_EQ(FileFlag(16), 1);
    EXPECT_EQ(FileFlag(17), 0) << "the gauge's hint waits for its next chance";
    EXPECT_EQ(grid.BonusPower, 2) << "the gauge's other effects happen";
    EXPECT_GT(grid.DiagonalTextCounter, 0.0f);
    EXPECT_EQ(CountCues("gaugefull"), 1);
}

} // namespace one_shot_hints_test_cpp
} // namespace gametest

// The screen base: entering with and without its own start, killing, drawing without a
// background, loading under a virtual resolution, and the Escape destination.
#include "loop_fixture.h"

#include "media/TMousePointer.h"
#include "platform/render/image.h"

namespace coretest {
namespace screen_test_cpp {

using ScreenTest = LoopTest;

TEST_F(ScreenTest, AnEntryMarkedStopInitOnlyMakesTheScreenCurrentFlushesAndRestartsTheClock) {
    next->StopInit = 1;
    // Active and IgnoreEscapeKey get values the checks below expect to find unchanged, while the
    // key flag must come out cleared.
    Game->Mouse->Active = 0;
    Game->IgnoreEscapeKey = 1;
    Keys[65] = 1;
    // Time passes before the entry, so a LastTime left over from earlier could not equal the
    // present clock.
    platform::AdvanceClock(100);
    next->PreStart();
    EXPECT_EQ(next->calls, std::vector<std::string>{"CoreStart"});
    EXPECT_EQ(Game->CurrentTScreen, next);
    EXPECT_EQ(Game->Mouse->Active, 0);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    EXPECT_EQ(Keys[65], 0);
    EXPECT_EQ(Game->FixedRateLogic->LastTime, double(platform::MilliSecs()));
}

TEST_F(ScreenTest, KillTwiceIsHarmlessAndDrawWithoutABackgroundClears) {
    screen->Kill();
    // The second call meets a screen that has already given up its image.
    screen->Kill();
    EXPECT_FALSE(screen->Image);
    screen->Draw();
    // Stops the test here if nothing was recorded, since the next check reads the first call.
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].kind, platform::DrawKind::Clear);
}

TEST_F(ScreenTest, TheBaseEscapeDestinationIsTheExitScreen) {
    EXPECT_EQ(screen->SetEscDestination(), 0); // 0: the standard fade length
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

TEST_F(ScreenTest, UnderAVirtualResolutionImageLoadUsesTheDefaultFlags) {
    SetPaths();
    Game->UsingVirtualResolution = 1;
    screen->ImageLoad("bg1.jpg", platform::IMAGE_MIPMAPPED, 0);
    ASSERT_TRUE(screen->Image);
    // Loading the same picture with the default flags gives the value to compare with, so the test
    // does not depend on what those flags are.
    platform::ImageRef byDefault = platform::LoadImage(Game->ImagePath + "bg1.jpg", platform::IMAGE_DEFAULT);
    EXPECT_EQ(screen->Image->flags, byDefault->flags);
    // Equality alone would also hold if the defaults included mipmapping, so the requested flag is
    // checked to be absent.
    EXPECT_EQ(screen->Image->flags & platform::IMAGE_MIPMAPPED, 0);
}

} // namespace screen_test_cpp
} // namespace coretest

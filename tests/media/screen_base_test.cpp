// The screen base that the loading screen stands on: loading its pictures, entering, drawing.
#include "effects_fixture.h"

#include "core/TScreen.h"

namespace screen_base_test_cpp {

using mediatest::EffectsTest;
using mediatest::WritePicture;

// Checks a screen's life from loading its background and header through PreStart and Draw to Kill.
// The screen under test counts its Load and Start calls, which shows whether PreStart really
// entered it or only made it current again. Pictures come from files written into the test's own
// folder, and drawing is judged by the recorded calls.
struct CountingScreen : TScreen {
    int loads = 0, starts = 0;
    // Replaces the base method without calling it, so entering this screen reads no pictures;
    // tests load theirs explicitly.
    int Load() override { return ++loads; }
    int Start() override {
        ++starts;
        return TScreen::Start();
    }
};

class ScreenBaseTest : public EffectsTest {
protected:
    std::shared_ptr<CountingScreen> screen = std::make_shared<CountingScreen>();

    void SetUp() override {
        EffectsTest::SetUp();
        Game->ImagePath = dir.Path();
        WritePicture(dir, "back.png", 800, 600);
        WritePicture(dir, "title.png", 200, 80);
    }
};

TEST_F(ScreenBaseTest, PicturesLoadFromTheImageFolder) {
    // ImageLoad takes the file name with its extension, while HeaderLoad below adds it. The last
    // argument of 1 gives flags 0; passing 0 once the virtual resolution is on gives other flags.
    screen->ImageLoad("back.png", 0, 1);
    EXPECT_EQ(std::make_tuple(screen->Image->handleX, screen->Image->handleY), std::make_tuple(0.0f, 0.0f));
    EXPECT_EQ(screen->Image->flags, 0);
    Game->UsingVirtualResolution = 1;
    screen->ImageLoad("back.png", 0, 0);
    EXPECT_NE(screen->Image->flags, 0) << "the default flags under a virtual resolution";

    screen->HeaderLoad("title", 400, 80, 1);
    ASSERT_NE(screen->Header, nullptr);
    EXPECT_EQ(std::make_tuple(screen->Header->x, screen->Header->y), std::make_tuple(400.0f, 80.0f));
    EXPECT_EQ(screen->Header->image->midhandled, 1) << "centred on its point";
    EXPECT_THROW(screen->HeaderLoad("missing", 0, 0, 0), mediatest::TReportedError);
    EXPECT_EQ(errors.back(), "Error loading bitmap " + dir.Path() + "missing.png");
}

TEST_F(ScreenBaseTest, EnteringMakesTheScreenCurrentAndDropsPendingInput) {
    Game->IgnoreEscapeKey = 1;
    Game->Mouse->Active = 0;
    keys[65] = 1;
    Click();
    // Entering clears the key and the click left over from before, so they cannot act on the new
    // screen. It also turns the pointer and the escape key back on.
    screen->PreStart();
    EXPECT_EQ(std::make_tuple(screen->loads, screen->starts), std::make_tuple(1, 1));
    EXPECT_EQ(Game->CurrentTScreen, screen);
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
    EXPECT_EQ(Game->Mouse->Active, 1);
    EXPECT_EQ(keys[65], 0);
    EXPECT_EQ(Game->Mouse->mh, 0);

    // Coming back to a screen kept as it was: only made current again.
    Game->CurrentTScreen = nullptr;
    Game->IgnoreEscapeKey = 1;
    // With both stops set PreStart skips Load, Start and the resets: the counts stay at 1 and
    // IgnoreEscapeKey keeps its 1.
    screen->StopInit = screen->StopKill = 1;
    screen->PreStart();
    EXPECT_EQ(std::make_tuple(screen->loads, screen->starts), std::make_tuple(1, 1));
    EXPECT_EQ(Game->CurrentTScreen, screen);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    screen->ResetStops();
    EXPECT_EQ(screen->StopInit + screen->StopKill, 0);
}

TEST_F(ScreenBaseTest, DrawShowsTheBackgroundSolidOrAClearedFrameThenTheHeader) {
    screen->HeaderLoad("title", 400, 80, 0);
    // With no background loaded the frame is cleared instead, so the two calls are the clear and
    // the header.
    screen->Draw();
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].kind, platform::DrawKind::Clear);
    EXPECT_EQ(recorder->calls[1].state.blend, platform::BLEND_ALPHA);

    recorder->calls.clear();
    screen->ImageLoad("back.png", 0, 0);
    screen->Draw();
    auto draws = ImageDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, screen->Image);
    EXPECT_EQ(draws[0].state.blend, platform::BLEND_SOLID);
    EXPECT_EQ(draws[1].image, screen->Header->image->image);

    screen->Kill();
    // A second Kill finds nothing left to release and must do no harm.
    screen->Kill();
    EXPECT_EQ(screen->Image, nullptr);
    EXPECT_EQ(screen->Header, nullptr);
}

} // namespace screen_base_test_cpp

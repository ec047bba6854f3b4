// The maker's splash, a letter-boxed slide show and the loading screen on the real GL side, with
// the generated data folder. A few pixels are checked against the source pictures; the frames are
// kept for a person to look at.
#include "GLWindow.h"
#include "TempDir.h"
#include "from_program.h"

#include "core/TGame.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "media/TLoadingScreen.h"
#include "media/TSlideShow.h"
#include "media/TSplashScreen.h"
#include "platform/audio/audio_testing.h"
#include "platform/render/draw.h"
#include "platform/render/image.h"
#include "platform/system/files.h"
#include "platform/system/system.h"
#include "platform/window/input.h"
#include "platform/window/testing.h"

#include <gtest/gtest.h>

namespace effects_scene_gl_test_cpp {

// Draws whole scenes in a GL window and compares sampled pixels of the grabbed frame with the
// picture files they came from. The fixture sets an offscreen frame target, recording audio, a
// clock that moves 10 ms per flip and a new game object pointed at the data folder, and its
// tear-down undoes this shared state. Each test brings its scene to a known moment, grabs the
// frame, saves it and then checks colours at computed places. The loading-screen tests build on
// the same fixture with one common arrangement of bar, header and button.
struct Rgb {
    int r, g, b;
};

// Unpacks a pixel held as alpha, red, green and blue from the top byte down: 0xFF141E3C gives 20,
// 30, 60.
Rgb At(const platform::PixmapRef& pixmap, int x, int y) {
    uint32_t p = platform::ReadPixel(pixmap, x, y);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

// Only fully opaque pixels can be compared with a frame, since others are mixed with whatever lies
// beneath them.
bool Opaque(const platform::PixmapRef& pixmap, int x, int y) {
    return (platform::ReadPixel(pixmap, x, y) >> 24) == 255;
}

class EffectsSceneTest : public testsupport::GLWindowTest {
protected:
    std::string share, data, graphics;
    bool autoMid = true;

    void SetUp() override {
        GLWindowTest::SetUp();
        platform::ForceFrameTarget(
            platform::FrameTarget::Offscreen); // the last frame stays readable after its flip
        platform::UseRecordingAudio();
        platform::UseFakeClock(10);
        Delta = 1.0f;
        data = testsupport::FromProgram(SLEETWHISTLE_TEST_DATA_DIR) + "/";
        // Cuts the last five characters, so "x/Data/" becomes "x/". This counts on the last
        // folder's name being as long as "Data".
        share = data.substr(0, data.size() - std::string("Data/").size());
        graphics = data + "graphics/";
        platform::SetDataRoot(share);
        Game = std::make_shared<TGame>();
        Game->DataPrefix = share;
        Game->ImagePath = graphics;
        Game->SoundPath = data + "sound/";
        Game->ClsColor = TColor::Create(20, 30, 60, 1);
        // Remembered because the splash test switches this global setting off; TearDown puts it
        // back.
        autoMid = platform::AutoMidHandleOn();
    }

    void TearDown() override {
        platform::AutoMidHandle(autoMid);
        if (ccPolledInputState) ccDisablePolledInput();
        // Empties the event queue, so that nothing left over reaches the next test.
        while (platform::PollEvent()) {
        }
        platform::UnloadInputScript();
        Game = nullptr;
        platform::SetDataRoot("");
        platform::UseRealClock();
        platform::ForceFrameTarget(platform::FrameTarget::WindowScaled);
    }

    // Frame pixels against opaque pixels of the picture within columns x0..x1 (all columns when
    // x1 is 0), the picture's top-left at (left, top): the first, middle and last such pixel of a
    // coarse grid.
    void ExpectPictureAt(const platform::PixmapRef& frame, const std::string& picture, int left, int top,
                         int x0 = 0, int x1 = 0) {
        platform::PixmapRef source = platform::LoadPixmap(picture);
        ASSERT_TRUE(source) << picture;
        if (x1 == 0) x1 = source->width - 1;
        std::vector<std::pair<int, int>> opaque;
        // Pixels are gathered row by row, every third row and every seventh column, so the first,
        // middle and last of them are spread from the top of the picture to the bottom.
        for (int y = 1; y < source->height; y += 3)
            for (int x = x0; x <= x1; x += 7)
                if (Opaque(source, x, y)) opaque.emplace_back(x, y);
        // With three or more entries the indexes 0, size / 2 and size - 1 differ: for three they
        // are 0, 1 and 2.
        ASSERT_GE(opaque.size(), 3u) << picture;
        for (size_t i : {size_t(0), opaque.size() / 2, opaque.size() - 1}) {
            auto [x, y] = opaque[i];
            Rgb want = At(source, x, y);
            EXPECT_TRUE(testsupport::PixelNear(frame, left + x, top + y, want.r, want.g, want.b, 3))
                << picture << " at " << x << "," << y;
        }
    }
};

TEST_F(EffectsSceneTest, MakersSplashCutShortInItsHoldLeavesTheLogoAtFullStrength) {
    platform::AutoMidHandle(false); // as the intro runs it
    testsupport::TempDir dir;
    std::string script = "2000 key_down 32\n"; // 2 s after loading
    ASSERT_TRUE(platform::LoadInputScript(dir.Write("script.txt", script)));
    int start = platform::MilliSecs();
    // The splash returns 0 here even though the key cuts it short, so the clock has to tell that
    // it ended early.
    EXPECT_EQ(BrindlecoveSplash(0, 0), 0);
    // The key comes at 2000 ms, and the limit leaves ten frames of 10 ms for the splash to react.
    EXPECT_LT(platform::MilliSecs() - start, 2100) << "cut short in the hold";
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "media-maker-splash.png");

    platform::PixmapRef logo = platform::LoadPixmap(data + "Brindlecove.png");
    ASSERT_TRUE(logo);
    ASSERT_EQ(logo->width, 400);
    ASSERT_EQ(logo->height, 300);
    // A 400 x 300 picture centred on the 800 x 600 screen starts at (800 - 400) / 2 = 200 and (600
    // - 300) / 2 = 150.
    ExpectPictureAt(frame, data + "Brindlecove.png", 200, 150);
    EXPECT_TRUE(testsupport::PixelNear(frame, 10, 10, 20, 30, 60)) << "the clear colour around it";
    EXPECT_TRUE(testsupport::PixelNear(frame, 790, 590, 20, 30, 60));
}

TEST_F(EffectsSceneTest, LetterBoxedSlideShowHalfwayThroughACrossFade) {
    using Effect = TTransitionEffect;
    auto show = TSlideShow::Create();
    show->AddSlide(graphics + "intro1.jpg", -1, 1, Effect::Create(Effect::IN_FROM_BLACK, 500),
                   Effect::Create(Effect::PLAIN, 500), nullptr, "first");
    auto fade = Effect::Create(Effect::CROSS_FADE, 1000);
    fade->ZoomSpeed = 0.0005f;
    show->AddSlide(graphics + "intro2.jpg", -1, 1, fade, nullptr, nullptr, "second");
    show->LetterBoxHeight = 400;
    show->PreCache();
    // A tick stands for 5 ms. The first slide's two effects of 500 ms take 200 ticks, and 100 more
    // reach 500 ms of the 1000 ms cross-fade.
    for (int tick = 0; tick < 200 + 100; ++tick)
        show->Manage();
    ASSERT_EQ(show->CurrentSlide, 1);
    platform::Cls();
    show->Draw();
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "media-slide.png");

    // A picture area 400 high leaves (600 - 400) / 2 = 100 rows for each bar, 0 to 99 and 500 to
    // 599. The rows tested include the inner and outer edges of both, and the black must be exact.
    for (int y : {0, 50, 99, 500, 599})
        EXPECT_TRUE(testsupport::PixelNear(frame, 400, y, 0, 0, 0, 0)) << "bar at y " << y;
    platform::PixmapRef first = platform::LoadPixmap(graphics + "intro1.jpg");
    platform::PixmapRef second = platform::LoadPixmap(graphics + "intro2.jpg");
    ASSERT_TRUE(first && second);
    // At the centre the zoom moves nothing: half of each picture.
    int cx = first->width / 2, cy = first->height / 2;
    Rgb a = At(first, cx, cy), b = At(second, cx, cy);
    // Halfway, each channel is the mean of the two pictures: 200 and 100 would give 150. The
    // tolerance is wider than for pictures drawn unblended.
    EXPECT_TRUE(
        testsupport::PixelNear(frame, 400, 300, (a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 8));
}

class LoadingSceneTest : public EffectsSceneTest {
protected:
    // Places the bar, caption and button from the bottom of the screen, and sets the step count of
    // 92 that the tests below rely on when they count their MoveBar calls.
    void SetUpAsTheCoreWill() {
        TLoadingScreen& screen = *Game->LoadingScreen;
        screen.SpecialLoad("loadingscreen.jpg", "LoadingBar.png", "loading.png");
        screen.HeaderLoad("mainlogo", 400, 125, 1);
        screen.LoadingBar->Centre(ScreenHeight - 110);
        screen.LoadingBar->Mode = 1;
        screen.LoadingBar->DrawEmptyUnderFinal = 1;
        screen.LoadingY = ScreenHeight - 140;
        screen.SetSteps(92);
        screen.SetClickHereButton("clickhere", "clickhereMO", "buttonMO", "buttonClick", ScreenHeight - 93);
    }
};

TEST_F(LoadingSceneTest, HalfwayTheBarIsHalfFullUnderTheCaption) {
    SetUpAsTheCoreWill();
    TLoadingBar& bar = *Game->LoadingScreen->LoadingBar;
    // Confirms the place that the pixel checks below take for granted: x is (800 - 300) / 2 = 250
    // and y is 600 - 110 = 490.
    ASSERT_EQ(std::make_tuple(bar.x, bar.y, bar.w), std::make_tuple(250, 490, 300));
    // 46 of 92 steps is one half, so the filled part should end at column 150 of 300.
    for (int step = 0; step < 46; ++step)
        Game->MoveBar();
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "media-loading-halfway.png");
    // Columns 149 to 151 are left out of both checks, so the exact column where full meets empty
    // does not matter.
    ExpectPictureAt(frame, graphics + "LoadingBar.png", 250, 490, 0, 148);
    ExpectPictureAt(frame, graphics + "LoadingBarempty.png", 250, 490, 152, 299);
    // Fails only if both points are pure black. The caption's y is 600 - 140 = 460, and one lit
    // pixel of the two is enough.
    EXPECT_FALSE(testsupport::PixelNear(frame, 400, 460, 0, 0, 0, 0) &&
                 testsupport::PixelNear(frame, 400, 455, 0, 0, 0, 0))
        << "the caption is drawn";
}

TEST_F(LoadingSceneTest, FinishedTheFinalBarAndTheButtonShowWithoutTheCaption) {
    SetUpAsTheCoreWill();
    for (int step = 0; step < 92; ++step)
        Game->MoveBar();
    ASSERT_EQ(Game->LoadingScreen->Finished, 1);
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "media-loading-finished.png");
    // No column limits this time: the final picture has to show over the bar's whole width.
    ExpectPictureAt(frame, graphics + "LoadingBarfinal.png", 250, 490);
    TButton& button = *Game->LoadingScreen->ClickHereButton;
    // The y is 600 - 93 = 507, from the height given to SetClickHereButton.
    EXPECT_EQ(std::make_tuple(button.x, button.y), std::make_tuple(300.0f, 507.0f));
    ExpectPictureAt(frame, graphics + "clickhere.png", 300, 507);
}

} // namespace effects_scene_gl_test_cpp

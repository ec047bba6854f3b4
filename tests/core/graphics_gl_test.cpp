// The graphics mode on a real window under a pretended desktop: the depth ladder, the fall-back
// to a window, the virtual resolution and its reset, the pointer's placing, the switches, and an
// image that survives a switch.
#include "GLWindow.h"
#include "core_fixture.h"

#include "framework/cc_draw.h"
#include "media/TMousePointer.h"
#include "platform/render/image.h"
#include "platform/window/graphics.h"
#include "platform/window/testing.h"

namespace coretest {
namespace graphics_gl_test_cpp {

using namespace platform;

// Opens real modes while the desktop's size and the missing colour depths are faked, then checks
// the mode, the scaling and the pointer that result. SetUp starts the game without the recording
// renderer; each test then fakes its desktop before GraphicsCreate, which chooses the mode from
// it. TearDown takes the fakes back before the base class resets the globals, so that they do not
// reach the next test. Tests that change modes also read the settings file and the log, since a
// switch must leave the right setting behind.
class GraphicsModeGL : public CoreTest {
protected:
    void SetUp() override {
        // The base class creates the game object and installs its recorder, so it has to run
        // before the renderer is replaced and InitGame uses the game.
        CoreTest::SetUp();
        SetRenderer(nullptr); // the real GL renderer of the mode
        InitGame();
    }
    void TearDown() override {
        SetFakeMissingDepth(0);
        SetFakeDesktop(0, 0);
        CoreTest::TearDown();
    }
    // Where the system pointer stands, in pixels of the open mode.
    static void PointerInMode(int& x, int& y) {
        int dw, dh, ox, oy, cx, cy;
        DesktopSize(dw, dh);
        WindowOrigin(ActiveWindow(), ox, oy);
        CursorPos(cx, cy);
        int height = CurrentGraphics()->height;
        x = cx - ox;
        // Turns heights counted up from the bottom into a distance from the mode's top. With a
        // desktop 600 high, a window 480 high at oy 60 and cy 61, this gives 539 - 60 = 479. Full
        // screen has no window offset to take away.
        y = (dh - cy) - (ActiveWindow() ? dh - oy - height : 0);
    }
};

TEST_F(GraphicsModeGL, AMissingDepthOpensTheNextOneDown) {
    SetFakeDesktop(1024, 768);
    SetFakeMissingDepth(32);
    Game->GraphicsCreate(0);
    EXPECT_EQ(Game->Depth, 24);
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_EQ(Game->WindowWidth, 800);
    EXPECT_EQ(Game->Driver, 1);
    EXPECT_EQ(Game->UsingVirtualResolution, 0);
}

TEST_F(GraphicsModeGL, NoFullScreenDepthFallsBackToAWindowForGood) {
    SetFakeDesktop(1024, 768);
    // The missing depths add up over the calls, so after 32, 24 and 16 no full-screen mode is left
    // to try.
    for (int depth : {32, 24, 16})
        SetFakeMissingDepth(depth);
    Game->GraphicsCreate(0);
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_EQ(Game->ForceWindowedMode, 1);
    // Depth 0 stands for a window. ForceWindowedMode then makes later switches to full screen
    // return 0 and change nothing.
    EXPECT_EQ(Game->Depth, 0);
    ASSERT_TRUE(CurrentGraphics());
    EXPECT_EQ(CurrentGraphics()->depth, 0);
    EXPECT_EQ(Game->ToggleFullScreen(), 0);
    EXPECT_EQ(Game->FullScreen, 0);
}

TEST_F(GraphicsModeGL, ASmallDesktopScalesAWindowAndFullScreenResetsTheScaling) {
    // A desktop 600 high cannot hold an 800x600 window together with its frame, so the smaller
    // 640x480 window opens.
    SetFakeDesktop(1024, 600);
    Game->FullScreen = 0;
    Game->GraphicsCreate(0);
    EXPECT_EQ(Game->WindowWidth, 640);
    EXPECT_EQ(Game->WindowHeight, 480);
    EXPECT_EQ(Game->UsingVirtualResolution, 1);
    // The game still works in 800x600: 800 / 640 and 600 / 480 both give 1.25.
    EXPECT_FLOAT_EQ(Game->VirtualRatioX, 1.25f);
    EXPECT_FLOAT_EQ(Game->VirtualRatioY, 1.25f);
    int x = 0, y = 0;
    // Game coordinates are divided by the ratio on their way to the system pointer: 799 / 1.25 =
    // 639.2 and 599 / 1.25 = 479.2, which land on the last pixel, 639 and 479.
    Game->DoMoveMouse(799, 599);
    PointerInMode(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);

    Game->ToggleFullScreen();
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_EQ(Game->WindowHeight, 600);
    EXPECT_EQ(Game->UsingVirtualResolution, 0);
    EXPECT_FLOAT_EQ(Game->VirtualRatioX, 1.0f);
    IgnoreOsInput(true); // the desktop's own pointer moves stay out
    // A left-over ratio of 1.25 would turn 2 into 2.5 and round it to 3, so reading 2 shows that
    // the scaling is gone.
    Post(EVENT_MOUSE_MOVE, 0, 2, 2);
    Game->DoPeekEvent();
    IgnoreOsInput(false);
    EXPECT_EQ(Game->Mouse->x, 2);
    // The switch itself has to save the setting, as nothing else here writes the file after it.
    EXPECT_NE(dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini").find("FULL SCREEN=1\r\n"),
              std::string::npos);
}

TEST_F(GraphicsModeGL, ThePointerIsPutBackClampedOnlyInFullScreen) {
    SetFakeDesktop(1024, 768);
    Game->GraphicsCreate(0);
    Game->Mouse->x = -5;
    Game->Mouse->y = 650;
    // In full screen the position is kept within 0 to 799 and 0 to 599, so -5 becomes 0 and 650
    // becomes 599. The window further down leaves both as they are.
    Game->RestoreMouseCoords();
    EXPECT_EQ(Game->Mouse->x, 0);
    EXPECT_EQ(Game->Mouse->y, 599);

    Game->FullScreen = 0;
    Game->GraphicsCreate(0);
    Game->Mouse->x = -5;
    Game->Mouse->y = 650;
    Game->RestoreMouseCoords();
    EXPECT_EQ(Game->Mouse->x, -5);
    EXPECT_EQ(Game->Mouse->y, 650);
}

TEST_F(GraphicsModeGL, VSyncAndDriverSwitches) {
    SetFakeDesktop(1024, 768);
    Game->GraphicsCreate(0);
    Game->ToggleVSync();
    EXPECT_EQ(Game->VSync, 0);
    EXPECT_EQ(ccFlipSync, 0);
    Game->ToggleVSync();
    EXPECT_EQ(Game->VSync, 1);
    EXPECT_EQ(ccFlipSync, 1);
    // Driver 1 is already in use, so nothing is done and the answer is 0.
    EXPECT_EQ(Game->SetDriver(1), 0);
    EXPECT_EQ(Game->SetDriver(0), 1); // the mode opens again, still with OpenGL
    EXPECT_EQ(Game->Driver, 1);
    EXPECT_TRUE(CurrentGraphics());
}

TEST_F(GraphicsModeGL, AnImageLoadedBeforeASwitchStillDrawsAfterIt) {
    SetFakeDesktop(1024, 768);
    Game->FullScreen = 0;
    Game->GraphicsCreate(0);
    // Loaded while the window is open, so the switch below has to carry the picture over to the
    // new mode.
    ImageRef picture = LoadImage(Game->ImagePath + "bg1.jpg", IMAGE_DEFAULT);
    ASSERT_TRUE(picture);
    Cls();
    DrawImage(picture, 0, 0);
    Flip(0);
    Game->ToggleFullScreen();
    ASSERT_EQ(Game->FullScreen, 1);
    SetColor(255, 255, 255);
    Cls();
    DrawImage(picture, 0, 0);
    // Grabbed before Flip, while the finished drawing is still in the buffer being read.
    PixmapRef frame = GrabPixmap(0, 0, 800, 600);
    ASSERT_TRUE(frame);
    testsupport::SaveTestOutput(frame, "core_image_after_full_screen_switch.png");
    PixmapRef source = FramePixmap(picture);
    // Samples two corners and the middle. Each source pixel is split into red, green and blue by
    // shifts of 16, 8 and 0, so 0xFF336699 gives 51, 102 and 153; each may differ by 8.
    for (auto [x, y] : {std::pair{10, 10}, {400, 300}, {790, 590}})
        EXPECT_TRUE(testsupport::PixelNear(frame, x, y, int((ReadPixel(source, x, y) >> 16) & 255),
                                           int((ReadPixel(source, x, y) >> 8) & 255),
                                           int(ReadPixel(source, x, y) & 255), 8))
            << x << "," << y;
    Flip(0);
}

TEST_F(GraphicsModeGL, ADesktopTooLowForAWindowOrFullScreenIsFatalWithItsSize) {
    // 640 is wide enough, but 460 is below the 480 lines of the smallest mode, so full screen
    // fails as well as a window.
    SetFakeDesktop(640, 460);
    Game->FullScreen = 0;
    try {
        Game->GraphicsCreate(0);
        FAIL() << "no error";
    } catch (const TRuntimeError& e) {
        EXPECT_STREQ(e.what(), "Cannot find a suitable resolution. Desktop Resolution= 640x460");
    }
}

// A scaled output's desktop (1080 pixels at 200 %, 768 at 150 %) has no room for a window: the
// start plays full screen, says so once, keeps the player's window in the file and refuses a switch
// to a window that cannot open. A desktop that holds a window opens one.
TEST_F(GraphicsModeGL, ADesktopTooLowForAWindowStartsFullScreenAndKeepsTheSavedWindow) {
    // 640x480 is the edge case: full screen needs no room for a frame and fits exactly, while a
    // window of that size does not.
    const struct {
        int w, h;
        bool fullScreen;
        int modeW, modeH;
    } cases[] = {{960, 540, true, 640, 480},
                 {910, 512, true, 640, 480},
                 {640, 480, true, 640, 480},
                 {1024, 600, false, 640, 480},
                 {1280, 720, false, 800, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetFakeDesktop(c.w, c.h);
        // The log is emptied for each row, so a note written for an earlier desktop cannot be
        // found again.
        dir.Write("home/Brindlecove/Sleetwhistle/ErrorLog.txt", "");
        Game->FullScreen = 0;
        // Cleared so that an earlier row's full-screen start cannot decide this one.
        Game->ForceFullScreen = 0;
        Game->FirstTime = 1; // the desktop is measured again
        // Catching the error here reports the failing row and lets the remaining desktops still be
        // tried.
        try {
            Game->GraphicsCreate(0);
        } catch (const TRuntimeError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(Game->FullScreen, c.fullScreen ? 1 : 0);
        EXPECT_EQ(Game->WindowWidth, c.modeW);
        EXPECT_EQ(Game->WindowHeight, c.modeH);
        ASSERT_TRUE(CurrentGraphics());
        EXPECT_EQ(CurrentGraphics()->depth != 0, c.fullScreen);
        const std::string note = "No window fits the desktop (" + std::to_string(c.w) + "x" +
                                 std::to_string(c.h) +
                                 "): full screen for this start; the setting for a window is kept.";
        const std::string log = dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt");
        // Checks both directions: the note must be there after a forced full-screen start and must
        // be absent when a window opened.
        EXPECT_EQ(log.find(note) != std::string::npos, c.fullScreen) << log;
        if (!c.fullScreen) continue;
        // Settings are written while the game runs full screen, yet the file must still hold the
        // player's 0 for a window.
        Game->IniUpdate(1);
        Game->ToggleFullScreen();
        EXPECT_EQ(Game->FullScreen, 1);
        EXPECT_EQ(Game->WindowHeight, c.modeH);
        EXPECT_NE(dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini").find("FULL SCREEN=0\r\n"),
                  std::string::npos);
        const std::string after = dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt");
        // The first and the last find give the same position only if the note stands in the log
        // once, even after the refused switch.
        EXPECT_EQ(after.find(note), after.rfind(note)) << "said once";
    }
}

} // namespace graphics_gl_test_cpp
} // namespace coretest

// Drawing helpers on the real GL side, checked on the grabbed logical frame with a tolerance:
// shadowed text in the three alignments, an image with a drop shadow, a dimmed area, and a
// screenshot file.
#include "framework/cc_draw.h"
#include "framework/cc_errors.h"
#include "framework/cc_images.h"
#include "framework/cc_input.h"
#include "framework/cc_screenshots.h"
#include "framework/core_services.h"

#include "GLWindow.h"
#include "Scoped.h"
#include "TempDir.h"

#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/files.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"
#include "platform/window/input.h"

#include <gtest/gtest.h>

#include <regex>

namespace gl_test_cpp {

// Draws with the framework's helpers in a real 800 x 600 window, grabs the frame back and compares
// chosen pixels with expected colours. The window is opened once for the whole suite, so SetUp
// puts the drawing state, font, shadow and text alpha back and clears to white before every test.
// Points are picked inside, just outside and between the shapes, so a wrong offset or size shows
// up. The last test checks the system pointer instead of pixels.
struct TRgb {
    int r, g, b;
};

TRgb Pixel(const platform::PixmapRef& frame, int x, int y) {
    uint32_t p = platform::ReadPixel(frame, x, y);
    return {ARGB_Red(p), ARGB_Green(p), ARGB_Blue(p)};
}

::testing::AssertionResult Near(TRgb got, TRgb want, int tolerance = 6) {
    // Each channel may be off by the tolerance on its own. Half of 255 is 127.5, which a graphics
    // driver may round either way.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " want "
                                         << want.r << "," << want.g << "," << want.b;
}

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::Graphics(800, 600, 0, 60); }
    static void TearDownTestSuite() { platform::EndGraphics(); }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing draws without a
        // window.
        ASSERT_TRUE(platform::CurrentGraphics());
        platform::ResetDrawState();
        platform::SetImageFont(nullptr);
        ccShadowTextSet(1, 1, 0.5f);
        ccTextAlpha = 1.0f;
        platform::SetClsColor(255, 255, 255);
        platform::Cls();
    }
    platform::PixmapRef Frame() { return platform::GrabPixmap(0, 0, 800, 600); }
};

// Black at alpha 0.5 over white leaves about 128. The area starts at 100 and is 200 x 100, so
// (299, 199) is its last pixel, while x = 300 and x = 99 are just outside.
TEST_F(GlTest, DimmedAreaHalvesWhatIsUnderIt) {
    ccDimArea(0.5f, 100, 100, 200, 100);
    platform::PixmapRef frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 150, 150), {128, 128, 128}));
    EXPECT_TRUE(Near(Pixel(frame, 299, 199), {128, 128, 128}));
    EXPECT_TRUE(Near(Pixel(frame, 300, 150), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(frame, 99, 150), {255, 255, 255}));
}

TEST_F(GlTest, ImageWithADropShadow) {
    platform::ImageRef img = platform::CreateImage(20, 20, 1, 0);
    platform::PixmapRef pixels = platform::LockImage(img, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            platform::WritePixel(pixels, x, y, ARGB_Color(255, 255, 0, 0));
    platform::UnlockImage(img, 0);
    // With the handle at the top left corner, the image drawn at (100, 100) covers 100 to 119 both
    // ways and its shadow 105 to 124.
    platform::SetImageHandle(img, 0, 0);
    TShadowRef shadow = TShadow::Create(5, 5, 0.5f);
    ccDrawImage(img, 100, 100, shadow.get());
    platform::PixmapRef frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 110, 110), {255, 0, 0}));     // the image itself
    // 122 is past the image's last pixel, 119, but within the shadow's, 124.
    EXPECT_TRUE(Near(Pixel(frame, 122, 122), {128, 128, 128})); // only the shadow
    // Below the image, but left of the shadow's first column, 105; a shadow moved down alone would
    // be caught here.
    EXPECT_TRUE(Near(Pixel(frame, 102, 122), {255, 255, 255})); // shadow starts 5 lower and right
    EXPECT_TRUE(Near(Pixel(frame, 130, 130), {255, 255, 255}));
}

// The leftmost and rightmost columns holding anything but white, in rows y0..y1.
std::pair<int, int> InkColumns(const platform::PixmapRef& frame, int y0, int y1, bool& greySeen,
                               bool& redSeen) {
    // Start values outside the frame on the wrong sides, so the first ink pixel replaces both.
    // With no ink, (800, -1) comes back.
    int minX = 800, maxX = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 800; ++x) {
            TRgb p = Pixel(frame, x, y);
            if (p.r > 245 && p.g > 245 && p.b > 245) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            // The flags are set but not cleared here, so the caller must start them at false.
            // Softened red edges over white keep a high red value, so the limit of 200 keeps them
            // from passing as grey.
            if (std::abs(p.r - p.g) < 12 && p.r < 200) greySeen = true; // the shadow alone
            if (p.r > 200 && p.g < 80) redSeen = true;                  // the text itself
        }
    return {minX, maxX};
}

TEST_F(GlTest, ShadowedTextInThreeAlignments) {
    const std::string text = "MMMM";
    int w = platform::TextWidth(text), h = platform::TextHeight(text);
    ASSERT_GT(w, 8);
    for (int align : {0, 1, 2}) {
        // Set again for each line of text, so that whatever colour the previous call left behind
        // does not matter.
        platform::SetColor(255, 0, 0);
        ccDrawTextAligned(text, 400, float(100 + align * 100), 1, align, 1);
    }
    platform::PixmapRef frame = Frame();
    testsupport::SaveTestOutput(frame, "framework-shadowed-text.png");
    for (int align : {0, 1, 2}) {
        bool grey = false, red = false;
        // The lines start at rows 100, 200 and 300. Two extra rows take in the shadow, which lies
        // one pixel lower.
        auto [minX, maxX] = InkColumns(frame, 100 + align * 100, 100 + align * 100 + h + 2, grey, red);
        EXPECT_TRUE(grey) << "align " << align;
        EXPECT_TRUE(red) << "align " << align;
        if (align == 0) {
            // Left aligned: the text begins at 400, with one pixel of slack for softened edges.
            EXPECT_GE(minX, 399);
            EXPECT_GT(maxX, 400 + w / 2);
        } else if (align == 1) {
            // Centred: ink should reach about w / 2 to both sides, and a quarter is asked for
            // because glyphs do not fill their full advance.
            EXPECT_LT(minX, 400 - w / 4);
            EXPECT_GT(maxX, 400 + w / 4);
        } else {
            EXPECT_LE(maxX, 402); // the shadow reaches one pixel further
            EXPECT_LT(minX, 400 - w / 2);
        }
    }
    // The helper has to leave normal alpha blending behind for whatever is drawn next.
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_ALPHA);
}

TEST_F(GlTest, ScreenshotIsAnRgbPngNamedAfterTheTime) {
    platform::SetColor(255, 0, 0);
    // Different halves make a mirrored picture or swapped red and blue channels visible in the
    // checks below.
    platform::DrawRect(0, 0, 400, 600);
    platform::SetColor(0, 0, 255);
    platform::DrawRect(400, 0, 400, 600);
    testsupport::TempDir dir;
    ccScreenShot(dir.Path());
    std::vector<std::string> names;
    for (const auto& name : platform::ListDir(dir.Path()))
        if (name != "." && name != "..") names.push_back(name);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(\d{4}-\d{2}-\d{2} \d{6} screenshot\.png)")))
        << names[0];
    std::string png = dir.Read(names[0]);
    // Guards the fixed offsets used next, up to byte 25.
    ASSERT_GT(png.size(), 26u);
    // A PNG opens with 8 signature bytes and a 4-byte chunk length, so the first chunk's name is
    // at 12. Its data starts at 16 with width and height, 4 bytes each, which puts the bit depth
    // at 24.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(int(uint8_t(png[24])), 8); // bit depth
    EXPECT_EQ(int(uint8_t(png[25])), 2); // colour type: RGB, no alpha
    platform::PixmapRef shot = platform::LoadPixmap(dir / names[0]);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 800);
    EXPECT_EQ(shot->height, 600);
    // PNG loses nothing, so no tolerance is allowed.
    EXPECT_TRUE(Near(Pixel(shot, 10, 300), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(Pixel(shot, 790, 300), {0, 0, 255}, 0));
}

TEST_F(GlTest, ErrorBoxOnScreenClosedByAScriptedKey) {
    testsupport::TempDir dir;
    ccErrorPath = dir.Path();
    ccGraphicalErrors = 1;
    {
        // The key arrives on the fake clock after the first frame of the box.
        platform::ScopedFakeClock clock(16);
        testsupport::ScopedInputScript script(dir.Write("keys.txt", "16 key_down 32\n"));
        ASSERT_TRUE(script.loaded) << script.error;
        ccReportRunTimeError("Line one\n\nLine three", 0);
    }
    // The path is a global, so it is emptied again to keep later reports out of this test's
    // folder.
    ccErrorPath = "";

    platform::PixmapRef frame = Frame(); // the box stays in the frame it was drawn into
    testsupport::SaveTestOutput(frame, "framework-error-box.png");
    EXPECT_TRUE(Near(Pixel(frame, 110, 340), {150, 150, 150})); // the box
    EXPECT_TRUE(Near(Pixel(frame, 702, 352), {0, 0, 0}));       // its shadow, 4 pixels out
    EXPECT_TRUE(Near(Pixel(frame, 50, 50), {255, 255, 255}));   // the screen around it
    EXPECT_TRUE(Near(Pixel(frame, 100, 300), {220, 220, 200})); // the outline
    // The message keeps its own line feeds, including the blank line, while the log puts CR LF
    // around it.
    EXPECT_NE(dir.Read("ErrorLog.txt").find("\r\nLine one\n\nLine three\r\n"), std::string::npos);
}

TEST_F(GlTest, MouseShowHideShowsTheSystemPointerOutsideTheWindowOnlyWithTheCustomPointer) {
    for (int custom : {1, 0}) {
        SCOPED_TRACE(custom ? "custom pointer" : "system pointer");
        TCoreInputHooks hooks;
        // Captured by value, because the hook is stored beyond this statement and must keep this
        // round's setting.
        hooks.customMousePointer = [custom] { return custom; };
        SetCoreInputHooks(hooks);
        // Starts from hidden, so a visible pointer after the leave event can come only from
        // ccMouseShowHide. With the system pointer in use it stays hidden.
        platform::HideMouse();
        while (platform::PollEvent()) { // only the pointer's own events below
        }
        platform::PostEvent({platform::EVENT_MOUSE_LEAVE, 0, 0, 0});
        ccMouseShowHide();
        EXPECT_EQ(MouseVisible, 1);
        EXPECT_EQ(platform::MouseShown(), custom == 1); // the game's pointer is not there to see
        // The opposite start for the enter event: shown first, so just the custom pointer case
        // should end up hidden.
        platform::ShowMouse();
        platform::PostEvent({platform::EVENT_MOUSE_ENTER, 0, 0, 0});
        ccMouseShowHide();
        EXPECT_EQ(MouseVisible, 0);
        EXPECT_EQ(platform::MouseShown(), custom == 0); // the game draws its own again
    }
    // Hooks and pointer are process-wide, so both are put back for the tests that follow.
    SetCoreInputHooks({});
    platform::ShowMouse();
}

} // namespace gl_test_cpp

// The text entry, the options screen's sliders and a tool tip on the real GL side, with the
// generated data folder. A few pixels are checked; each frame is kept for a person to look at.
#include "WidgetHarness.h"
#include "from_program.h"
#include "title_list_box.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/cc_files.h"
#include "framework/core_services.h"
#include "platform/render/TPixmap.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/window/graphics.h"
#include "widgets/TScrollBar.h"
#include "widgets/TSlider.h"
#include "widgets/TTextInput.h"
#include "widgets/TToolTip.h"

#include <gtest/gtest.h>

namespace controls_gl_test_cpp {

// Built during static initialisation, before any test runs; the text entry test appends the font's
// path to it.
const std::string kData = testsupport::FromProgram(SLEETWHISTLE_TEST_DATA_DIR);

// The tests save their frame before checking its pixels. A failed EXPECT does not end a test, so
// the picture is kept for a person to look at even when an earlier check has failed.
class ControlsSceneTest : public widgettest::WidgetGLTest {
protected:
    // The colour has to be set before Cls, which fills with the current one. The text entry test
    // relies on the exact values later, when it looks for untouched background beside the text.
    static void Background(int r, int g, int b) {
        platform::SetClsColor(r, g, b);
        platform::Cls();
    }
};

TEST_F(ControlsSceneTest, TextInputWithCursorAndDots) {
    Background(30, 40, 70);
    TTextInput editor;
    editor.MaxLength = 10;
    editor.Init(platform::LoadImageFont(kData + "/fonts/card.ttf", 60, 6), "abc", 250, 390, nullptr);
    editor.DrawDots = 1;
    editor.Draw();
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "widgets-text-input-dots.png");
    // TextWidth and TextHeight measure in the current font, so the editor's own font is selected
    // before the cursor's place is worked out.
    platform::SetImageFont(editor.Font);
    // The text starts at 250. The width of "abc" leads to the left edge of the underscore that
    // serves as cursor, and half an underscore more leads to its middle, away from its blended
    // ends.
    const int cursorX = 250 + platform::TextWidth("abc") + platform::TextWidth("_") / 2;
    // The cursor's cyan somewhere in the underscore's place, near the bottom of the line.
    bool cyan = false;
    // Walks down one pixel column through the height of the line and stops at the first cyan
    // pixel, so the test need not know how far down the font puts its underscore.
    for (int y = 390; y < 390 + platform::TextHeight("") && !cyan; ++y)
        cyan = testsupport::PixelNear(frame, cursorX, y, 0, 255, 255, 40);
    EXPECT_TRUE(cyan) << "no cursor at x " << cursorX;
    // The point is 10 pixels left of and 10 above the text's origin at (250, 390), so it must
    // still have the background's colour, with next to no tolerance.
    EXPECT_TRUE(testsupport::PixelNear(frame, 240, 380, 30, 40, 70, 2)) << "nothing left of the text";
}

// Covers the dot's place at both ends and the middle of its travel, then a value set by the
// pointer. The first three sliders stand at y 150, 230 and 310, and the dragged one follows at
// 390.
TEST_F(ControlsSceneTest, OptionsSlidersAndOneDragged) {
    Background(20, 30, 60);
    std::vector<TSliderRef> sliders;
    const int values[] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        sliders.push_back(TSlider::CreateSpecial("slider", "Dot", 111, 150 + 80 * i, 8, "Music", 5));
        sliders.back()->SetValue(values[i]);
    }
    TSliderRef dragged = TSlider::CreateSpecial("slider", "Dot", 111, 390, 8, "Detail", 5);
    Game->Mouse->x = 180;
    Game->Mouse->y = 400;
    Game->Mouse->b1 = 1;
    // The button field was written by hand and no Tick runs here, so the totals have to be brought
    // in line with it before Manage is called.
    Game->Mouse->CalcButtonTotals();
    EXPECT_EQ(dragged->Manage(), 1);
    // 61 / 224 is 0.272, which gives 27 of 100. The 119 is the slider's x of 111 plus 8, and 224
    // is the dot's whole travel, from 109 to 333.
    EXPECT_EQ(dragged->Value, 27); // (180 - 119) / 224
    sliders.push_back(dragged);
    for (const TSliderRef& slider : sliders)
        slider->Draw();
    platform::SetColor(255, 255, 0);
    platform::DrawRect(float(Game->Mouse->x), float(Game->Mouse->y), 3, 12); // where the pointer is
    platform::SetColor(255, 255, 255);
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "widgets-sliders.png");
    // Both samples lie in screen column 231: 221 + 10 on the slider at 50, and 109 + 10 + 112 on
    // the slider at 0, whose dot is far to the left. The same part of the bar is compared with and
    // without a dot, and the mask drops the alpha byte.
    const uint32_t dotCentre = platform::ReadPixel(frame, sliders[1]->DotX + 10, sliders[1]->DotY + 10);
    const uint32_t barOnly = platform::ReadPixel(frame, sliders[0]->DotX + 10 + 112, sliders[0]->DotY + 10);
    EXPECT_NE(dotCentre & 0xFFFFFF, barOnly & 0xFFFFFF) << "the dot differs from the bar under it";
    // Values 0, 50 and 100 put the dot at 109, 109 + 112 and 109 + 224.
    const int dotXs[] = {109, 221, 333};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sliders[i]->DotX, dotXs[i]);
}

TEST_F(ControlsSceneTest, ToolTipsFlippedAboveThePointerAndPushedLeft) {
    Background(40, 60, 40);
    // The colour is in alpha, red, green, blue order. At alpha 0xE0 a little of the green
    // background shows through, which is why the pixel checks at the end allow a difference of 30.
    WritePicture("tipbg.png", 220, 120, 0xE0303050u);
    auto makeTip = [&] {
        auto tip = std::make_shared<TToolTip>();
        tip->image = TGameImage::Create(dir / "tipbg.png", -1, 0);
        tip->Font = TFont::Create(UIFont, TColor::Create(255, 255, 200, 1.0f), TShadow::Create(2, 2, 0.6f), 0,
                                  nullptr, nullptr, "");
        tip->SetText("Match three gems to break the ice");
        return tip;
    };
    auto low = makeTip();
    // With the pointer 32 high at y 540, a tip of 120 below it would run past the bottom of the
    // 600-pixel screen, so it has to go above.
    Game->Mouse->h = 32;
    Game->Mouse->x = 200;
    Game->Mouse->y = 540;
    // Hovering for 120 calls is enough to bring the fade to its full level, checked below; a
    // half-faded tip would spoil the pixel checks.
    for (int i = 0; i < 120; ++i)
        low->Collide(1);
    auto right = makeTip();
    // From x 700 a tip 220 wide would reach 920, so it is pushed back until its right edge meets
    // 800.
    Game->Mouse->x = 700;
    Game->Mouse->y = 100;
    for (int i = 0; i < 120; ++i)
        right->Collide(1);
    // The tip ends 5 pixels above the pointer: 540 - 5 - 120 puts its top at 415, and the pixel
    // checked at y 418 is 3 pixels inside it.
    EXPECT_EQ(low->y, 540.0f - 5.0f - 120.0f);
    EXPECT_EQ(right->x, 800.0f - 220.0f);
    EXPECT_EQ(low->FadeLevel, 1.0f);
    EXPECT_GE(low->TextWrapped.size(), 2u);
    low->Draw();
    right->Draw();
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "widgets-tooltip.png");
    EXPECT_TRUE(testsupport::PixelNear(frame, 203, 418, 0x30, 0x30, 0x50, 30)) << "the low tip's corner";
    EXPECT_TRUE(testsupport::PixelNear(frame, 797, 180, 0x30, 0x30, 0x50, 30)) << "the right tip's edge";
}

TEST_F(ControlsSceneTest, ListBoxOverThePlayerManagersPicture) {
    const platform::ImageRef chooser = ccLoadBitmap(Game->ImagePath + "chooseplayer.png", -1);
    TListBoxRef list = TitleListBox();
    // Six rows fit, so showing row 8 as the last of them makes row 3 the first.
    list->SetIndex(8);
    EXPECT_EQ(list->TopIndex, 3);
    // Repaints the whole scene from black on each call, so nothing of the first frame can remain
    // in the second one.
    auto frameOf = [&](const std::string& name) {
        Background(0, 0, 0);
        platform::DrawImage(chooser, 80, 60);
        list->Draw();
        platform::PixmapRef frame = Grab();
        testsupport::SaveTestOutput(frame, "widgets-" + name + ".png");
        return frame;
    };
    platform::PixmapRef frame = frameOf("listbox");
    const int lh = list->LineHeight;
    // Row 8 is the sixth shown: its highlight is bluer than the grey rows above it.
    const uint32_t lit = platform::ReadPixel(frame, 240, 215 + 5 * lh + 3);
    const uint32_t grey = platform::ReadPixel(frame, 240, 215 + 4 * lh + 3);
    // Blue is the low byte and red the third one. Comparing blue minus red, not the plain values,
    // keeps the check independent of how bright the two rows are.
    EXPECT_GT(int(lit & 255) - int((lit >> 16) & 255), int(grey & 255) - int((grey >> 16) & 255) + 20);
    // Seven steps lead from row 8 to row 1. The key is released in a tick of its own, because a
    // key that stays down gives no further hit. The top row stays at 3 until the index passes it,
    // then follows it to 1.
    for (int i = 0; i < 7; ++i) {
        KeyHold(platform::vk::UP);
        Tick([&] { list->Manage(); });
        KeyRelease(platform::vk::UP);
        Tick([&] { list->Manage(); });
    }
    EXPECT_EQ(list->Index, 1);
    EXPECT_EQ(list->TopIndex, 1);
    frame = frameOf("listbox-up");
    const uint32_t top = platform::ReadPixel(frame, 240, 215 + 3);
    EXPECT_GT(int(top & 255) - int((top >> 16) & 255), 20) << "row 1 is the first shown";
    list->Kill();
}

TEST_F(ControlsSceneTest, ScrollBarBesideTheListItDrives) {
    Background(30, 30, 50);
    // SetArrows is given bare picture names, so the game's paths are pointed at the folder holding
    // the generated pictures before the bar is built.
    Game->ImagePath = dir.Path();
    Game->MenuPath = dir.Path();
    WritePicture("track.png", 24, 344, 0xFF404060u);
    WritePicture("knob.png", 20, 40, 0xFFE0C040u);
    WritePicture("up.png", 20, 20, 0xFF40A040u);
    WritePicture("down.png", 20, 20, 0xFF40A040u);
    WritePicture("down_down.png", 20, 20, 0xFFFF4040u);
    TListBoxRef list = TitleListBox();
    list->Strings.clear();
    for (int i = 0; i < 30; ++i)
        list->Strings.push_back("Row " + std::to_string(i));
    list->Limit = 6;
    // The range of 24 is the list's highest top row: 30 rows less the 6 shown.
    TScrollBarRef bar =
        TScrollBar::Create(TGameImage::Create(dir / "knob.png", -1, 0), 276, 24.0, 580, 215, 1);
    bar->SetBackground(TGameImage::Create(dir / "track.png", -1, 0), 578, 193);
    bar->SetArrows("up", "down", 300);
    list->ScrollBar = bar;
    // Starts one step short of the middle, so a single arrow click brings the value to 12 of 24.
    // ValueCalc brings Value in line with the slider before the click adds its step.
    bar->SliderSetPosition(11);
    bar->ValueCalc();
    TButtonRef down = bar->Menu->FindButton("down");
    // Ten pixels in from the corner is the middle of the 20-pixel arrow.
    Click(int(down->x) + 10, int(down->y) + 10);
    // The list's Manage alone is called: it has to run the attached bar, arrows included, and then
    // take its top row from the bar's value.
    Tick([&] { list->Manage(); });
    EXPECT_EQ(bar->Value, 12);
    EXPECT_EQ(list->TopIndex, 12);
    list->Draw();
    platform::PixmapRef frame = Grab();
    testsupport::SaveTestOutput(frame, "widgets-scrollbar.png");
    // Red comes from down_down.png; the arrow at rest would be green.
    EXPECT_TRUE(testsupport::PixelNear(frame, int(down->x) + 10, int(down->y) + 10, 255, 64, 64, 12))
        << "the pressed arrow";
    // The point is the middle of the 20 by 40 knob: 10 right of 580 and 20 below its top.
    EXPECT_TRUE(testsupport::PixelNear(frame, 590, 215 + bar->SliderPosition + 20, 0xE0, 0xC0, 0x40, 12))
        << "the slider half way";
    list->Kill();
}

} // namespace controls_gl_test_cpp

// The slider: the value from the pointer's place while a button is held over the bar, its limits,
// where the dot goes, and the options screen's sliders on the generated pictures.
#include "WidgetHarness.h"
#include "from_program.h"

#include "platform/render/draw.h"
#include "platform/system/system.h"
#include "platform/window/input.h"

#include "widgets/TSlider.h"

namespace slider_test_cpp {

using widgettest::WidgetTest;

// Places the pointer, sets the button state, runs one tick of Manage and compares its answer, the
// value and the dot's place. The bar is 200 px wide at (100, 300) with an inset of 8 px at both
// ends, so values 0 to 100 spread over the 184 px from x 108 to x 292. The last test replaces this
// slider with one on the generated pictures and repeats the arithmetic for a 240 px bar.
class SliderTest : public WidgetTest {
protected:
    TSliderRef slider;

    void SetUp() override {
        WidgetTest::SetUp();
        Game->ImagePath = dir.Path();
        WritePicture("bar.png", 200, 20, 0xFFFFFFFFu);
        WritePicture("dot.png", 20, 20, 0xFFFFFFFFu);
        slider = TSlider::CreateSpecial("bar", "dot", 100, 300, 8, "Music", 5);
    }
    // One tick with the pointer at (x, y) and the left button held or not; Manage's answer.
    int At(int x, int y, bool held) {
        MouseTo(x, y);
        // The held state is written straight into the mouse, so CalcButtonTotals must run before
        // the tick to bring the totals in line with it.
        Game->Mouse->b1 = held ? 1 : 0;
        Game->Mouse->CalcButtonTotals();
        int result = 0;
        Tick([&] { result = slider->Manage(); });
        return result;
    }
};

TEST_F(SliderTest, ValueFollowsAHeldButtonOverTheBar) {
    struct Row {
        int x, y;
        bool held;
        int result, value;
    };
    // The rows run in order on one slider, so a row that answers 0 expects the value left by the
    // row before. At x 109 the value is 1/184 of 100, about 0.54, which rounds to 1; at x 291 it
    // is about 99.46, which gives 99. The sensitive area is larger than the bar: it reaches 5 px
    // above and below, and past both ends, where the value is clamped.
    const Row rows[] = {
        {200, 310, true, 1, 50}, {108, 310, true, 1, 0},  {292, 310, true, 1, 100}, {150, 310, false, 0, 100},
        {91, 310, true, 1, 0},   {200, 295, true, 1, 50}, {310, 310, true, 0, 50},  {200, 294, true, 0, 50},
        {200, 324, true, 1, 50}, {200, 325, true, 0, 50}, {109, 310, true, 1, 1},   {291, 310, true, 1, 99},
        {89, 310, true, 0, 99},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(At(r.x, r.y, r.held), r.result) << r.x << "," << r.y;
        EXPECT_EQ(slider->Value, r.value) << r.x << "," << r.y;
    }
}

TEST_F(SliderTest, AButtonPressedElsewhereMovesTheValueOnlyWhileOverTheBar) {
    slider->SetValue(0);
    // The button goes down away from the bar and is still held when the pointer arrives there.
    At(50, 100, true);
    EXPECT_EQ(slider->Value, 0);
    EXPECT_EQ(At(200, 310, true), 1);
    EXPECT_EQ(slider->Value, 50);
    EXPECT_EQ(slider->MouseOver, 1);
    EXPECT_EQ(At(250, 400, true), 0) << "dragged off the bar";
    EXPECT_EQ(slider->Value, 50);
    EXPECT_EQ(slider->MouseOver, 0);
}

TEST_F(SliderTest, SetValueClampsAndTheDotFollows) {
    // The slider starts at 50: half of the 184 px past the inset, less half the dot's width.
    EXPECT_EQ(slider->DotX, 100 + 8 + 92 - 10);
    slider->SetValue(-5);
    EXPECT_EQ(slider->Value, 0);
    EXPECT_EQ(slider->DotX, 98);
    slider->SetValue(130);
    EXPECT_EQ(slider->Value, 100);
    EXPECT_EQ(slider->DotX, 282);
    // Moving the slider does not move the dot by itself; SetValue recomputes DotX from the new x,
    // 150 + 8 - 10 = 148.
    slider->x = 150;
    slider->y = 400;
    slider->SetValue(0);
    EXPECT_EQ(slider->DotY, 300) << "the dot's top is set once, at creation";
    EXPECT_EQ(slider->DotX, 148);
}

TEST_F(SliderTest, AnInactiveSliderNeitherReactsNorDrawsAndKeepsItsHoverFlag) {
    At(200, 310, false);
    EXPECT_EQ(slider->MouseOver, 1);
    slider->active = 0;
    EXPECT_EQ(At(120, 310, true), 0);
    EXPECT_EQ(slider->Value, 50);
    // The pointer is far from the bar, but an inactive slider leaves MouseOver as it was.
    EXPECT_EQ(At(600, 500, false), 0);
    EXPECT_EQ(slider->MouseOver, 1);
    recorder->calls.clear();
    slider->Draw();
    EXPECT_TRUE(recorder->calls.empty());
    slider->active = 1;
    slider->Draw();
    // The bar is drawn first and the dot over it.
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].x, 100.0f);
    EXPECT_EQ(recorder->calls[1].x, float(slider->DotX));
    EXPECT_EQ(recorder->calls[1].y, 300.0f);
}

TEST_F(SliderTest, MissingPicturesEndTheProgramNamingThePath) {
    EXPECT_THROW(TSlider::CreateSpecial("nobar", "dot", 0, 0, 8, "Sound", 5), widgettest::TReportedError);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Error loading bitmap " + dir.Path() + "nobar.png");
}

TEST_F(SliderTest, TheOptionsScreenSlidersOnTheGeneratedPictures) {
    Game->ImagePath = testsupport::FromProgram(SLEETWHISTLE_TEST_DATA_DIR) + "/graphics/";
    slider = TSlider::CreateSpecial("slider", "Dot", 111, 200, 8, "Music", 5);
    // The numbers below rest on this width: 240 - 2 * 8 = 224 px of travel from x 119, so x 231 is
    // exactly halfway.
    ASSERT_EQ(slider->w, 240);
    EXPECT_EQ(slider->name, "MUSIC");
    const std::pair<int, int> table[] = {{119, 0}, {100, 0}, {343, 100}, {360, 100}, {231, 50}};
    for (auto [x, value] : table) {
        At(x, 210, true);
        EXPECT_EQ(slider->Value, value) << x;
    }
    // DotX is the value's place less 10 px: 119 + 112 - 10 = 221 for 50.
    for (auto [value, dotX] : {std::pair{0, 109}, {50, 221}, {100, 333}}) {
        slider->SetValue(value);
        EXPECT_EQ(slider->DotX, dotX) << value;
    }
}

} // namespace slider_test_cpp

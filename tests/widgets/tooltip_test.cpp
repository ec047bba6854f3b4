// The tool tip: the rest before it comes up, its fade in and out, where it stands beside the
// pointer, its sound, and its text drawn with the image font.
#include "WidgetHarness.h"

#include "platform/render/draw.h"
#include "platform/system/system.h"
#include "platform/window/input.h"

#include "audio_fixtures.h"

#include "framework/cc_draw.h"
#include "widgets/TToolTip.h"

namespace tooltip_test_cpp {

using widgettest::WidgetTest;

// Drives one tip by calling Collide once per tick with a chosen pointer position; the tests then
// read its counter, fade level and place directly. Googletest builds a new fixture for each test,
// so each one starts with a tip that has not rested yet.
class ToolTipTest : public WidgetTest {
protected:
    TToolTip tip;

    void SetUp() override {
        WidgetTest::SetUp();
        // The expected positions below rest on this size: half of it centres the text, and the
        // full 200 and 100 decide the edge cases.
        tip.image = TGameImage::Create(WritePicture("tip.png", 200, 100, 0xFFFFFFFFu), -1, 0);
        const std::string wav = dir.Write("tip.wav", audiotest::Wav16(audiotest::Tone(80, 1, 8000), 1, 8000));
        tip.ToolTipSound = TGameSound::Create(wav, 0);
        tip.Font =
            TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr, nullptr, "");
        Game->Mouse->h = 32;
    }
    // The tip's state carries over between calls, so Over(50) followed by Over(1) is the same as
    // 51 ticks in a row. Passing 0 for over plays a pointer that has left.
    void Over(int ticks, int x = 100, int y = 100, int over = 1) {
        for (int i = 0; i < ticks; ++i) {
            Game->Mouse->x = x;
            Game->Mouse->y = y;
            Tick([&] { tip.Collide(over); });
            platform::AdvanceClock(20);
        }
    }
};

TEST_F(ToolTipTest, ComesUpAfterItsRestAndFadesOutOverTwentyFiveTicksAfterALeave) {
    Over(50);
    EXPECT_EQ(tip.Visible, 0) << "50 ticks of rest are not yet more than 50";
    Over(1);
    EXPECT_EQ(tip.Visible, 1);
    EXPECT_FLOAT_EQ(tip.FadeLevel, 0.02f);
    // At 0.02 a tick, 60 more steps would pass 1, so this also checks that the level stops there.
    Over(60);
    EXPECT_FLOAT_EQ(tip.FadeLevel, 1.0f);
    Over(1, 100, 100, 0);
    EXPECT_EQ(tip.CollideCounter, 0.0f) << "the rest starts again";
    EXPECT_EQ(tip.Visible, 1);
    Over(20); // back over, but resting again: still fading out
    EXPECT_EQ(tip.Visible, 1);
    // The leave tick, the 20 and these 4 make the 25 ticks of the fade, 0.04 each from a full
    // level.
    Over(4);
    EXPECT_EQ(tip.Visible, 0) << "gone after 25 ticks";
    EXPECT_EQ(tip.FadeLevel, 0.0f);
    EXPECT_EQ(Cues("tip.wav"), 1);
    // The 24 ticks over during the fade already counted as rest; with these 30 that makes 54, past
    // the 50 needed.
    Over(30);
    EXPECT_EQ(tip.Visible, 1) << "the rest of 50 ticks had passed again";
    EXPECT_EQ(Cues("tip.wav"), 2) << "one sound per appearance";
}

TEST_F(ToolTipTest, PlacedOnceItStaysWhereItCameUp) {
    Over(51, 100, 100);
    EXPECT_EQ(tip.x, 100.0f);
    EXPECT_EQ(tip.y, 100.0f + 32.0f + 5.0f);
    Over(10, 140, 120);
    EXPECT_EQ(tip.x, 100.0f);
    tip.SetCoordsOnceOnly = 0;
    Over(1, 140, 120);
    EXPECT_EQ(tip.x, 140.0f);
}

TEST_F(ToolTipTest, FlipsAboveNearTheBottomAndEndsAtTheRightEdge) {
    Over(51, 100, 470);
    EXPECT_EQ(tip.y, 470.0f - 5.0f - 100.0f) << "470 + 32 + 5 + 100 reaches 600";
    // Hides the tip by hand and restarts its rest, as a tip still showing would keep its first
    // place.
    tip.Visible = 0;
    tip.FadeLevel = 0;
    tip.CollideCounter = 0;
    // 650 + 200 would pass the right edge at 800, so x is held at 800 - 200 = 600.
    Over(51, 650, 100);
    EXPECT_EQ(tip.x, 600.0f);
    EXPECT_EQ(tip.y, 137.0f);
}

TEST_F(ToolTipTest, SetTextIsRefusedDuringAFade) {
    EXPECT_EQ(tip.SetText("one"), 1);
    // The tip appears on tick 51, so ten steps of 0.02 bring it to about 0.2 before the leave.
    Over(60);
    Over(1, 0, 0, 0);
    EXPECT_GT(tip.FadeLevel, 0.0f);
    EXPECT_EQ(tip.SetText("two"), 0);
    EXPECT_EQ(tip.Text, "one");
}

TEST_F(ToolTipTest, DrawsWrappedTextWithTheImageFontCentredOnThePicture) {
    platform::SetImageFont(nullptr);
    const std::string text = "A tip long enough to wrap over two lines";
    ASSERT_GT(platform::TextWidth(text), 200);
    ASSERT_EQ(tip.SetText(text), 1);
    ASSERT_EQ(tip.TextWrapped.size(), 2u);
    EXPECT_EQ(tip.Draw(), 0) << "not visible yet";
    // Stops partway through the fade in, at about 0.2, so the alpha check below can tell the fade
    // level from full opacity.
    Over(60, 50, 50);
    recorder->calls.clear();
    EXPECT_EQ(tip.Draw(), 1);
    std::vector<platform::DrawCall> texts;
    for (const auto& call : recorder->calls)
        if (call.kind == platform::DrawKind::Text) texts.push_back(call);
    ASSERT_EQ(texts.size(), 2u);
    const float lineHeight = float(platform::TextHeight(""));
    // Two lines are two line heights tall, so the block starts one line height above the picture's
    // middle at 50.
    const float top = tip.y + 50.0f - lineHeight;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(texts[i].text, tip.TextWrapped[i]);
        EXPECT_FLOAT_EQ(texts[i].x, tip.x + 100.0f - float(platform::TextWidth(tip.TextWrapped[i])) / 2.0f);
        EXPECT_FLOAT_EQ(texts[i].y, top + lineHeight * float(i));
        EXPECT_NEAR(texts[i].state.alpha, tip.FadeLevel, 1e-4);
    }
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(tip.Font->Color->Alpha, 1.0f) << "the font's colour keeps its own alpha";

    tip.Font->Shadow = TShadow::Create(1, 1, 0.5f);
    recorder->calls.clear();
    tip.Draw();
    int shadowed = 0;
    for (const auto& call : recorder->calls)
        shadowed += call.kind == platform::DrawKind::Text;
    EXPECT_EQ(shadowed, 4) << "a shadow pass and the text for each line";
}

} // namespace tooltip_test_cpp

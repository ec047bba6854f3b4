// The hint scroll on its own: its slides tick by tick, the ways to close it, U, what Hide gives
// back, the place of its text, the picture hint's thumbnail, and when "scroll" sounds.
#include "game_fixture.h"

#include "core/fonts.h"
#include "media/TMousePointer.h"
#include "platform/render/draw.h"
#include "platform/render/image.h"

namespace gametest {
namespace hint_scroll_test_cpp {

// Opens the scroll over a running level and steps it by calling HintScroll->Logic() directly, so
// the rest of the game stands still and a tick count speaks of the scroll alone. The helpers that
// look at the picture redraw it first and then search recorder->calls.
class HintScrollTest : public GameTest {
protected:
    // The cues of the level's start are dropped last, so CountCues in a test begins at zero.
    void SetUp() override {
        GameTest::SetUp();
        EnterLevel(10); // no item hint from level 10 on
        RunIntro();
        audio->Clear();
    }
    void Open(int hint, int withSound) {
        HintScroll->LoadSpecial(hint);
        HintScroll->Show(withSound);
    }
    // One tick of the scroll alone, with the core's input of a tick.
    int ScrollTick() {
        // A tick is 5 ms, so the 80 ticks of a slide make 400 ms. The old mouse hit is cleared
        // before DoPeekEvent takes in the posted events; a click posted between two ticks
        // therefore reaches the Logic call that follows, and that one alone.
        platform::AdvanceClock(5);
        Delta = 1.0f;
        Game->Mouse->ClearMouseHit();
        Game->Mouse->Manage();
        Game->DoPeekEvent();
        return HintScroll->Logic();
    }
    // ASSERT_EQ leaves just this helper when the scroll closes too early; the calling test goes
    // on, and its later checks may fail as well.
    void ScrollTicks(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(ScrollTick(), 0) << "still open at tick " << i;
    }
    void DrawScroll() {
        recorder->calls.clear();
        HintScroll->Draw();
    }
    // Where the body was drawn; -1 when it was not.
    float BodyY() {
        DrawScroll();
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Image && call.image == HintScroll->Image) return call.y;
        return -1.0f;
    }
    // Searches what is already recorded, so the caller must draw first, as OKDrawn does.
    bool Drawn(const platform::ImageRef& image) const {
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Image && call.image == image) return true;
        return false;
    }
    // Either picture counts, since the pointer may rest on the button. The scroll must be open:
    // once it has rolled up, Menu is empty and there is no button to ask for.
    bool OKDrawn() {
        DrawScroll();
        TButtonRef ok = HintScroll->Menu->FindButton("OK");
        return Drawn(ok->image->image) || (ok->ImageMouseOver && Drawn(ok->ImageMouseOver->image));
    }
    TButtonRef OK() const { return HintScroll->Menu->FindButton("OK"); }
    // The texts drawn, in order, without their shadows.
    std::vector<platform::DrawCall> Lines() {
        // A red of 255 keeps the text bodies and drops their darker shadows; the title "Hint" is
        // left out so that the count can be compared with TotalLines.
        DrawScroll();
        std::vector<platform::DrawCall> lines;
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Text && call.state.r == 255 && call.text != "Hint")
                lines.push_back(call);
        return lines;
    }
};

TEST_F(HintScrollTest, SlidesUpInFourHundredMillisecondsAndAClickAnywhereRollsItAway) {
    // Switched off beforehand, so that the pointer seen during the scroll is the work of Show, and
    // its absence at the end shows the former state given back.
    Game->Mouse->Off();
    Open(15, 1);
    EXPECT_EQ(CountCues("scroll"), 1) << "a hint during play sounds as it opens";
    EXPECT_FLOAT_EQ(BodyY(), 300.0f + 510.0f);
    EXPECT_EQ(Game->Mouse->Active, 1) << "the pointer shows while the scroll is open";
    EXPECT_FALSE(OKDrawn());

    // The click is taken in by tick 40, the middle of the slide: 40 of 80 ticks leave half of the
    // 510 pixels, so the body stands at 300 + 255.
    ScrollTicks(39);
    ClickAt(100, 100);
    ScrollTicks(1);
    EXPECT_NEAR(BodyY(), 300.0f + 255.0f, 0.5f);
    EXPECT_EQ(HintScroll->Unroll->Reverse, 0) << "a click during the opening slide does nothing";
    EXPECT_EQ(CountCues("buttonclick"), 0);
    EXPECT_FALSE(OKDrawn());
    EXPECT_EQ(OK()->Active, 0);

    ScrollTicks(39);
    EXPECT_EQ(OK()->Active, 0) << "tick 79";
    ScrollTicks(1);
    EXPECT_EQ(OK()->Active, 1) << "open after 80 ticks";
    EXPECT_FLOAT_EQ(BodyY(), 300.0f);
    EXPECT_TRUE(OKDrawn());

    ClickAt(100, 100);
    ScrollTicks(1);
    EXPECT_EQ(CountCues("buttonclick"), 1) << "OK's click for a click anywhere";
    EXPECT_EQ(CountCues("scroll"), 2) << "and the sound of the roll-up";
    EXPECT_EQ(HintScroll->Unroll->Reverse, 1);
    EXPECT_FALSE(OKDrawn());
    // A timer counting up ends once it has passed its length: the 81st tick.
    ScrollTicks(80);
    EXPECT_EQ(HintScroll->Active, 1);
    // The last tick of the roll-up comes after a long wait: closing restarts the logic clock, so
    // the wait is not caught up.
    platform::AdvanceClock(1000);
    // Counted from the tick after the click, this is the 81st, and Logic answers 1 for closed.
    // Image and Menu are released with it, so BodyY and OK can't be used from here on.
    EXPECT_EQ(ScrollTick(), 1);
    EXPECT_EQ(HintScroll->Active, 0);
    EXPECT_FALSE(HintScroll->Image);
    EXPECT_FALSE(HintScroll->Menu);
    EXPECT_EQ(Game->Mouse->Active, 0) << "hidden again, as before";
    // One more tick's time must give one logic tick. Had the clock not been restarted, the second
    // spent waiting would be counted here too.
    platform::AdvanceClock(5);
    Game->FixedRateLogic->Calc();
    EXPECT_NEAR(Game->FixedRateLogic->NumTicks, 1.0, 1e-6);
}

TEST_F(HintScrollTest, OKEnterAndAClickAnywhereEachRollItUpWithOneClick) {
    struct TCase {
        const char* name;
        std::function<void()> act;
    };
    // The actions run after Open, so the OK case asks for the button's place in the menu loaded
    // for its own round.
    const TCase cases[] = {
        {"click anywhere", [] { ClickAt(700, 40); }},
        {"right click anywhere",
         [] {
             Post(platform::EVENT_MOUSE_DOWN, 2, 700, 40);
             Post(platform::EVENT_MOUSE_UP, 2, 700, 40);
         }},
        {"OK", [this] { ClickAt(OK()->x + float(OK()->w / 2), OK()->y + float(OK()->h / 2)); }},
        {"Enter", [] { PressKey(vk::RETURN); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(16, 1);
        ScrollTicks(80);
        // Drops the "scroll" of the opening, which leaves the one of the roll-up to be counted.
        audio->Clear();
        c.act();
        ScrollTicks(1);
        EXPECT_EQ(HintScroll->Unroll->Reverse, 1);
        EXPECT_EQ(CountCues("buttonclick"), 1);
        EXPECT_EQ(CountCues("scroll"), 1);
        ScrollTicks(80);
        EXPECT_EQ(ScrollTick(), 1);
    }
}

TEST_F(HintScrollTest, UReplaysTheOpeningSlideAndHidesOKMeanwhile) {
    Open(17, 1);
    ScrollTicks(80);
    ASSERT_EQ(OK()->Active, 1);
    PressKey(platform::vk::U);
    ScrollTicks(1);
    EXPECT_EQ(OK()->Active, 0);
    EXPECT_EQ(HintScroll->Unroll->Reverse, 0);
    EXPECT_GT(BodyY(), 800.0f);
    // The tick that reads U puts the body back at the bottom, and the slide's 80 ticks follow it:
    // after 79 of them OK is still off, and the next one brings it back.
    ScrollTicks(79);
    EXPECT_EQ(OK()->Active, 0);
    ScrollTicks(1);
    EXPECT_EQ(OK()->Active, 1);
    EXPECT_FLOAT_EQ(BodyY(), 300.0f);
}

TEST_F(HintScrollTest, AShortMessageStartsTwentyPixelsLowerAndEveryMessageEndsAboveOK) {
    // Hint 8 wraps into three lines, hint 9 into two; the others into four at their scale.
    for (int hint : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 21}) {
        SCOPED_TRACE("hint " + std::to_string(hint));
        Open(hint, 0);
        ScrollTicks(80);
        std::vector<platform::DrawCall> lines = Lines();
        ASSERT_EQ(int(lines.size()), HintScroll->TotalLines);
        ASSERT_FALSE(lines.empty());
        const int first = HintScroll->TotalLines < 4 ? 260 : 240; // the body's top is at 70
        // TextHeight and TextWidth take no font and measure in the selected one, so the font of
        // the hint's lines is chosen first.
        platform::SetImageFont(LevelEndFont);
        const float h = float(platform::TextHeight("Ag"));
        const float s = HintScroll->TextScale;
        // A line shrinks about the middle of its unscaled box, and this turns the drawn top back
        // into the top of that box. With h 40 and s 0.85 the text is 34 high and drawn 3 pixels
        // lower, and (34 - 40) / 2 takes those 3 off again.
        EXPECT_NEAR(lines.front().y + (h * s - h) / 2.0f, float(first), 1.0f);
        for (size_t i = 0; i < lines.size(); ++i) {
            const float top = lines[i].y + (h * s - h) / 2.0f;
            EXPECT_NEAR(top, float(first + 30 * int(i)), 1.0f) << "line " << i;
            EXPECT_LE(lines[i].y + h * s, OK()->y - 4.0f) << "line " << i << " ends above OK";
            EXPECT_LE(float(platform::TextWidth(lines[i].text)) * s, 300.0f) << "line " << i;
        }
        EXPECT_GE(s, 0.75f);
        // The largest scale that fits: one step up would not.
        if (s < 1.0f) {
            // Wraps the message again at the next scale, since larger letters may need another
            // line, which moves both the first line and the last.
            const TStringArray wider = ccWordWrapArray({THintScroll::Message(hint)}, 300, nullptr, s + 0.05f);
            const float lastTop =
                float(THintScroll::FirstLineY(460, int(wider.size())) + 30 * (int(wider.size()) - 1));
            // The bottom of the last line is its box's top plus half the plain height and half the
            // scaled one. From s 0.85 the step goes to 0.9, which gives lastTop + 0.95 h.
            EXPECT_GT(lastTop + h * (1.0f + s + 0.05f) / 2.0f, OK()->y - 4.0f);
        }
        // Closes at once, without the ticks of a roll-up, so the next hint starts from a closed
        // scroll.
        HintScroll->Kill();
    }
}

TEST_F(HintScrollTest, ThePictureHintShowsTheThumbnailOfThePictureJustUnlockedInItsFrame) {
    struct TCase {
        int levelAfterWin;
        const char* thumbnail;
    };
    for (TCase c : {TCase{6, "THUMB1"}, TCase{56, "THUMB11"}}) {
        // The level is set before Open because the thumbnail depends on it. Both cases fit (level
        // - 1) / 5: level 6 gives 1 and level 56 gives 11.
        GameScreen->Player.Level = c.levelAfterWin;
        Open(21, 1);
        ScrollTicks(80);
        ASSERT_TRUE(HintScroll->Icon && HintScroll->Frame);
        EXPECT_EQ(HintScroll->Icon->name, c.thumbnail);
        DrawScroll();
        bool framed = false;
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Image && call.image == HintScroll->Frame->image)
                framed = call.x == 396.0f && call.y == 190.0f + 4.0f;
        EXPECT_TRUE(framed) << c.thumbnail;
        HintScroll->Kill();
    }
}

} // namespace hint_scroll_test_cpp
} // namespace gametest

// The slide show's effects and timing, its letterbox, and the lines of text that slide between
// points.
#include "effects_fixture.h"

#include "media/TSlideLine.h"
#include "media/TSlideShow.h"

namespace slide_show_test_cpp {

using mediatest::EffectsTest;
using mediatest::WritePicture;
using Effect = TTransitionEffect;

// Both pictures are 30 high but differ in width, 40 against 50. Some tests replace the show with a
// fresh one halfway, so nothing may keep an old slide and expect the new show to know it.
class SlideShowTest : public EffectsTest {
protected:
    std::string first, second;
    // This runs while the fixture is being constructed, before SetUp, so the show is created
    // before the pictures exist on disk.
    TSlideShowRef show = TSlideShow::Create();

    void SetUp() override {
        EffectsTest::SetUp();
        first = WritePicture(dir, "first.png", 40, 30);
        second = WritePicture(dir, "second.png", 50, 30);
    }

    // The length is given in milliseconds, but Create stores it in ticks of 5 ms, so 1000 becomes
    // a Length of 200. The scroll and zoom speeds apply per tick and are set directly on the
    // effect.
    static TTransitionEffectRef Make(int type, int ms, float scrollX = 0, float zoom = 0) {
        TTransitionEffectRef effect = Effect::Create(type, ms);
        effect->ScrollSpeedX = scrollX;
        effect->ZoomSpeed = zoom;
        return effect;
    }

    // The results of Manage are dropped here, so a test that cares about a slide change or the end
    // of the show calls Manage itself for that tick.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            show->Manage();
    }
};

// Manage answers 0 while a slide runs, 2 on the tick that brings in the next slide and 1 on the
// tick that ends the show.
TEST_F(SlideShowTest, AHoldOf1000MsRuns200TicksThenTheNextSlideTakesOver) {
    auto a = show->AddSlide(first, 0, 1, nullptr, Make(Effect::PLAIN, 1000), nullptr, "a");
    auto b = show->AddSlide(second, 0, 1, nullptr, Make(Effect::PLAIN, 1000), nullptr, "b");
    EXPECT_EQ(std::make_tuple(a->x, a->y), std::make_tuple(400.0f, 300.0f)) << "centred";
    // These are ticks 1 to 199. The 200th is the separate call below, which must report the
    // change. ASSERT stops at the first wrong tick instead of repeating the failure.
    for (int tick = 1; tick < 200; ++tick)
        ASSERT_EQ(show->Manage(), 0) << tick;
    EXPECT_EQ(show->Manage(), 2);
    EXPECT_EQ(show->GetCurrentSlide(), b);
    EXPECT_EQ(b->LastSlide, a);
    Ticks(199);
    EXPECT_EQ(show->Manage(), 1);
    EXPECT_EQ(show->Finished, 1);
    EXPECT_EQ(show->GetCurrentSlide(), b) << "the last slide stays current";
    // The end is reported once: after the 1 above, a finished show answers 0 again.
    EXPECT_EQ(show->Manage(), 0);
    recorder->calls.clear();
    EXPECT_EQ(show->Draw(), 0);
    EXPECT_TRUE(recorder->calls.empty()) << "a finished show draws nothing";
}

TEST_F(SlideShowTest, TheOvershootOfATickCountsInTheNextEffect) {
    // The hold is kept in a variable because the check below compares CurrentEffect with this very
    // object.
    auto hold = Make(Effect::PLAIN, 1000);
    auto slide = show->AddSlide(first, 0, 1, Make(Effect::IN_FROM_BLACK, 10), hold, nullptr, "");
    // Each Manage call now counts for one and a half ticks. The fade is 10 ms, or 2 ticks, so the
    // second call passes its end by 1.0, and that remainder must appear in the counter of the hold
    // rather than be lost.
    Delta = 1.5f;
    Ticks(2); // 3.0 ticks against a length of 2
    EXPECT_EQ(slide->CurrentEffect, hold);
    EXPECT_FLOAT_EQ(slide->Counter, 1.0f);
}

TEST_F(SlideShowTest, AUserHookReturning0FreezesMotionButNotTime) {
    auto slide = show->AddSlide(first, 0, 1, nullptr, Make(Effect::PLAIN, 1000, 2.0f, 0.01f), nullptr, "");
    // A hook result of 0 holds back the scroll and the zoom of the slide, while its counter still
    // advances, so a frozen slide still ends on time.
    slide->UserManage = [](TSlide&) { return 0; };
    Ticks(10);
    EXPECT_EQ(std::make_tuple(slide->x, slide->scale), std::make_tuple(400.0f, 1.0f));
    EXPECT_FLOAT_EQ(slide->Counter, 10);
    slide->UserManage = nullptr;
    // Only these ten ticks move the slide: 10 times 2 takes x from 400 to 380, since a positive
    // scroll speed moves the picture left, and 10 times 0.01 takes the scale from 1 to 1.1.
    Ticks(10);
    EXPECT_FLOAT_EQ(slide->x, 400 - 20);
    EXPECT_FLOAT_EQ(slide->scale, 1.1f);
}

TEST_F(SlideShowTest, ACrossFadeDrawsThePreviousSlideSolidAndItselfRisingBothMoving) {
    auto a = show->AddSlide(first, 0, 1, nullptr, Make(Effect::PLAIN, 100, 1.0f), nullptr, "a");
    auto b = show->AddSlide(second, 0, 1, Make(Effect::CROSS_FADE, 1000, 2.0f), nullptr, nullptr, "b");
    // The hold of the first slide is 100 ms, so 20 ticks use it up exactly and the cross-fade
    // begins with its counter at 0.
    Ticks(20);
    ASSERT_EQ(show->GetCurrentSlide(), b);
    // The position is measured here so that the check below covers just the movement made during
    // the cross-fade.
    float aX = a->x;
    // 50 of the 200 ticks of the fade give an alpha of 0.25. In that time the old slide moves 50
    // at its own speed of 1 and the new one 100 at its speed of 2.
    Ticks(50);
    EXPECT_FLOAT_EQ(a->x, aX - 50) << "the previous slide keeps moving";
    EXPECT_FLOAT_EQ(b->x, 400 - 100);
    show->Draw();
    auto draws = ImageDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The order matters: the old slide has to be drawn first, since the new one is blended over
    // it.
    EXPECT_EQ(draws[0].image, a->Image->image);
    EXPECT_EQ(draws[0].state.blend, platform::BLEND_SOLID);
    EXPECT_EQ(draws[1].image, b->Image->image);
    EXPECT_EQ(draws[1].state.blend, platform::BLEND_ALPHA);
    EXPECT_FLOAT_EQ(draws[1].state.alpha, 0.25f);
}

TEST_F(SlideShowTest, InFromBlackAndOutToBlackDimTheScreen) {
    struct Case {
        int type;
        // A negative value marks the effect that must draw no rectangle at all. The others follow
        // from 50 of 200 ticks: fading in leaves 1 - 0.25 of the black, fading out has reached
        // 0.25.
        float dim; // after a quarter of the effect
    } cases[] = {{Effect::IN_FROM_BLACK, 0.75f}, {Effect::OUT_TO_BLACK, 0.25f}, {Effect::PLAIN, -1}};
    for (const Case& c : cases) {
        // A new show for each case keeps the slide under test the first and current one.
        show = TSlideShow::Create();
        show->AddSlide(first, 0, 1, Make(c.type, 1000), nullptr, nullptr, "");
        Ticks(50);
        recorder->calls.clear();
        show->Draw();
        auto rects = Calls(platform::DrawKind::Rect);
        if (c.dim < 0) {
            EXPECT_TRUE(rects.empty());
            continue;
        }
        ASSERT_EQ(rects.size(), 1u) << c.type;
        EXPECT_FLOAT_EQ(rects[0].state.alpha, c.dim) << c.type;
        EXPECT_EQ(rects[0].state.r, 0);
    }
}

TEST_F(SlideShowTest, ALetterboxFramesTheBandWithTwoBlackBars) {
    show->AddSlide(first, 0, 1, nullptr, Make(Effect::PLAIN, 1000), nullptr, "");
    // At 400 the remaining 200 of the 600 screen lines are split into two bars of 100, at y 0 and
    // y 500. A band as high as the screen, a higher one and a height of 0 all give no bars.
    for (int height : {400, 700, 600, 0}) {
        show->LetterBoxHeight = height;
        recorder->calls.clear();
        EXPECT_EQ(show->Draw(), 1);
        auto rects = Calls(platform::DrawKind::Rect);
        if (height != 400) {
            EXPECT_TRUE(rects.empty()) << height << ": no bar of no height";
            continue;
        }
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(std::make_tuple(rects[0].x, rects[0].y, rects[0].w, rects[0].h),
                  std::make_tuple(0.0f, 0.0f, 800.0f, 100.0f));
        EXPECT_EQ(std::make_tuple(rects[1].x, rects[1].y, rects[1].w, rects[1].h),
                  std::make_tuple(0.0f, 500.0f, 800.0f, 100.0f));
        EXPECT_EQ(rects[0].state.r + rects[0].state.g + rects[0].state.b, 0);
        int r, g, b;
        // The bars are drawn in black, so the draw colour must be white again afterwards or later
        // pictures would be tinted.
        platform::GetColor(r, g, b);
        EXPECT_EQ(r, 255);
    }
}

TEST_F(SlideShowTest, ACopyOfAnEffectDoesNotZoom) {
    auto effect = Make(Effect::OUT_TO_BLACK, 500, 3.0f, 0.5f);
    effect->ScrollSpeedY = 4;
    effect->MaskStartSize = 2;
    effect->MaskEndSize = 3;
    effect->MaskAndFade = 1;
    auto copy = effect->CreateCopy();
    // The length is copied in ticks: 500 ms became 100 when the effect was made, and must not be
    // converted a second time.
    EXPECT_EQ(std::make_tuple(copy->EffectType, copy->Length, copy->ScrollSpeedX, copy->ScrollSpeedY),
              std::make_tuple(Effect::OUT_TO_BLACK, 100, 3.0f, 4.0f));
    EXPECT_EQ(std::make_tuple(copy->MaskStartSize, copy->MaskEndSize), std::make_tuple(2.0f, 3.0f));
    // The zoom speed and MaskAndFade were set on the source, yet the copy starts with both at 0; a
    // caller that wants them has to set them again.
    EXPECT_EQ(copy->ZoomSpeed, 0.0f);
    EXPECT_EQ(copy->MaskAndFade, 0);
}

TEST_F(SlideShowTest, ShowsAndSlidesMissingPartsNeitherCrashNorHang) {
    // An empty show ends on its first tick.
    EXPECT_EQ(show->Manage(), 1);
    EXPECT_EQ(show->Finished, 1);
    EXPECT_EQ(show->Draw(), 0);

    // A slide without effects ends at once and draws nothing.
    auto bare = TSlide::Create(first, 0, 1, nullptr, nullptr, nullptr, "");
    EXPECT_EQ(bare->Manage(), 1);
    recorder->calls.clear();
    bare->Draw();
    EXPECT_TRUE(recorder->calls.empty());

    // A cross-fade on the first slide rises from black.
    show = TSlideShow::Create();
    auto lone = show->AddSlide(first, 0, 1, Make(Effect::CROSS_FADE, 1000, 1.0f), nullptr, nullptr, "");
    Ticks(100);
    recorder->calls.clear();
    show->Draw();
    auto rects = Calls(platform::DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // With no previous slide to draw underneath, a black rectangle as wide as the screen takes its
    // place, and after 100 of 200 ticks the picture is half risen over it.
    EXPECT_EQ(rects[0].w, 800);
    EXPECT_EQ(rects[0].state.r, 0);
    ASSERT_EQ(ImageDraws().size(), 1u);
    EXPECT_FLOAT_EQ(ImageDraws()[0].state.alpha, 0.5f);

    // An effect of no length is complete.
    show = TSlideShow::Create();
    show->AddSlide(first, 0, 1, Make(Effect::IN_FROM_BLACK, 0), Make(Effect::PLAIN, 1000), nullptr, "");
    recorder->calls.clear();
    // Draw comes before any Manage, so the effect of length 0 is still current. Its progress must
    // count as complete, leaving black at alpha 0, instead of being divided by the length.
    show->Draw();
    rects = Calls(platform::DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].state.alpha, 0.0f);
    EXPECT_EQ(show->Manage(), 0);
    EXPECT_EQ(show->GetCurrentSlide()->CurrentEffect->Length, 200) << "past the empty effect at once";
}

class SlideLineTest : public EffectsTest {};

TEST_F(SlideLineTest, ALineSlidesFromItsStartToItsEnd) {
    TSlideLineList list;
    auto line = list.Add("Hello", 100, 700, 100, 300, 1000);
    // Before Start a line rests at its end point, so a list that is drawn without being started
    // shows its text in the final place.
    EXPECT_FLOAT_EQ(line->GetY(), 300) << "not started: at its end";
    list.Start();
    EXPECT_FLOAT_EQ(line->GetY(), 700);
    // 1000 ms are 200 ticks, so these 100 cover half the way from 700 to 300, which is 500. The
    // next 100 finish the line and clear Active.
    for (int tick = 0; tick < 100; ++tick)
        list.Manage();
    EXPECT_FLOAT_EQ(line->GetY(), 500);
    EXPECT_FLOAT_EQ(line->GetX(), 100);
    for (int tick = 0; tick < 100; ++tick)
        list.Manage();
    EXPECT_EQ(line->Active, 0);
    EXPECT_FLOAT_EQ(line->GetY(), 300);
}

TEST_F(SlideLineTest, ASecondPhaseStartsAtItsOwnStart) {
    TSlideLine line;
    line.InitLine("two", 0, 0, 100, 0, 100);
    // The second phase starts at 500, far from the 100 where the first ends. A phase therefore
    // jumps to its own start and does not carry on from the last position.
    line.AddPhaseSpecial(500, 500, 600, 500, 100);
    line.Start();
    // Each phase lasts 100 ms, or 20 ticks. Ten ticks are half of the way to 100, and the next ten
    // end phase 0 and enter phase 1 at its start.
    for (int tick = 0; tick < 10; ++tick)
        line.Manage();
    EXPECT_FLOAT_EQ(line.GetX(), 50);
    for (int tick = 0; tick < 10; ++tick)
        line.Manage();
    EXPECT_EQ(line.CurrentPhase, 1);
    EXPECT_FLOAT_EQ(line.GetX(), 500);
    EXPECT_FLOAT_EQ(line.GetY(), 500);
}

TEST_F(SlideLineTest, PhasesBeyondTheFiftiethAreIgnored) {
    TSlideLine line;
    line.InitLine("many", 0, 0, 1, 1, 100);
    // InitLine has already made the first phase, so the loop starts at 1 and adds 49 more. The
    // last one runs from 49 to 50.
    for (int phase = 1; phase < TAnimation::MAX_PHASES; ++phase)
        line.AddPhaseSpecial(phase, phase, phase + 1, phase + 1, 100);
    ASSERT_EQ(line.TotalPhases, 50);
    // Were this phase stored, the resting line would be at 999 instead of 50.
    line.AddPhaseSpecial(999, 999, 999, 999, 100);
    EXPECT_EQ(line.TotalPhases, 50);
    EXPECT_FLOAT_EQ(line.GetX(), 50) << "still ends where the fiftieth phase ends";
}

TEST_F(SlideLineTest, ANewListColourRecoloursEveryLine) {
    TSlideLineList list;
    list.Add("one", 0, 0, 10, 10, 100);
    list.Add("two", 0, 20, 10, 30, 100);
    // The colour is changed after both lines were added, so the list must hand it on when it
    // draws. The lines were not started and appear at their end points.
    list.Color->Set(10, 20, 30, 1);
    list.Draw();
    auto texts = Calls(platform::DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    for (const auto& t : texts)
        EXPECT_EQ(std::make_tuple(t.state.r, t.state.g, t.state.b), std::make_tuple(10, 20, 30));
    EXPECT_EQ(std::make_tuple(texts[1].x, texts[1].y), std::make_tuple(10.0f, 30.0f));
    int r, g, b;
    platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

} // namespace slide_show_test_cpp

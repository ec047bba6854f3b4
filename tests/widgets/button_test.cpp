// Image buttons: the hit area, one click per press, sounds, the OK keys, states, glows, loading
// and how each look is drawn.
#include "WidgetHarness.h"

#include "core/TGame.h"
#include "core/fonts.h"
#include "framework/core_services.h"
#include "media/TMousePointer.h"
#include "platform/render/draw.h"
#include "platform/window/input.h"
#include "widgets/TButton.h"

namespace button_test_cpp {

using namespace widgettest;

// Each ManageAt is one tick of 5 ms, so tick counts in these tests are also times: 20 ticks are
// 100 ms.
class ButtonTest : public WidgetTest {
protected:
    // The generated 110 x 40 "OK" button with its hover picture and sounds, at (100, 100).
    TButtonRef MakeOK(float atX = 100, float atY = 100) {
        auto button = std::make_shared<TButton>();
        // With this flag the pictures are looked up below Game->MenuPath, which is why some tests
        // point that path at their own folder while loading; sounds still come from
        // Game->SoundPath.
        button->UseMenuPath = 1;
        button->Load("OK", "OKMO", "buttonMO", "buttonclick", 0, 0, 1);
        button->MoveTo(atX, atY);
        return button;
    }
    // Ticks with the pointer at (x, y), managing the buttons in order; the clicks seen.
    int ManageAt(int x, int y, std::initializer_list<TButtonRef> buttons) {
        // The move is queued behind whatever the test posted before. Since the step runs only
        // after the whole queue is drained, a press posted earlier still counts at (x, y).
        MouseTo(x, y);
        int clicks = 0;
        Tick([&] {
            for (const auto& button : buttons) {
                button->Manage();
                // Clicked is read straight after each Manage, so a click is counted in the tick it
                // happens.
                clicks += button->Clicked;
            }
        });
        return clicks;
    }
};

TEST_F(ButtonTest, HitAreaTakesTheLeftAndTopEdgesOnly) {
    TButtonRef plain = MakeOK(), offset = MakeOK(), boxed = MakeOK();
    offset->offx = 10;
    offset->offy = 5;
    // This box is in screen coordinates, not relative to the button: it is hit at (0, 0) and no
    // longer at (150, 120), inside the picture.
    boxed->SetBoundingBox(0, 0, 20, 10, 0);
    // A 110 x 40 button at (100, 100) covers 100 to 209 across and 100 to 139 down, so 209 hits
    // and 210 misses. The offsets of 10 and 5 shift that to 110 to 219 and 105 to 144.
    struct Case {
        TButtonRef button;
        int x, y;
        int over;
    } cases[] = {
        {plain, 100, 100, 1},  {plain, 209, 139, 1},  {plain, 210, 120, 0},  {plain, 150, 140, 0},
        {plain, 99, 120, 0},   {plain, 150, 99, 0},   {offset, 110, 105, 1}, {offset, 219, 144, 1},
        {offset, 109, 120, 0}, {offset, 220, 120, 0}, {offset, 150, 145, 0}, {boxed, 0, 0, 1},
        {boxed, 19, 9, 1},     {boxed, 20, 5, 0},     {boxed, 5, 10, 0},     {boxed, 150, 120, 0},
    };
    for (const auto& c : cases) {
        ManageAt(c.x, c.y, {c.button});
        EXPECT_EQ(c.button->MouseOver, c.over) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, OnePressClicksOneButtonOnce) {
    // The two overlap at (150, 120), so only the order in which they are managed decides which one
    // gets the press.
    TButtonRef first = MakeOK(), second = MakeOK(120, 110);
    MouseTo(150, 120);
    // Five presses wait in the queue for one tick. The first button has to take them all: one left
    // over would click the second.
    for (int i = 0; i < 5; ++i)
        Press(1);
    EXPECT_EQ(ManageAt(150, 120, {first, second}), 1);
    EXPECT_EQ(first->Clicked, 1) << "the first managed takes the press";
    EXPECT_EQ(second->Clicked, 0);
    EXPECT_EQ(ClickSounds(), 1);
    // No new press is posted here, and Tick clears old hits, so a button that clicked on the held
    // state would show up.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ManageAt(150, 120, {first, second}), 0) << "held down, no more clicks";
    Release(1);
    for (int button : {2, 3}) {
        Press(button);
        EXPECT_EQ(ManageAt(150, 120, {first}), 1) << "button " << button;
        Release(button);
    }
}

TEST_F(ButtonTest, DragOnOrOffClicksOnlyOnAPressOverTheButton) {
    TButtonRef button = MakeOK();
    // Posted before the pointer is moved onto the button, but drained in the same tick as the
    // move.
    Press(1);
    EXPECT_EQ(ManageAt(150, 120, {button}), 1) << "the click comes with the press";
    ManageAt(400, 400, {button});
    Release(1);
    EXPECT_EQ(ManageAt(400, 400, {button}), 0);
    // The pointer is still at (400, 400), and the next tick there drops the unused hit. When the
    // pointer then enters with the mouse button held, there is nothing left to click with.
    Press(1);
    ManageAt(400, 400, {button});
    int clicks = ManageAt(150, 120, {button});
    Release(1);
    clicks += ManageAt(150, 120, {button});
    EXPECT_EQ(clicks, 0) << "a press made elsewhere";
    EXPECT_EQ(ClickSounds(), 1);
    // The entries are the first tick and the drag back onto the button; the ticks spent on it in
    // between add none.
    EXPECT_EQ(HoverSounds(), 2) << "once per entry";
}

TEST_F(ButtonTest, HoverSoundPlaysOncePerEntryAndNotAfterASilentTick) {
    TButtonRef button = MakeOK();
    for (int i = 0; i < 3; ++i)
        ManageAt(150, 120, {button});
    EXPECT_EQ(HoverSounds(), 1);
    ManageAt(10, 10, {button});
    ManageAt(150, 120, {button});
    EXPECT_EQ(HoverSounds(), 2) << "again after coming back";

    ManageAt(10, 10, {button});
    MouseTo(150, 120);
    Press(1);
    // This tick both enters the button and clicks it, so the normal tick after it finds the
    // pointer already over and has no entry to sound.
    Tick([&] { button->ManageNoSound(); });
    EXPECT_EQ(button->MouseOver, 1);
    EXPECT_EQ(button->Clicked, 1);
    ManageAt(150, 120, {button});
    EXPECT_EQ(HoverSounds(), 2) << "the silent tick set the hover state";
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(ButtonTest, OkKeysClickOnceAndTakeEnterAndSpace) {
    TButtonRef button = MakeOK(), other = MakeOK(500, 500);
    // The second button lies far from the pointer, so only a key left over by the first could
    // click it.
    button->OKButton = other->OKButton = 1;
    MouseTo(150, 120);
    Press(1);
    KeyPress(platform::vk::RETURN);
    KeyPress(platform::vk::SPACE);
    EXPECT_EQ(ManageAt(150, 120, {button, other}), 1) << "press, Enter and Space: one click";
    EXPECT_EQ(ClickSounds(), 1);
    // The mouse press alone was enough for the click, yet both keys were used up with it.
    EXPECT_EQ(ManageAt(10, 10, {button, other}), 0) << "Space is not left over for the next tick";

    // The first button now refuses to click on Space but still takes it. The second would accept
    // Space, so a total of 0 shows that it never got the key.
    button->OKButtonUseSpace = 0;
    KeyPress(platform::vk::SPACE);
    EXPECT_EQ(ManageAt(10, 10, {button, other}), 0) << "taken, and seen by no later OK button";
    KeyPress(platform::vk::RETURN);
    EXPECT_EQ(ManageAt(10, 10, {button, other}), 1);
    EXPECT_EQ(button->MouseOver, 1) << "a simulated click shows the hover look";
}

TEST_F(ButtonTest, HeldEnterClicksOnce) {
    TButtonRef button = MakeOK();
    button->OKButton = 1;
    KeyHold(platform::vk::RETURN);
    int clicks = 0;
    // 200 ticks are one second. A repeat comes at ticks 5, 15 and so on up to 195, 20 in all, and
    // none of them may count as a new press of Enter.
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 5) platform::PostEvent({platform::EVENT_KEY_REPEAT, platform::vk::RETURN, 0, 0});
        clicks += ManageAt(10, 10, {button});
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, InactiveAndDisabledButtons) {
    TButtonRef button = MakeOK();
    button->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    ManageAt(150, 120, {button});
    EXPECT_EQ(button->Glow, 0.5f);
    // The pointer stays over the button, so the hover state must go because of Active alone. The
    // glow loses one step in that tick: 0.5 - 0.005 = 0.495.
    button->Active = 0;
    Press(1);
    EXPECT_EQ(ManageAt(150, 120, {button}), 0);
    EXPECT_FLOAT_EQ(button->Glow, 0.495f) << "the glow keeps fading";
    EXPECT_EQ(button->MouseOver, 0);

    button->Active = 1;
    button->Disabled = 1;
    // Each tick clears the hits, so every check needs a press of its own; the refused one above is
    // not carried over.
    Press(1);
    EXPECT_EQ(ManageAt(150, 120, {button}), 1) << "ClickDisabled lets it click";
    button->ClickDisabled = 0;
    Press(1);
    EXPECT_EQ(ManageAt(150, 120, {button}), 0);
}

TEST_F(ButtonTest, PressedPictureRefusesClicksWhileItShows) {
    WritePicture("OK_down.png", 110, 40, 0xFF00FF00u);
    for (int clickWhenDown : {0, 1}) {
        TButtonRef button = MakeOK();
        // The picture was written to the test's folder, so the path points there just for this
        // load and then goes back for the next MakeOK.
        Game->MenuPath = dir.Path();
        button->LoadMouseClick("OK_down", 100);
        Game->MenuPath = DataDir() + "menus/";
        button->ClickWhenDown = clickWhenDown;
        Press(1);
        EXPECT_EQ(ManageAt(150, 120, {button}), 1);
        // 100 ms at 5 ms a tick make 20, and the tick of the click already takes one.
        EXPECT_EQ(button->MouseClickCounter, 19.0f) << "20 ticks, one gone in the clicking tick";
        ManageAt(150, 120, {button});
        Press(1);
        // The counter is still running here, so the press is refused with ClickWhenDown 0 and
        // accepted with 1.
        EXPECT_EQ(ManageAt(150, 120, {button}), clickWhenDown);
        // Twenty ticks are enough in both passes, even if the accepted second click started the
        // count again.
        for (int i = 0; i < 20; ++i)
            ManageAt(150, 120, {button});
        Press(1);
        EXPECT_EQ(ManageAt(150, 120, {button}), 1) << "after 20 ticks";
    }
}

TEST_F(ButtonTest, FixedGlowFadesOutAndAutoGlowPulses) {
    TButtonRef fixed = MakeOK(), pulsing = MakeOK(300, 300);
    fixed->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    pulsing->SetAutoGlow(0.0f, 0.3f, 1.0f, 1);
    // Only the fixed glow is started here; the pulsing one is first managed in the loop, so its
    // ticks count from 1.
    ManageAt(150, 120, {fixed});
    int peakTick = 0;
    float peak = 0;
    for (int tick = 1; tick <= 180; ++tick) {
        ManageAt(10, 10, {fixed, pulsing});
        // 0.5 fading by 0.005 a tick lasts 100 ticks: one step is left after 99, and after 100
        // nothing but rounding.
        if (tick == 99) {
            EXPECT_GT(fixed->Glow, 0.0f);
        }
        if (tick == 100) {
            EXPECT_NEAR(fixed->Glow, 0.0f, 1e-4);
        }
        // The strict comparison keeps the first tick of the highest value. A glow that still rose
        // after tick 90 would move peakTick on, which is why the loop runs twice as long.
        if (pulsing->Glow > peak) {
            peak = pulsing->Glow;
            peakTick = tick;
        }
    }
    EXPECT_EQ(peakTick, 90);
    EXPECT_NEAR(peak, 0.3f, 1e-5);
}

TEST_F(ButtonTest, LoadingNamesAndFailures) {
    TButtonRef button = MakeOK();
    EXPECT_EQ(button->name, "OK");
    Game->MenuPath = dir.Path();
    WritePicture("lone.png", 30, 20, 0xFFFFFFFFu);
    auto lone = std::make_shared<TButton>();
    lone->UseMenuPath = 1;
    lone->Load("lone", "loneMO", "", "", 0, 0, 1);
    // A hover picture that cannot be found is no error: the button shares its normal picture
    // instead.
    EXPECT_EQ(lone->ImageMouseOver, lone->image) << "a missing hover picture";
    EXPECT_EQ(lone->w, 30);

    // The second case asks for 3 frames of 10 x 10 and so gets the message for animations. In the
    // third the picture exists, so loading gets as far as the sound and fails there.
    struct Case {
        std::function<void(TButton&)> load;
        std::string message;
    } cases[] = {
        {[](TButton& b) { b.Load("gone", "", "", "", 0, 0, 1); },
         "Error loading bitmap " + dir.Path() + "gone.png"},
        {[](TButton& b) { b.Load("gone", "", "", "", 10, 10, 3); },
         "Error loading anim bitmap " + dir.Path() + "gone.png"},
        {[](TButton& b) { b.Load("lone", "", "", "nothing", 0, 0, 1); },
         "Error loading sample " + DataDir() + "sound/nothing.wav"},
    };
    EXPECT_EQ(std::make_shared<TButton>()->Draw(), 0) << "nothing loaded, nothing drawn";
    for (const auto& c : cases) {
        errors.clear();
        auto failing = std::make_shared<TButton>();
        failing->UseMenuPath = 1;
        // The recorder keeps the message and throws in place of ending the program, so loading
        // stops at the first error and exactly one message is expected.
        EXPECT_THROW(c.load(*failing), TReportedError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST_F(ButtonTest, ButtonsWithoutAPoolPlayOnTheirOwnChannels) {
    // The pool has to go before the button is made, since the button gets channels of its own
    // while loading.
    Game->ChannelsKill();
    TButtonRef button = MakeOK();
    ASSERT_TRUE(button->ChannelClick);
    Press(1);
    ManageAt(150, 120, {button});
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(HoverSounds(), 1);
    button->Kill();
    EXPECT_FALSE(button->ChannelClick);
}

// One image call reduced to what tells the looks apart: red is 0 for the black shadow, and the
// alpha is in whole hundredths so it can be compared exactly. picture stays null when the image is
// none of the button's four.
struct TLookDraw {
    platform::Blend blend;
    int r, alpha100;
    const TGameImage* picture;
};

class ButtonDrawTest : public ButtonTest {
protected:
    // Draws the button once and returns its image calls in order. It also checks that drawing
    // leaves the global state at its defaults and the button where it was; 765 is white, three
    // times 255.
    std::vector<TLookDraw> Draw(TButton& button) {
        recorder->calls.clear();
        float keptX = button.x, keptY = button.y;
        EXPECT_EQ(button.Draw(), 1);
        int r, g, b;
        float sx, sy;
        platform::GetColor(r, g, b);
        platform::GetScale(sx, sy);
        EXPECT_EQ(r + g + b, 765);
        EXPECT_EQ(platform::GetAlpha(), 1.0f);
        EXPECT_EQ(platform::GetBlend(), platform::BLEND_ALPHA);
        EXPECT_EQ(sx, 1.0f);
        EXPECT_EQ(button.x, keptX);
        EXPECT_EQ(button.y, keptY);
        std::vector<TLookDraw> draws;
        for (const auto& call : Calls(platform::DrawKind::Image)) {
            // The sprite's light pass repeats its shadow in black, which adds nothing.
            if (call.state.blend == platform::BLEND_LIGHT && call.state.r + call.state.g + call.state.b == 0)
                continue;
            const TGameImage* picture = nullptr;
            // Recorded calls hold the platform's image, so it is traced back to the button's
            // picture that owns it.
            for (const auto& candidate :
                 {button.image, button.ImageMouseOver, button.ImageDisabled, button.ImageMouseClick})
                if (candidate && candidate->image == call.image) picture = candidate.get();
            // Adding 0.5 rounds to the nearest: a product of 19.99 becomes 20, not 19.
            draws.push_back({call.state.blend, call.state.r, int(call.state.alpha * 100 + 0.5f), picture});
        }
        return draws;
    }
};

TEST_F(ButtonDrawTest, EachLookDrawsShadowPictureAndGlowInOrder) {
    WritePicture("OK_down.png", 110, 40, 0xFF00FF00u);
    WritePicture("OK_disabled.png", 110, 40, 0xFF808080u);
    TButtonRef button = MakeOK();
    Game->MenuPath = dir.Path();
    button->LoadMouseClick("OK_down", 100);
    button->LoadDisabled("OK_disabled");
    button->SetShadow(1, 3, 3, 0.4f);
    button->Alpha = 0.5f;
    button->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    const TGameImage *normal = button->image.get(), *hover = button->ImageMouseOver.get(),
                     *down = button->ImageMouseClick.get(), *disabled = button->ImageDisabled.get();

    auto draws = Draw(*button);
    ASSERT_EQ(draws.size(), 2u) << "normal: shadow and picture, no glow yet";
    EXPECT_EQ(draws[0].r, 0);
    // 0.4 for the shadow times 0.5 for the button is 0.2.
    EXPECT_EQ(draws[0].alpha100, 20) << "shadow alpha times the button's";
    EXPECT_EQ(draws[1].picture, normal);
    EXPECT_EQ(draws[1].alpha100, 50);

    ManageAt(150, 120, {button});
    draws = Draw(*button);
    ASSERT_EQ(draws.size(), 3u) << "hovered: shadow, hover picture, light pass";
    EXPECT_EQ(draws[1].picture, hover);
    EXPECT_EQ(draws[2].blend, platform::BLEND_LIGHT);
    EXPECT_EQ(draws[2].picture, hover);

    Press(1);
    ManageAt(150, 120, {button});
    draws = Draw(*button);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].picture, down) << "pressed";

    // The pressed picture was set to last 20 ticks and would still be due, so it is ended before
    // the disabled look is checked.
    button->ClearClick();
    button->Disabled = 1;
    draws = Draw(*button);
    // The glow itself has not faded yet, as no tick has run since the press; it is only left out
    // of the drawing.
    ASSERT_EQ(draws.size(), 2u) << "disabled: no glow";
    EXPECT_EQ(draws[1].picture, disabled);

    button->ImageDisabled = nullptr;
    draws = Draw(*button);
    ASSERT_EQ(draws.size(), 2u) << "no disabled picture: the normal one at half alpha";
    EXPECT_EQ(draws[1].picture, normal);
    // The button's own 0.5 is halved once more, to 0.25.
    EXPECT_EQ(draws[1].alpha100, 25);
}

TEST_F(ButtonDrawTest, FadingGlowKeepsTheHoverLookOrTheNormalPictureWithoutOne) {
    TButtonRef button = MakeOK();
    // With 1 as the last argument the hover picture stays while the glow fades, even though the
    // pointer has left.
    button->SetFixedGlowOnMO(0.5f, 0.005f, 1);
    ManageAt(150, 120, {button});
    ManageAt(10, 10, {button});
    auto draws = Draw(*button);
    // There is no shadow on this button, so the picture comes first and its light pass second.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].picture, button->ImageMouseOver.get());
    // With no hover picture the fading look has to fall back to the normal one, and the glow is
    // still drawn over it.
    button->ImageMouseOver = nullptr;
    draws = Draw(*button);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].picture, button->image.get());
    EXPECT_EQ(draws[1].blend, platform::BLEND_LIGHT);
}

TEST_F(ButtonDrawTest, CaptionBoxGrowthAndMovesGoTogether) {
    TButtonRef button = MakeOK();
    button->SetupCaption("Go", MainFontSmall, TColor::Create(255, 255, 0, 1), nullptr, nullptr,
                         TColor::Create(0, 0, 255, 1));
    button->SetBoundingBoxAuto(0.5f, 0.5f);
    // Half of 110 is 55; centred on the button that runs from 127.5 to 182.5. The whole pixels
    // around it, 127 to 183, give the X of 127 and the W of 56.
    EXPECT_EQ(button->BoundingBox->X, 127.0f);
    EXPECT_EQ(button->BoundingBox->W, 56.0f);
    button->MoveBy(10, 20);
    // The caption sits at the middle of the picture, 100 + 55, and moves along by 10.
    EXPECT_EQ(button->Caption->X, 100 + 55 + 10);
    EXPECT_EQ(button->BoundingBox->Y, 130.0f);
    // The picture now starts at (110, 120), but the box only at (137, 130).
    ManageAt(115, 125, {button});
    EXPECT_EQ(button->MouseOver, 0) << "outside the box, inside the picture";

    // Growing by 0.05 a tick reaches 1.2 after 4 ticks; the other 6 show that it stops there. The
    // last value is the shrinking step, so one tick away from the button gives 1.1.
    button->SetupScaleOnMO(1.2f, 0.05f, 0.1f);
    for (int i = 0; i < 10; ++i)
        ManageAt(170, 140, {button});
    EXPECT_FLOAT_EQ(button->ScaleOnMO, 1.2f);
    recorder->calls.clear();
    button->Draw();
    auto texts = Calls(platform::DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    // The normal caption colour has no blue and the inverse one is pure blue, so this channel
    // alone tells them apart.
    EXPECT_EQ(texts.back().state.b, 255) << "the hovered caption in the inverse colour";
    auto images = Calls(platform::DrawKind::Image);
    EXPECT_FLOAT_EQ(images[0].state.scaleX, 1.2f);
    // The button grows around its centre: 0.2 of 110 adds 22, half of it on the left, so the
    // picture starts at 99 instead of 110.
    EXPECT_FLOAT_EQ(images[0].x, 110 - 0.2f * 55);
    ManageAt(10, 10, {button});
    EXPECT_FLOAT_EQ(button->ScaleOnMO, 1.1f) << "shrinks when the pointer leaves";
}

TEST_F(ButtonTest, HeldMouseRepeatsWithTheSecondSound) {
    TButtonRef button = MakeOK();
    // The second sound is the same file as the hover sound, so HoverSounds counts both.
    button->SoundClick2 = TGameSound::Create(DataDir() + "sound/buttonMO.wav", 0);
    button->SetupMouseRepeat(20, 10); // 4 ticks, then 2
    Press(1);
    int clicks = 0;
    // One press is posted and never released. Counting from 0, the press clicks in tick 0, the
    // first repeat comes 4 ticks later and the others every 2, so the last of the nine ticks,
    // number 8, still clicks.
    for (int i = 0; i < 9; ++i)
        clicks += ManageAt(150, 120, {button});
    EXPECT_EQ(clicks, 4) << "the press, then repeats at ticks 4, 6 and 8";
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(HoverSounds(), 1 + 3) << "hover once, the second sound for each repeat";
}

} // namespace button_test_cpp

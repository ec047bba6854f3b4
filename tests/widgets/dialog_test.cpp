// The dialog base: its size and place, the caption's place and wrapping, closing with and
// without transitions, the Escape flag, slides, alphas and the drawing order.
#include "WidgetHarness.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_files.h"
#include "platform/render/draw.h"
#include "platform/render/image.h"
#include "widgets/TDialogOK.h"

namespace dialog_test_cpp {

using namespace widgettest;

// Measures every character 10 pixels wide and lines 20 pixels high.
class TTenPixelFont : public TBitmapFontBase {
public:
    // Spaces count like other characters, so a caption of 30 is 300 pixels wide. The expected
    // sizes and wrap widths in the tests rest on this.
    float StringWidth(const std::string& text) const override { return 10.0f * float(text.size()); }
    float StringHeight(const std::string&) const override { return 20.0f; }
};

// Make gives a base dialog that is laid out but not started, so a test can still change its
// settings. MessageBox gives one that is already open and has an OK button and an Escape answer.
class DialogTest : public WidgetTest {
protected:
    // A base dialog with a caption of chars x 10 pixels.
    std::shared_ptr<TDialog> Make(int chars, int width = 0, int height = 0) {
        auto dialog = std::make_shared<TDialog>();
        std::string caption;
        // Every sixth character is a space, which gives word wrap places to break. Make(30)
        // therefore ends in a space, and that space still counts towards the width.
        for (int i = 0; i < chars; ++i)
            caption += (i % 6 == 5) ? ' ' : 'x';
        dialog->Init(caption, nullptr, width, height, 0, 0);
        dialog->SetupCaption(nullptr, TColor::Create(255, 255, 255, 1), nullptr,
                             std::make_shared<TTenPixelFont>());
        return dialog;
    }
    // A started message box in the small main font.
    TDialogOKRef MessageBox(const std::string& text) {
        TDialogOKRef dialog = TDialogOK::Create(text, nullptr, 0, 0, 0, "");
        dialog->Start();
        return dialog;
    }
};

TEST_F(DialogTest, BoxFollowsTheCaptionAndIsCentred) {
    // The width is the caption's 300 plus a border of 20 on both sides. Centred on 800 by 600 this
    // gives x 230, and the odd height of 171 gives 214.5, cut to 214.
    auto dialog = Make(30, 0, 171);
    EXPECT_EQ(dialog->w, 340);
    EXPECT_EQ(dialog->x, 230);
    EXPECT_EQ(dialog->y, 214);
    EXPECT_EQ(dialog->Caption->X, 400.0f);
    EXPECT_EQ(dialog->Caption->Y, 214.0f + 20.0f) << "one line: a border below the top";
}

TEST_F(DialogTest, BackgroundGivesItsSizeAndIsDrawnFromItsCorner) {
    platform::ImageRef picture = ccLoadBitmap(WritePicture("box.png", 200, 100, 0xFF0000FFu), -1);
    // The handle is moved to the picture's middle on purpose. The dialog must put it back to the
    // corner, or the picture would be drawn 100 pixels too far left and 50 too high.
    platform::SetImageHandle(picture, 100, 50);
    auto dialog = std::make_shared<TDialog>();
    dialog->Init("hi", picture, 0, 0, 0, 0);
    dialog->Start();
    EXPECT_EQ(dialog->w, 200);
    EXPECT_EQ(dialog->h, 100);
    dialog->Draw();
    auto images = Calls(platform::DrawKind::Image);
    // Stops the test here if no image was drawn, since images[0] of an empty list is undefined.
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].x, 300.0f);
    EXPECT_EQ(images[0].handleX, 0.0f);
}

TEST_F(DialogTest, FixedWidthWrapsAWideCaptionAndCentresItVertically) {
    // The caption is 400 pixels wide and the box 300, so it wraps at 300 less two borders of 20.
    // The box's top is at 200, and the wrapped block is centred on y 300.
    auto dialog = Make(40, 300, 200);
    EXPECT_EQ(dialog->w, 300);
    EXPECT_EQ(dialog->Caption->WordWrap, 260);
    EXPECT_GT(dialog->Caption->TotalLines, 1);
    EXPECT_EQ(dialog->Caption->Y, float(dialog->y + 100) - dialog->Caption->H / 2.0f);

    // Settings changed after Make take effect through CalcAll, which lays the dialog out again.
    // The limit of 200 is not applied to a caption that already fits.
    auto narrow = Make(15);
    narrow->SetWordWrap(200);
    narrow->CalcAll();
    EXPECT_EQ(narrow->Caption->WordWrap, 0) << "a 150-pixel caption is left alone";

    // Set offsets replace the computed place: the caption lands at exactly (2, 5), with neither
    // the box's corner nor the border added.
    auto placed = Make(15);
    placed->CaptionOY = 5;
    placed->CaptionOffsetX = 2;
    placed->CalcAll();
    EXPECT_EQ(placed->Caption->X, 2.0f);
    EXPECT_EQ(placed->Caption->Y, 5.0f);
}

TEST_F(DialogTest, CloseGivesTheEscapeFlagBack) {
    // The flag is reset at the top of each pass so that both begin alike. Start sets it either
    // way; with ReenableEscapeKey at 0, Close leaves it set.
    for (int reenable : {1, 0}) {
        Game->IgnoreEscapeKey = 0;
        auto dialog = Make(10);
        dialog->ReenableEscapeKey = reenable;
        dialog->Start();
        EXPECT_EQ(Game->IgnoreEscapeKey, 1);
        // With no closing transition, Close hands its result back at once and also stores it in
        // CloseResult.
        EXPECT_EQ(dialog->Close(-1), -1);
        EXPECT_EQ(dialog->Active, 0);
        EXPECT_EQ(dialog->CloseResult, -1);
        EXPECT_EQ(Game->IgnoreEscapeKey, reenable ? 0 : 1);
    }
}

TEST_F(DialogTest, KillOfAnOpenDialogGivesTheEscapeFlagBack) {
    auto dialog = MessageBox("still open");
    // Close is skipped here, so Kill itself has to undo what Start did to the Escape flag;
    // otherwise Escape would stay ignored after the dialog is gone.
    dialog->Kill();
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
    EXPECT_EQ(dialog->Active, 0);
}

TEST_F(DialogTest, ReopenedDialogAnswersAfresh) {
    auto dialog = MessageBox("again");
    KeyPress(platform::vk::ESCAPE);
    int result = 0;
    Tick([&] { result = dialog->Manage(); });
    // The rest of the test means something only if the first opening did end with an answer, hence
    // the ASSERT. Start must then forget that answer, or the next Manage would repeat it.
    ASSERT_EQ(result, 1);
    dialog->Start();
    Tick([&] { result = dialog->Manage(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialog->Active, 1);
}

TEST_F(DialogTest, ClosingTransitionDelaysTheResult) {
    auto dialog = TDialogOK::Create("slow", nullptr, 0, 0, 0, "");
    // A tick covers 5 of these units, so a closing time of 100 takes 20 ticks, numbers 0 to 19 in
    // the loop.
    dialog->SetTransitions(0, 100, 0, 1, 0, 0);
    dialog->Start();
    auto ok = dialog->Menu->FindButton("OK");
    // The button is set glowing before the dialog closes, to show that its glow goes on fading
    // while input is shut out.
    ok->SetFixedGlowOnMO(0.5f, 0.005f, 0);
    ok->FixedGlowOnMOActivate();
    // Returns 0 because the answer is held back until the transition is over; Manage then delivers
    // it.
    EXPECT_EQ(dialog->Close(1), 0);
    std::vector<int> results;
    // Two ticks more than the transition needs, to show that the answer comes once and is followed
    // by 0.
    for (int tick = 0; tick < 22; ++tick) {
        // Escape and a click are sent in separate ticks, well inside the transition, so either one
        // would show up as an early answer or a click sound.
        if (tick == 3) KeyPress(platform::vk::ESCAPE);
        if (tick == 4) Click(400, 330);
        Tick([&] { results.push_back(dialog->Manage()); });
    }
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), 1);
    EXPECT_EQ(results[19], 1) << "in the tick the 20-tick transition ends";
    EXPECT_EQ(results[20], 0);
    EXPECT_LT(ok->Glow, 0.5f) << "the glow kept fading";
    EXPECT_EQ(ClickSounds(), 0) << "neither Escape nor a click acted while closing";
    EXPECT_EQ(dialog->Caption->Alpha, 0.0f) << "faded out";
}

TEST_F(DialogTest, SlidesStartBeyondTheirEdge) {
    auto dialog = Make(10, 0, 100);
    // Slide 5 is turned into one of the edges 1 to 4, so the test can check the range but not a
    // fixed edge.
    dialog->SetSlide(5, 0);
    EXPECT_GE(dialog->Slide, 1);
    EXPECT_LE(dialog->Slide, 4);
    EXPECT_EQ(dialog->Caption->RoundCoords, 0);

    auto left = Make(10, 0, 100);
    left->SlideExtra = 7;
    left->SetTransitions(100, 0, 0, 0, 4, 0);
    left->Start();
    // The box is 140 wide at x 330, so with the extra 7 it starts at -(330 + 140 + 7) = -477,
    // wholly off the left side.
    EXPECT_EQ(left->OffsetX, float(-(left->x + left->w + 7)));
    int result = 1;
    // Ten ticks of 5 are half of the opening time of 100, so half the way remains: -238.5. The
    // base dialog's Manage gives 1 while it opens, where the message box gives 0.
    for (int tick = 0; tick < 10; ++tick)
        Tick([&] { result = left->Manage(); });
    EXPECT_NEAR(left->OffsetX, 0.5f * float(-(left->x + left->w + 7)), 0.01f);
    EXPECT_EQ(result, 1);
}

TEST_F(DialogTest, DrawOrderOfTheParts) {
    auto dialog = MessageBox("order");
    dialog->Shadow = TShadow::Create(3, 3, 0.4f);
    // The alphas set here all differ, so a part drawn with another's alpha, or one not put back
    // afterwards, is noticed.
    dialog->DialogColor->Alpha = 0.8f;
    dialog->Caption->Alpha = 0.3f;
    ccTextAlpha = 0.7f;
    dialog->Draw();
    // A reference to the recorder's own list, so after the clear below it holds the calls of the
    // second Draw.
    auto& calls = recorder->calls;
    // The checks below index the list directly, so the test must stop if too little was drawn.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, platform::DrawKind::Rect) << "no veil: the box's shadow first";
    EXPECT_EQ(calls[0].state.r, 0);
    EXPECT_EQ(calls[1].kind, platform::DrawKind::Rect);
    EXPECT_EQ(calls[1].state.r, 150);
    EXPECT_EQ(calls[1].state.alpha, 1.0f) << "with a shadow the box is filled at alpha 1";
    // The two lines are the edging over the box, half transparent and drawn without their last
    // pixel.
    for (int i : {2, 3}) {
        EXPECT_EQ(calls[size_t(i)].kind, platform::DrawKind::Line);
        EXPECT_EQ(calls[size_t(i)].state.alpha, 0.5f);
        EXPECT_FALSE(calls[size_t(i)].lastPixel);
    }
    EXPECT_EQ(calls[4].kind, platform::DrawKind::Text);
    EXPECT_EQ(dialog->Caption->Alpha, 0.3f) << "alpha 1 leaves the parts' alphas";
    EXPECT_EQ(calls.back().kind, platform::DrawKind::Image) << "the menu after the caption";
    EXPECT_EQ(ccTextAlpha, 1.0f);
    EXPECT_EQ(platform::GetAlpha(), 1.0f);

    recorder->calls.clear();
    // A veil now comes first, as wide as the screen, ahead of the shadow that led the list before.
    dialog->DimBackground = 0.5f;
    dialog->Draw();
    EXPECT_EQ(calls[0].kind, platform::DrawKind::Rect);
    EXPECT_EQ(calls[0].w, 800.0f) << "the veil first";
    EXPECT_EQ(calls[0].state.alpha, 0.5f);
}

TEST_F(DialogTest, DisabledDialogKeepsGlowsAndKeys) {
    auto dialog = MessageBox("disabled");
    dialog->Disabled = 1;
    int result = 0;
    // The same place as in the closing test. The click gets a tick of its own, so the Escape sent
    // afterwards cannot be taken for its effect.
    Click(400, 330);
    Tick([&] { result = dialog->Manage(); });
    EXPECT_EQ(result, 0) << "no clicks";
    KeyPress(platform::vk::ESCAPE);
    Tick([&] { result = dialog->Manage(); });
    EXPECT_EQ(result, 1) << "Escape still closes it";
}

TEST_F(DialogTest, HeaderTextHeaderAndPicturesDrawInTheirPlaces) {
    auto dialog = MessageBox("parts");
    TGameImageRef picture = TGameImage::Create(WritePicture("pic.png", 20, 20, 0xFF00FF00u), -1, 0);
    dialog->Header =
        TSprite::Create(TGameImage::Create(WritePicture("head.png", 30, 10, 0xFFFF0000u), -1, 1), 400, 50);
    // Yellow has no blue, which lets the loop below tell this text from the white caption.
    dialog->SetupTextHeader("Header", nullptr, TColor::Create(255, 255, 0, 1), nullptr, nullptr, 400, 60, 0);
    dialog->Picture = picture;
    dialog->PictureX = 10;
    dialog->PictureY = 20;
    dialog->PictureShadow = TShadow::Create(2, 2, 0.5f);
    // Both picture slots share one image, so the recorded calls can be told apart by scale alone:
    // 1 for the first and 2 for the second.
    dialog->Picture2 = picture;
    dialog->Picture2Scale = 2.0f;
    dialog->Draw();
    std::vector<std::string> order;
    // Turns the recorded calls into names and passes over the rest, such as the box and the
    // button, so the comparison covers the order of these parts alone.
    for (const auto& call : recorder->calls) {
        if (call.kind == platform::DrawKind::Text && call.state.r == 255 && call.state.b == 0)
            order.push_back("text header");
        if (call.kind == platform::DrawKind::Text && call.text == "parts" && call.state.r == 255)
            order.push_back("caption");
        if (call.kind == platform::DrawKind::Image && call.image == dialog->Header->image->image)
            order.push_back("header");
        // A shadow is the same image drawn in black, so red 0 marks it. The second picture has no
        // shadow of its own, which leaves one such entry.
        if (call.kind == platform::DrawKind::Image && call.image == picture->image)
            order.push_back(call.state.r == 0 ? "picture shadow"
                                              : "picture x" + std::to_string(int(call.state.scaleX)));
    }
    EXPECT_EQ(order, std::vector<std::string>(
                         {"header", "text header", "caption", "picture shadow", "picture x1", "picture x2"}));
    EXPECT_EQ(dialog->PictureShadow->Alpha, 0.5f) << "the shadow's alpha is put back";
    EXPECT_EQ(platform::GetAlpha(), 1.0f);
}

TEST_F(DialogTest, OpeningTransitionHoldsTheMenuAndPlaysItsSounds) {
    auto dialog = TDialogOK::Create("opening", nullptr, 0, 0, 0, "");
    // These are the hover and click sound files, so the harness's counters for those sounds also
    // count the two dialog sounds.
    dialog->SlideInSound = TGameSound::Create(DataDir() + "sound/buttonMO.wav", 0);
    dialog->ActivateSound = TGameSound::Create(DataDir() + "sound/buttonclick.wav", 0);
    // An opening time of 50 at 5 per tick takes 10 ticks, so the dialog is open at the end of tick
    // 9.
    dialog->SetTransitions(50, 0, 0.6f, 1, 1, 1);
    dialog->Start();
    EXPECT_EQ(HoverSounds(), 1) << "the slide-in sound at once";
    EXPECT_LT(dialog->OffsetY, 0.0f) << "from the top";
    auto [x, y] = std::pair{int(dialog->Menu->First()->x) + 5, int(dialog->Menu->First()->y) + 5};
    int result = 0, openedAt = -1;
    for (int tick = 0; tick < 10; ++tick) {
        // A fresh click waits in every tick, the last one included, so a menu that came alive too
        // early would close the dialog with a result other than 0.
        Click(x, y - int(dialog->OffsetY));
        Tick([&] { result = dialog->Manage(); });
        EXPECT_EQ(result, 0) << tick;
        if (openedAt < 0 && dialog->Transitioning == 0) openedAt = tick;
    }
    EXPECT_EQ(openedAt, 9) << "10 ticks of opening; the click of the last one is flushed";
    EXPECT_EQ(ClickSounds(), 1) << "the activate sound; no click while opening";
    EXPECT_EQ(dialog->OffsetY, 0.0f);
    // Emptied so that entry 0 is the first call of the Draw that follows.
    recorder->calls.clear();
    dialog->Draw();
    EXPECT_EQ(recorder->calls[0].w, 800.0f) << "open: the full veil";
    EXPECT_FLOAT_EQ(recorder->calls[0].state.alpha, 0.6f);
}

} // namespace dialog_test_cpp

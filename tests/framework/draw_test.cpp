// The drawing helpers' state rules, font styles and boxes, checked on the platform's recording
// renderer: every draw arrives with the whole drawing state it was made in.
#include "framework/TBox.h"
#include "framework/TFont.h"
#include "framework/cc_draw.h"
#include "framework/cc_images.h"

#include "platform/render/Renderer.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/window/testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace draw_test_cpp {

using platform::DrawCall;
using platform::DrawKind;

// Runs the drawing helpers, font styles and boxes against a renderer that records its calls, then
// checks position, size, frame and drawing state of what was drawn. SetUp installs the recorder
// and brings the global state to known values; the tests draw, and Draws picks out one kind of
// call in the order it was made. Checks made after the drawing read the global state, since what a
// helper restores and what it leaves changed is part of its contract. Expected text positions are
// computed from the platform's own measurements, so they hold for whatever font is built in.
class DrawTest : public ::testing::Test {
protected:
    // Shared with the platform while it is installed, so both sides see the same list of calls.
    // Googletest builds a new fixture for each test, which gives each one an empty recorder.
    std::shared_ptr<platform::TRecordingRenderer> recorder = std::make_shared<platform::TRecordingRenderer>();

    // The text settings and the selected font are globals that earlier tests may have changed, so
    // they are set again here, not just the drawing state.
    void SetUp() override {
        platform::SetRenderer(recorder);
        platform::ResetDrawState();
        platform::SetImageFont(nullptr);
        ccShadowTextSet(1, 1, 0.5f);
        ccTextAlpha = 1.0f;
    }
    // The recorder is taken out before the fixture goes, so that later drawing is not recorded
    // into it.
    void TearDown() override {
        platform::SetRenderer(nullptr);
        platform::ResetDrawState();
    }
    // Returns copies, each with the state it was drawn in, so clearing the recorder afterwards
    // does not change a result already taken.
    std::vector<DrawCall> Draws(DrawKind kind) const {
        std::vector<DrawCall> out;
        for (const auto& d : recorder->calls)
            if (d.kind == kind) out.push_back(d);
        return out;
    }
    static std::vector<float> At(const DrawCall& d) { return {d.x, d.y}; }
};

TEST_F(DrawTest, ShadowTextDrawsShadowThenTextAndKeepsTheBlend) {
    // Both halves count for the shadow, 0.5 * 0.5, but only the text alpha for the text itself. A
    // non-black colour and a blend other than alpha make it visible what the shadow pass changes
    // and what is put back.
    ccTextAlpha = 0.5f;
    platform::SetBlend(platform::BLEND_SOLID);
    platform::SetColor(10, 20, 30);
    ccShadowText(100, 50, "Hi", 0);
    auto texts = Draws(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(At(texts[0]), (std::vector<float>{101, 51}));
    EXPECT_FLOAT_EQ(texts[0].state.alpha, 0.25f);
    EXPECT_EQ((std::vector<int>{texts[0].state.r, texts[0].state.g, texts[0].state.b}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(texts[0].state.blend, platform::BLEND_ALPHA);
    EXPECT_EQ(At(texts[1]), (std::vector<float>{100, 50}));
    EXPECT_FLOAT_EQ(texts[1].state.alpha, 0.5f);
    EXPECT_EQ((std::vector<int>{texts[1].state.r, texts[1].state.g, texts[1].state.b}),
              (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.5f); // left at ccTextAlpha
}

TEST_F(DrawTest, CentredShadowTextUsesTheUnscaledWidth) {
    platform::SetScale(2, 2);
    ccShadowText(100, 0, "abcd", 1);
    // Index 1 is the text, as its shadow is recorded first. The scale of 2 must not enter the
    // position, unlike in the centred case of ccDrawTextAligned.
    EXPECT_FLOAT_EQ(Draws(DrawKind::Text)[1].x, 100 - platform::TextWidth("abcd") / 2.0f);
}

TEST_F(DrawTest, TextInThreeAlignments) {
    float w = float(platform::TextWidth("abcd")), h = float(platform::TextHeight("abcd"));
    platform::SetScale(2, 2);
    // The unknown alignment 3 comes last, so a text drawn for it would show up as a fourth entry.
    for (int align : {0, 1, 2, 3})
        ccDrawTextAligned("abcd", 400, 100, 0, align, 0);
    auto texts = Draws(DrawKind::Text);
    ASSERT_EQ(texts.size(), 3u); // align 3 draws nothing
    EXPECT_EQ(At(texts[0]), (std::vector<float>{400, 100}));
    // Half of the doubled width is the full width w, so x is 400 - w; vertically half the unscaled
    // height is taken.
    EXPECT_EQ(At(texts[1]), (std::vector<float>{400 - w, 100 - h / 2})); // centred honours the scale
    EXPECT_EQ(At(texts[2]), (std::vector<float>{400 - w, 100}));         // right ignores it
}

TEST_F(DrawTest, SnappingAndScreenCentredText) {
    ccDrawText("x", 10.4f, 10.6f, 0, 1);
    ccDrawText("x", 10.4f, 10.6f, 0, 0);
    ccDrawTextCentre("abcd", 5, 0, 0);
    ccDrawTextCentreAll("abc", 0, 0);
    ccDrawTextCentredRoundX("abc", 100.3f, 10.6f, 0); // x always snapped, y never
    auto texts = Draws(DrawKind::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(At(texts[0]), (std::vector<float>{10, 11}));
    EXPECT_EQ(At(texts[1]), (std::vector<float>{10.4f, 10.6f}));
    // Halved in floating point, so an odd leftover width puts the text on a half pixel.
    EXPECT_FLOAT_EQ(texts[2].x, (800 - platform::TextWidth("abcd")) / 2.0f);
    EXPECT_EQ(At(texts[3]), (std::vector<float>{float((800 - platform::TextWidth("abc")) / 2),
                                                float((600 - platform::TextHeight("abc")) / 2)}));
    // Adding a half before floor rounds to the nearest pixel, with halves going up. The 10.6
    // passes through untouched, as only x is snapped.
    EXPECT_EQ(At(texts[4]),
              (std::vector<float>{std::floor(100.3f - platform::TextWidth("abc") / 2.0f + 0.5f), 10.6f}));
}

TEST_F(DrawTest, ShadowTextWrappedStepsByTheFontHeightWhenGivenNone) {
    platform::SetBlend(platform::BLEND_SOLID);
    // The final 0 asks for the default line step, the height of the current font; the 1 before it
    // centres each line on x by its own width.
    ccShadowTextWrapped(100, 10, {"ab", "abcd"}, 1, 0);
    auto texts = Draws(DrawKind::Text);
    ASSERT_EQ(texts.size(), 4u); // shadow, text, shadow, text
    float step = float(platform::TextHeight("ABCXYZ"));
    EXPECT_EQ(At(texts[1]), (std::vector<float>{100 - platform::TextWidth("ab") / 2.0f, 10}));
    EXPECT_EQ(At(texts[3]), (std::vector<float>{100 - platform::TextWidth("abcd") / 2.0f, 10 + step}));
    // The second line's shadow lies 1 right and 1 down of its text, from the depth set in SetUp.
    EXPECT_EQ(At(texts[2]), (std::vector<float>{texts[3].x + 1, texts[3].y + 1}));
    // The blend has to be switched again for the second line's shadow, after the first line's text
    // was drawn in the caller's blend.
    EXPECT_EQ(texts[2].state.blend, platform::BLEND_ALPHA);
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID);
    // A given step of 7 replaces the font height, and without centring x stays as passed. The last
    // call recorded is the second line's text.
    ccShadowTextWrapped(0, 0, {"a", "b"}, 0, 7);
    EXPECT_FLOAT_EQ(recorder->calls.back().y, 7);
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 0);
}

TEST_F(DrawTest, DimScreenLeavesAlphaBlendWhiteAndOpaque) {
    ccDimScreen(0.6f);
    auto rects = Draws(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // The rectangle covers the whole 800 by 600 screen in black; the given strength is its alpha.
    EXPECT_EQ((std::vector<float>{rects[0].x, rects[0].y, rects[0].w, rects[0].h, rects[0].state.alpha}),
              (std::vector<float>{0, 0, 800, 600, 0.6f}));
    EXPECT_EQ(rects[0].state.r + rects[0].state.g + rects[0].state.b, 0);
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_ALPHA);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
    int r, g, b;
    platform::GetColor(r, g, b);
    // All three channels at 255: the colour ends as white, whatever it was before.
    EXPECT_EQ(r + g + b, 765);
}

TEST_F(DrawTest, CentredImagesSitAtTheWholePixelOfIntegerHalving) {
    // Integer halving cuts toward zero: 699 / 2 is 349 and 597 / 2 is 298. For the oversized image
    // -201 / 2 is -100, where rounding down would give -101.
    struct Case {
        int w, h;
        float x, y;
    } cases[] = {
        {101, 3, 349, 298}, // odd leftovers round down, not to 349.5 and 298.5
        {100, 600, 350, 0},
        {1001, 801, -100, -100}, // larger than the screen: halved toward zero
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that exactly one image is expected each time.
        recorder->calls.clear();
        ccDrawImageCentred(platform::CreateImage(c.w, c.h, 1, 0), nullptr);
        auto images = Draws(DrawKind::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(At(images[0]), (std::vector<float>{c.x, c.y})) << c.w << "x" << c.h;
    }
}

TEST_F(DrawTest, ClsVSyncFlipsWithSyncOneWhateverTheFlipSyncSetting) {
    // The setting is global and not part of SetUp, so the test keeps it and puts it back at the
    // end.
    int kept = ccFlipSync;
    // -1 and 0 are the telling values, since with 1 the two functions could not be told apart.
    for (int setting : {-1, 0, 1}) {
        ccFlipSync = setting;
        ccCls(0, 0, 0);
        EXPECT_EQ(platform::LastFlipSync(), setting) << "ccCls follows the setting";
        ccClsVSync(0, 0, 0);
        EXPECT_EQ(platform::LastFlipSync(), 1) << "setting " << setting;
    }
    ccFlipSync = kept;
}

TEST_F(DrawTest, ImageAndRectangleShadows) {
    platform::ImageRef img = platform::CreateImage(4, 4, 2, 0);
    TShadowRef shadow = TShadow::Create(3, 4, 0.3f);
    platform::SetAlpha(0.7f);
    // The shadow is drawn first at 10 + 3, 20 + 4. The alpha of 0.7 set before is used for neither
    // pass: the shadow takes 0.3 and the image 1.
    ccDrawImage(img, 10, 20, shadow.get());
    auto images = Draws(DrawKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(At(images[0]), (std::vector<float>{13, 24}));
    EXPECT_FLOAT_EQ(images[0].state.alpha, 0.3f);
    EXPECT_EQ(images[0].state.r, 0);
    EXPECT_EQ(At(images[1]), (std::vector<float>{10, 20}));
    EXPECT_FLOAT_EQ(images[1].state.alpha, 1);
    // The image has two frames; a sum of 0 means shadow and image both show the first.
    EXPECT_EQ(images[0].frame + images[1].frame, 0);

    platform::SetColor(9, 9, 9);
    platform::SetAlpha(0.4f);
    // The black of the shadow must give way to the caller's colour before the second rectangle, or
    // that would be black as well.
    ccDrawRect(1, 2, 3, 4, shadow.get());
    auto rects = Draws(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].state.r, 9);           // the kept colour is back for the real pass
    EXPECT_FLOAT_EQ(rects[1].state.alpha, 1); // and alpha is 1, whatever it was before
}

TEST_F(DrawTest, LightBlendAndRestoreSolid) {
    platform::ImageRef img = platform::CreateImage(4, 4, 1, 0);
    platform::SetAlpha(0.5f);
    // The first 0.5 multiplies the three factors after it, and the results are cut to whole
    // numbers: 0.5 * 1 * 255 is 127, 0.5 * 2 * 255 is 255, and 0.5 * 0.5 * 255 is 63.
    ccDrawImageLight(img, 0, 0, 0.5f, 1, 2, 0.5f, 0);
    auto image = Draws(DrawKind::Image).at(0);
    EXPECT_EQ(image.state.blend, platform::BLEND_LIGHT);
    EXPECT_EQ((std::vector<int>{image.state.r, image.state.g, image.state.b}),
              (std::vector<int>{127, 255, 63}));
    // Light blending ends in alpha blend, not in the blend set before; a caller that wants solid
    // drawing asks for it with ccRestoreSolidMode.
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_ALPHA);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.5f); // alpha left as it was
    ccRestoreSolidMode();
    EXPECT_EQ(platform::GetBlend(), platform::BLEND_SOLID);
}

TEST_F(DrawTest, RectOutlineOfOnePixelIsFourEmptyLines) {
    ccDrawRectOutline(0, 0, 1, 1);
    auto lines = Draws(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // Lines run to position plus size minus one, so an outline of one pixel starts and ends each
    // of them at 0.
    for (const auto& l : lines)
        EXPECT_EQ((std::vector<float>{l.x, l.y, l.w, l.h}), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(DrawTest, DigitStrips) {
    platform::ImageRef digits = platform::CreateImage(12, 16, 10, 0);
    // The fraction in x shows that the digits keep it: each one stands 12 pixels, a frame's width,
    // after the last.
    ccDrawNumbers("409", 100.25f, 0, digits, 0, 0, 1); // not centred: snap has no effect
    auto images = Draws(DrawKind::Image);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ((std::vector<int>{images[0].frame, images[1].frame, images[2].frame}),
              (std::vector<int>{4, 0, 9}));
    EXPECT_EQ((std::vector<float>{images[0].x, images[1].x, images[2].x}),
              (std::vector<float>{100.25f, 112.25f, 124.25f}));
    // All digits are equally wide here, so the sums are easy to follow: 10 for the digit, 2 for
    // the spacing, and 1 for the shift to the left when drawn.
    std::vector<int> widths(10, 10), offsets(10, 1);
    EXPECT_FLOAT_EQ(ccDrawNumbersVariableWidthCalcWidth("12", widths, offsets, 2, 1), 22);
    // The spacing after the last digit is always taken off, so an empty text measures -2, not 0.
    EXPECT_FLOAT_EQ(ccDrawNumbersVariableWidthCalcWidth("", widths, offsets, 2, 1), -2);
    EXPECT_EQ(ccDrawNumbersVariableWidth("12", 100, 0, digits, widths, offsets, 2, 1, 1, 1), 22);
    EXPECT_FLOAT_EQ(recorder->calls.back().x, 89 + 12 - 1); // centred at 89; 12 on; drawn 1 left
}

TEST_F(DrawTest, ClipImageToViewportDrawsOnlyTheInsidePart) {
    platform::ImageRef img = platform::CreateImage(20, 20, 1, 0);
    // The image spans 90 to 110 and the viewport begins at 100, so the first 10 columns are cut
    // off and the 10 left start at the edge. The height fits and stays 20.
    ccClipImageToViewport(img, 90, 0, 100, 0, 50, 50, 0, 0);
    auto images = Draws(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ((std::vector<float>{images[0].x, images[0].w, images[0].h}), (std::vector<float>{100, 10, 20}));
    // 100 + 50 is the first column outside, so the image is skipped altogether and the count does
    // not grow.
    ccClipImageToViewport(img, 150, 0, 100, 0, 50, 50, 0, 0); // at the right edge: nothing inside
    EXPECT_EQ(Draws(DrawKind::Image).size(), 1u);
}

TEST_F(DrawTest, ImageAreaKeepsTheImageHandleAndImageRectDrawsACopy) {
    platform::ImageRef img = platform::CreateImage(20, 10, 2, 0);
    // A handle other than zero shows that drawing an area still records the position as passed, 50
    // and 60, with the size of the area instead of the image's.
    platform::SetImageHandle(img, 3, 4);
    ccDrawImageArea(img, 50, 60, 5, 2, 8, 6, 1);
    ccDrawImageRect(img, 7, 8, 0, 0, 4, 4);
    auto images = Draws(DrawKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ((std::vector<float>{images[0].x, images[0].y, images[0].w, images[0].h}),
              (std::vector<float>{50, 60, 8, 6}));
    EXPECT_EQ(images[0].frame, 1);
    EXPECT_NE(images[1].image, img); // a new image of the window, for this call only
    EXPECT_EQ(At(images[1]), (std::vector<float>{7, 8}));
}

TEST_F(DrawTest, FontStylesAndShadows) {
    // The null arguments leave out image font, shadow and bitmap font, so the height is measured
    // with the built-in font.
    TFontRef plain =
        TFont::Create(nullptr, TColor::Create(1, 2, 3, 0.4f), nullptr, 0, nullptr, nullptr, "plain");
    EXPECT_FLOAT_EQ(plain->H, float(platform::TextHeight("")));
    ccTextAlpha = 0.9f;
    plain->Apply();
    EXPECT_FLOAT_EQ(ccTextAlpha, 0.9f); // no shadow: the text settings stay
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.4f);
    TFontRef shadowed = TFont::Create(nullptr, TColor::Create(1, 2, 3, 0.4f), TShadow::Create(2, 3, 0.7f), 0,
                                      nullptr, nullptr, "s");
    // The style's shadow goes into the global text settings, and its colour's alpha becomes the
    // text alpha, so a later ccShadowText draws in this style.
    shadowed->Apply();
    EXPECT_EQ((std::vector<float>{ccShadowTextDepthX, ccShadowTextDepthY, ccShadowTextAlpha, ccTextAlpha}),
              (std::vector<float>{2, 3, 0.7f, 0.4f}));
    shadowed->ApplyScale(2);
    float sx, sy;
    platform::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2);
    // A scale set between the two calls shows that nothing is remembered for a style without a
    // bitmap font.
    platform::SetScale(3, 3);
    shadowed->RestoreScale();
    platform::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1); // back to 1, not to what it was
}

// A bitmap font with made-up measures: one unit per character and a height of 7, so a style's
// height shows that it was taken from the bitmap font.
class FakeBitmapFont : public TBitmapFontBase {
public:
    float StringWidth(const std::string& text) const override { return float(text.size()); }
    float StringHeight(const std::string&) const override { return 7; }
};

TEST_F(DrawTest, StyleVariantsApplyOnlyWhatTheStyleHolds) {
    // A shadow made without arguments has the same depth and alpha that SetUp gives the text
    // settings.
    TShadow fresh;
    EXPECT_EQ((std::vector<float>{fresh.X, fresh.Y, fresh.Alpha}), (std::vector<float>{1, 1, 0.5f}));
    // This style has a shadow and an inverse colour but no normal colour, so each Apply variant
    // can be seen to use its own part alone.
    TFontRef style = TFont::Create(nullptr, nullptr, TShadow::Create(4, 5, 0.2f), 0, nullptr,
                                   TColor::Create(9, 8, 7, 0.3f), "s");
    float height = style->H;
    int r, g, b;
    ccTextAlpha = 0.9f;
    platform::SetColor(6, 6, 6);
    style->Apply(); // a shadow but no colour: shadow settings set, colour and ccTextAlpha kept
    platform::GetColor(r, g, b);
    EXPECT_EQ((std::vector<float>{ccShadowTextDepthX, ccShadowTextDepthY, ccShadowTextAlpha, ccTextAlpha,
                                  float(r)}),
              (std::vector<float>{4, 5, 0.2f, 0.9f, 6}));
    // The passed colour is used for this call, and since the style has a shadow, its alpha also
    // becomes the text alpha.
    style->ApplyCustomColor(TColor::Create(1, 2, 3, 0.6f));
    platform::GetColor(r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_FLOAT_EQ(ccTextAlpha, 0.6f);
    // Set away from the style's 4 and 5, or the check below could not tell whether ApplyInverse
    // had written them again.
    ccShadowTextSet(1, 1, 0.5f);
    style->ApplyInverse(); // the inverse colour, and no shadow settings
    platform::GetColor(r, g, b);
    EXPECT_EQ(r, 9);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(ccShadowTextDepthX, 1);
    // Kill lets go of fonts, colours and shadow but keeps the name and the measured height, which
    // stay readable afterwards.
    style->Kill();
    EXPECT_TRUE(!style->Shadow && !style->InverseColor && !style->Color && !style->ImageFont);
    EXPECT_EQ(style->Name, "s");
    EXPECT_FLOAT_EQ(style->H, height);
}

TEST_F(DrawTest, ImageFontStyleSelectsItsFontWhenMeasuredAndApplied) {
    platform::ImageFontRef font = platform::LoadImageFont(SLEETWHISTLE_TEST_FONT, 30);
    // Asserted, because a missing font would make the comparisons below meaningless.
    ASSERT_TRUE(font);
    TFontRef style = TFont::Create(font, nullptr, nullptr, 0, nullptr, nullptr, "big");
    EXPECT_EQ(platform::GetImageFont(), font); // CalcHeight leaves it selected
    EXPECT_FLOAT_EQ(style->H, float(platform::TextHeight("")));
    // Creating the style already selected the font, so it is deselected first; otherwise Apply
    // could do nothing and still pass.
    platform::SetImageFont(nullptr);
    style->Apply();
    EXPECT_EQ(platform::GetImageFont(), font);
    platform::SetImageFont(nullptr);
    auto bitmap = std::make_shared<FakeBitmapFont>();
    // Both fonts are given, and the bitmap font wins: the image font is not selected, and the
    // built-in one stays current.
    TFont::Create(font, nullptr, nullptr, 0, bitmap, nullptr, "bitmap")->Apply();
    EXPECT_EQ(platform::GetImageFont(), platform::BuiltInFont()); // a bitmap style selects nothing
}

TEST_F(DrawTest, BitmapFontStyleScalesTheFontNotTheDrawing) {
    auto bitmap = std::make_shared<FakeBitmapFont>();
    bitmap->ScaleFactor = 1.5;
    TFontRef style = TFont::Create(nullptr, nullptr, nullptr, 0, bitmap, nullptr, "b");
    EXPECT_FLOAT_EQ(style->H, 7);
    // For a bitmap style the scale is written into the font itself after its old factor is saved,
    // so one ApplyScale and one RestoreScale lead back to 1.5.
    style->ApplyScale(2);
    style->RestoreScale();
    EXPECT_DOUBLE_EQ(bitmap->ScaleFactor, 1.5);
    // There is room for one saved factor: the first call saves 1.5 and sets 2, the second saves 2
    // and sets 3, so restoring gives 2. Calls have to be paired, not nested.
    style->ApplyScale(2);
    style->ApplyScale(3); // the first saved value is lost
    style->RestoreScale();
    EXPECT_DOUBLE_EQ(bitmap->ScaleFactor, 2);
}

TEST_F(DrawTest, BoxesAndCircles) {
    TBoxRef box = TBox::Create(1, 2, 3, 4, nullptr);
    box->Draw();
    EXPECT_TRUE(recorder->calls.empty());
    // The colour may be added after creation, as Draw looks at it when called.
    box->Color = TColor::Create(255, 0, 0, 0.5f);
    box->Draw();
    ASSERT_EQ(Draws(DrawKind::Rect).size(), 1u);
    EXPECT_FLOAT_EQ(Draws(DrawKind::Rect)[0].state.alpha, 0.5f);
    // The box's half alpha does not stay behind for the next drawing.
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1);
    box->Kill();
    box->Draw();
    EXPECT_EQ(Draws(DrawKind::Rect).size(), 1u);
    platform::SetColor(7, 7, 7);
    TCircle::Create(100, 100, 10, nullptr)->Draw();
    auto ovals = Draws(DrawKind::Oval);
    ASSERT_EQ(ovals.size(), 1u);
    // Centre 100 minus radius 10 gives the corner 90, and the diameter gives the size 20.
    EXPECT_EQ((std::vector<float>{ovals[0].x, ovals[0].y, ovals[0].w, ovals[0].h}),
              (std::vector<float>{90, 90, 20, 20}));
    EXPECT_EQ(ovals[0].state.r, 7);
    int r, g, b;
    platform::GetColor(r, g, b);
    EXPECT_EQ(r, 7); // no colour of its own: the current one stays
}

TEST_F(DrawTest, TextSpacedMovesEachLetterByItsIndex) {
    // The spacing is multiplied by the letter's index, so the first letter stays at 10 and the
    // second moves by the width of the first plus 3.
    ccDrawTextSpaced("ab", 10, 5, 3);
    auto texts = Draws(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(At(texts[0]), (std::vector<float>{10, 5}));
    EXPECT_FLOAT_EQ(texts[1].x, 10 + float(platform::TextWidth("a")) + 3);
    // Turned a quarter clockwise the letters run down the screen; the spacing stays along x.
    recorder->calls.clear();
    platform::SetRotation(90);
    ccDrawTextSpacedRounded("ab", 10.5f, 5, 3);
    texts = Draws(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(At(texts[0]), (std::vector<float>{10, 5}));
    // 10.5 has become 10 and the spacing of 3 is added to that. The letter's width no longer
    // counts in x, since the turn moves it into y.
    EXPECT_EQ(texts[1].x, 13.0f);
    // Compared with a tolerance, because the turned advance comes from floating-point arithmetic
    // and need not be exact.
    EXPECT_NEAR(texts[1].y, 5 + float(platform::TextWidth("a")), 1e-4);
}

} // namespace draw_test_cpp

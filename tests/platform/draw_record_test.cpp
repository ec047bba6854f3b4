// Drawing state and draw order, checked through the recording renderer (no window needed).
#include "platform/render/Renderer.h"
#include "platform/render/TImageFont.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"

#include "Scoped.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace draw_record_test_cpp {

using namespace platform;

// The drawing functions are free functions whose state outlives a test, so each test gets a new
// recorder and starts from the neutral state, whatever ran before it.
class DrawRecord : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = std::make_shared<TRecordingRenderer>();
        SetRenderer(recorder);
        ResetDrawState();
        // ResetDrawState keeps the viewport, so it needs a reset of its own. Without it, a
        // viewport 30 wide left by another test would reach the check that expects the logical
        // screen's 800.
        ResetViewport();
        SetImageFont(nullptr);
    }
    // Takes the recorder out of the global renderer slot, so that tests after this one do not go
    // on drawing into it.
    void TearDown() override { SetRenderer(nullptr); }
    std::shared_ptr<TRecordingRenderer> recorder;
};

TEST_F(DrawRecord, EveryDrawCarriesTheStateInForceWhenItWasMade) {
    // Channels are clamped to 0..255, not wrapped: 300 is recorded as 255, -5 as 0, and 128 passes
    // unchanged. Alpha is clamped to 0..1 in the same way, so 1.5 becomes 1.
    SetColor(300, -5, 128);
    SetAlpha(1.5f);
    SetBlend(BLEND_LIGHT);
    SetScale(2, 3);
    SetRotation(90);
    DrawRect(1, 2, 3, 4);
    // Changes the state between the two draws. The first call must still show alpha 1 afterwards,
    // which proves that a call copies the state when it is made; the second shows -1 clamped to 0.
    SetAlpha(-1);
    SetBlend(static_cast<Blend>(99)); // not a blend: ignored
    DrawText("Hi", 5, 6);

    // An ASSERT, because the lines below index the list and would read past its end if a call were
    // missing.
    ASSERT_EQ(recorder->calls.size(), 2u);
    const DrawCall& rect = recorder->calls[0];
    EXPECT_EQ(rect.kind, DrawKind::Rect);
    EXPECT_EQ(rect.state.r, 255);
    EXPECT_EQ(rect.state.g, 0);
    EXPECT_EQ(rect.state.b, 128);
    EXPECT_FLOAT_EQ(rect.state.alpha, 1.0f);
    EXPECT_EQ(rect.state.blend, BLEND_LIGHT);
    EXPECT_FLOAT_EQ(rect.state.scaleY, 3.0f);
    EXPECT_FLOAT_EQ(rect.state.rotation, 90.0f);
    EXPECT_EQ(rect.state.viewportW, 800) << "the viewport follows the logical screen until set";

    const DrawCall& text = recorder->calls[1];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.text, "Hi");
    EXPECT_FLOAT_EQ(text.state.alpha, 0.0f);
    EXPECT_EQ(text.state.blend, BLEND_LIGHT);
    EXPECT_EQ(text.font, BuiltInFont()) << "no font set: the built-in one";
}

TEST_F(DrawRecord, ImagesDrawFromTheirHandleAndNothingIsRecordedForNull) {
    // Two frames of 40x20, so frame 1 is the last valid one and the draw that asks for frame 2
    // must record nothing.
    auto image = CreateImage(40, 20, 2, 0);
    SetImageHandle(image, 10, 5);
    DrawImage(image, 100, 50, 1);
    DrawImage(nullptr, 0, 0);
    DrawImage(image, 0, 0, 2); // no such frame
    DrawImageRect(image, 0, 0, 80, 40);
    DrawText("", 0, 0);
    // Five draws leave two records: the null image, the frame out of range and the empty text add
    // none. Index 0 is therefore the DrawImage of frame 1, and index 1 the DrawImageRect.
    ASSERT_EQ(recorder->calls.size(), 2u);
    const DrawCall& d = recorder->calls[0];
    EXPECT_EQ(d.frame, 1);
    EXPECT_FLOAT_EQ(d.handleX, 10);
    EXPECT_FLOAT_EQ(d.srcW, 40);
    const DrawCall& r = recorder->calls[1];
    EXPECT_FLOAT_EQ(r.w, 80);
    // The image is 40 wide and drawn 80 wide, so its handle of 10 becomes 10 * 80 / 40 = 20.
    EXPECT_FLOAT_EQ(r.handleX, 20) << "the handle scales with the image";
}

TEST_F(DrawRecord, ResetPutsBackTheNeutralStateButKeepsTheViewport) {
    SetViewport(10, 20, 30, 40);
    SetColor(1, 2, 3);
    SetScale(5, 5);
    ResetDrawState();
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(w, 30);
    int r, g, b;
    GetColor(r, g, b);
    // With channels limited to 0..255, the sum reaches 765 only if all three are 255, so one check
    // covers the whole of white.
    EXPECT_EQ(r + g + b, 765);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
}

TEST_F(DrawRecord, EveryBlendsNumberNamesItAndANumberOfNoModeLeavesTheBlendAsItWas) {
    for (const BlendMode& mode : kBlendModes) {
        const int number = static_cast<int>(mode.blend);
        EXPECT_EQ(BlendFromNumber(number), mode.blend) << number;
        // Compares addresses: ModeOf has to return a reference to the table's own row, and a copy
        // with equal contents would fail.
        EXPECT_EQ(&ModeOf(mode.blend), &mode) << number;
        SetBlend(mode.blend);
        EXPECT_EQ(GetBlend(), mode.blend) << number;
    }
    // Numbers start at 1, so the first one past the table is its size plus one: a table of five
    // rows would give 6.
    const int past = static_cast<int>(kBlendModes.size()) + 1;
    for (int number : {INT_MIN, -1, 0, past, 99, INT_MAX}) {
        EXPECT_FALSE(BlendFromNumber(number)) << number;
        // Set again for each number, so that a bad number which did change the blend cannot spoil
        // the checks of the numbers after it.
        SetBlend(BLEND_LIGHT);
        SetBlend(static_cast<Blend>(number));
        EXPECT_EQ(GetBlend(), BLEND_LIGHT) << number;
    }
    // The game's names keep their numbers, which the damage hashes hold.
    const Blend named[] = {BLEND_MASK, BLEND_SOLID, BLEND_ALPHA, BLEND_LIGHT, BLEND_SHADE};
    // The array's order is the expectation: BLEND_MASK must be 1 and BLEND_SHADE 5. Reordering the
    // enum fails here, even though the round trip above would still pass.
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(static_cast<int>(named[number - 1]), number);
}

TEST(FontMetrics, BuiltInFontMeasuresWithoutAWindow) {
    SetImageFont(nullptr);
    EXPECT_EQ(TextWidth(""), 0);
    EXPECT_GT(TextHeight(""), 10);
    // Height belongs to the font and not to the text, so an empty string is as tall as one with a
    // capital and a descender.
    EXPECT_EQ(TextHeight(""), TextHeight("Ag"));
    EXPECT_EQ(TextWidth("ab"), TextWidth("a") + TextWidth("b")) << "no kerning";
    EXPECT_GT(TextWidth("W"), TextWidth("i"));
}

TEST(FontMetrics, ControlCharactersMeasureNothing) {
    auto font = LoadImageFont(SLEETWHISTLE_TEST_FONT, 30);
    ASSERT_TRUE(font);
    // The second, null reference selects the built-in font, so both kinds of font are held to the
    // same rule.
    for (const ImageFontRef& f : {font, ImageFontRef()}) {
        SetImageFont(f);
        EXPECT_EQ(TextWidth("\t"), 0);
        // The length is given because the text holds a NUL: four letters and five control
        // characters make 9. Built from the pointer alone, the string would end after "Snow" and
        // the check would prove nothing.
        EXPECT_EQ(TextWidth(std::string("Snow\0\x01\r\n\x1f", 9)), TextWidth("Snow"));
        EXPECT_GT(TextWidth(" "), 0) << "a space still has its width";
    }
    SetImageFont(nullptr);
}

TEST(FontMetrics, MissingOrBrokenFontFilesGiveNullAndTextFallsBack) {
    EXPECT_EQ(LoadImageFont("/nonexistent/card.ttf", 30), nullptr);
    // This one can be opened and read but is no font, so it reaches the parsing failure, where the
    // path above fails at opening.
    EXPECT_EQ(LoadImageFont("/proc/self/status", 30), nullptr);
    SetImageFont(nullptr);
    EXPECT_EQ(GetImageFont(), BuiltInFont());
}

// Fonts are loaded long before their first text: the atlas is rasterised when read (for its
// texture), into the places the metrics kept from the load say, and to the same pixels each time.
TEST(FontMetrics, AnAtlasIsLetGoAtLoadAndRasterisedWhereItsGlyphsSayWhenRead) {
    auto font = LoadImageFont(SLEETWHISTLE_TEST_FONT, 30, FONT_SMOOTH | FONT_BOLD);
    ASSERT_TRUE(font);
    // Has to come before FramePixmap, which rasterises the atlas and makes the frame resident.
    EXPECT_FALSE(FrameResident(font->atlas));
    PixmapRef atlas = FramePixmap(font->atlas);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(FrameResident(font->atlas));
    // Starts after the space, 32, which has no ink to find.
    for (int c = 33; c < 256; ++c) {
        const TGlyph& g = font->glyphs[c];
        if (!g.present || g.width == 0) continue;
        int ink = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                ink += atlas->At(g.atlasX + x, g.atlasY + y)[3] != 0;
        EXPECT_GT(ink, 0) << "glyph " << c << " has no ink where its metrics put it";
    }
    // A copy of the pixels, since the originals are about to go and the second rasterising is
    // compared with them.
    std::vector<uint8_t> first = atlas->pixels;
    atlas.reset(); // a reader still holding them would keep them
    ReleaseFramePixels(*font->atlas);
    EXPECT_FALSE(FrameResident(font->atlas));
    EXPECT_TRUE(FramePixmap(font->atlas)->pixels == first);
}

TEST(FontMetrics, LargerSizesMeasureLarger) {
    auto small = LoadImageFont(SLEETWHISTLE_TEST_FONT, 20, FONT_SMOOTH);
    auto large = LoadImageFont(SLEETWHISTLE_TEST_FONT, 40, FONT_SMOOTH | FONT_BOLD);
    ASSERT_TRUE(small);
    ASSERT_TRUE(large);
    testsupport::ScopedImageFont current(small);
    // Measured before the large font becomes current, as both functions measure with the current
    // font.
    int w20 = TextWidth("Snow"), h20 = TextHeight("");
    SetImageFont(large);
    // Twice the size should give about twice the width; asking only for more than one and a half
    // times leaves room for rounding and for the bold face.
    EXPECT_GT(TextWidth("Snow"), w20 * 3 / 2);
    EXPECT_GT(TextHeight(""), h20 * 3 / 2);
}

TEST(FontMetrics, HugeBoldGlyphsFitInsideAnAtlasATextureCanHold) {
    // A bold capital of a heavy face at the largest size is wider than a narrow atlas row, and
    // all glyphs stacked in such rows make an atlas taller than a texture may be.
    std::string heavy = std::filesystem::path(SLEETWHISTLE_TEST_FONT).replace_filename("DejaVuSans-Bold.ttf");
    auto font = LoadImageFont(heavy, 512, FONT_BOLD);
    ASSERT_TRUE(font) << heavy;
    ASSERT_TRUE(font->atlas);
    EXPECT_LE(font->atlas->width, 8192);
    EXPECT_LE(font->atlas->height, 8192);
    for (int c = 32; c < 256; ++c) {
        const TGlyph& g = font->glyphs[c];
        if (!g.present) continue;
        // The right and bottom edges are exclusive, so a sum equal to the atlas size still fits: a
        // glyph 192 wide at x 8000 ends exactly at 8192.
        EXPECT_LE(g.atlasX + g.width, font->atlas->width) << "character " << c;
        EXPECT_LE(g.atlasY + g.height, font->atlas->height) << "character " << c;
    }
}

} // namespace draw_record_test_cpp

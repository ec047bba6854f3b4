// The credits page: what it draws in which order, and that every way out leads to the options with
// the music playing on.
#include "options_fixture.h"

#include "framework/cc_draw.h"

#include <cmath>

namespace screentest {
namespace credits_test_cpp {

// EnterCredits gives both tests the same start: the options as the current screen, then the
// credits entered from there.
class CreditsTest : public OptionsFixture {
protected:
    void EnterCredits() {
        Game->CurrentTScreen = OptionsScreen;
        Enter(CreditsScreen);
        audio->Clear();
        // Emptied after the entry, so that a test sees only the draw calls and sounds it causes
        // itself.
        recorder->calls.clear();
    }
};

// One direct Draw call fills the recorder. Images and rectangles are copied out by kind to check
// their order and places, while text against button is compared by index in the full list, which
// alone keeps the order across kinds.
TEST_F(CreditsTest, DrawsThePaperTheRuleAndElevenCentredLinesWithOKOnTop) {
    EnterCredits();
    CreditsScreen->Draw();
    const auto& calls = recorder->calls;
    std::vector<platform::DrawCall> images;
    for (const platform::DrawCall& call : calls)
        if (call.kind == platform::DrawKind::Image) images.push_back(call);
    // The paper, three decorations and the OK button make five; stopping here also keeps the fixed
    // indices below within range.
    ASSERT_GE(images.size(), 5u);
    EXPECT_EQ(images[0].image, CreditsScreen->Image);
    EXPECT_EQ(images[0].state.blend, platform::BLEND_SOLID);
    const std::pair<TGameImageRef, std::pair<float, float>> decorations[] = {
        {CreditsScreen->BottomString, {210, -26}},
        {CreditsScreen->TagImage, {10, -26}},
        {CreditsScreen->TopString, {196, -26}}};
    // Index 0 is the paper, so decoration i is image i + 1.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(images[i + 1].image, decorations[i].first->image) << i;
        EXPECT_FLOAT_EQ(images[i + 1].x, decorations[i].second.first) << i;
        EXPECT_FLOAT_EQ(images[i + 1].y, decorations[i].second.second) << i;
        EXPECT_EQ(images[i + 1].state.blend, platform::BLEND_ALPHA);
    }
    std::vector<platform::DrawCall> rects;
    for (const platform::DrawCall& call : calls)
        if (call.kind == platform::DrawKind::Rect) rects.push_back(call);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(std::vector<float>({rects[0].x, rects[0].y, rects[0].w, rects[0].h}),
              std::vector<float>({95, 180, 272, 1}));
    // The second line lies one pixel right of and below the first.
    EXPECT_EQ(std::vector<float>({rects[1].x, rects[1].y, rects[1].w, rects[1].h}),
              std::vector<float>({96, 181, 272, 1}));
    for (const platform::DrawCall& rect : rects)
        EXPECT_EQ(rect.state.r + rect.state.g + rect.state.b, 0);

    // TextWidth measures in the font set now, so the captions' own font has to be chosen before
    // the expected positions are worked out.
    platform::SetImageFont(MainFontSmall);
    size_t lastText = 0;
    for (const TCreditsScreen::TCreditLine& line : TCreditsScreen::Lines) {
        // Centred on x 230 and rounded to a whole pixel: a width of 101 gives 230 - 50.5 + 0.5 =
        // 180.
        const float x = std::floor(230.0f - float(platform::TextWidth(line.text)) / 2.0f + 0.5f);
        bool found = false;
        for (size_t i = 0; i < calls.size(); ++i) {
            const platform::DrawCall& call = calls[i];
            if (call.kind != platform::DrawKind::Text || call.text != line.text) continue;
            // A text may be drawn more than once; one black copy at the right place in the small
            // font is enough.
            found = found || (call.x == x && call.y == float(line.y) && call.state.r == 0 &&
                              call.state.g == 0 && call.state.b == 0 && call.font == MainFontSmall);
            // Counts every copy, matching or not, so it ends as the index of the last credit line
            // drawn.
            lastText = std::max(lastText, i);
        }
        EXPECT_TRUE(found) << line.text << " centred on 230 at " << line.y;
    }
    EXPECT_EQ(images.back().image, CreditsScreen->Menu->FindButton("OK")->image->image);
    EXPECT_FLOAT_EQ(images.back().x, 173.0f);
    size_t okAt = 0;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == platform::DrawKind::Image && calls[i].image == images.back().image) okAt = i;
    EXPECT_GT(okAt, lastText) << "OK over the text";
    EXPECT_EQ(std::vector<float>({ccShadowTextDepthX, ccShadowTextDepthY, ccShadowTextAlpha}),
              std::vector<float>({0, 0, 0}))
        << "the shadow setting stays for whoever draws next";
}

TEST_F(CreditsTest, OKEnterSpaceAndEscapeAllLeadToTheOptionsWithTheMusicPlayingOn) {
    const char* ways[] = {"click", "enter", "space", "escape"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // Set anew for each way out, because the check after the switch expects this same caller.
        OptionsScreen->Destination = caller;
        EnterCredits();
        const std::string how = way;
        if (how == "click") ClickButton("OK");
        if (how == "enter") Press(platform::vk::RETURN);
        if (how == "space") Press(platform::vk::SPACE);
        if (how == "escape") Press(platform::vk::ESCAPE);
        // Before Settle the switch is only under way: the target is set and the fade is running.
        EXPECT_EQ(Game->DestinationTScreen, OptionsScreen);
        EXPECT_EQ(Game->GameFade->Active, 1);
        EXPECT_FALSE(Game->GameFade->Channel) << "the music is not faded";
        Settle();
        EXPECT_EQ(Game->CurrentTScreen, OptionsScreen);
        EXPECT_EQ(OptionsScreen->Destination, caller) << "the options still lead back to their caller";
        // Leaves the options and puts the caller back as current, so the next way out does not
        // start from this one's end state.
        OptionsScreen->Kill();
        Game->CurrentTScreen = caller;
    }
}

} // namespace credits_test_cpp
} // namespace screentest

// The texts of the hint scroll, the level-complete panel, the game-finished screen and the
// game-over screen keep clear of one another, of the pictures beside them and of their frames,
// measured glyph by glyph, shadows included where a frame must hold them.
#include "TextInk.h"
#include "game_fixture.h"

#include "game/TGameFinishedScreen.h"
#include "game/TGameOverScreen.h"
#include "profiles/THighScoreList.h"
#include "profiles/TProfile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gametest {
namespace text_overlap_test_cpp {

using textink::Box;

// Where an image call puts its picture.
Box ImageBox(const platform::DrawCall& call) {
    // The handle is the picture's own anchor, so it is taken off the drawing position: a call at x
    // 100 with handleX 20 and width 50 covers 80 to 130.
    const float x0 = call.x - call.handleX, y0 = call.y - call.handleY;
    return {x0, y0, x0 + call.w, y0 + call.h};
}

// "" when no glyph of any text meets the box; else the first text that does.
std::string TextMeeting(const std::vector<textink::Text>& texts, const Box& box) {
    // Compares glyph by glyph, not by the whole line's box, so a picture may stand in the gap
    // between two words without counting as met.
    for (const textink::Text& text : texts)
        for (const Box& glyph : text.body)
            if (glyph.Meets(box)) return text.text;
    return "";
}

// Each test draws one screen into the recorder and measures the calls. Images reads whatever the
// recorder still holds, so it must follow the Drawn call whose pictures it is to find.
class TextOverlapTest : public GameTest {
protected:
    std::vector<textink::Text> Drawn(const std::function<void()>& draw) {
        // Calls left by earlier ticks would otherwise be measured as part of this drawing.
        recorder->calls.clear();
        draw();
        return textink::Texts(recorder->calls);
    }
    std::vector<Box> Images(const platform::ImageRef& image) const {
        std::vector<Box> boxes;
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Image && call.image == image)
                boxes.push_back(ImageBox(call));
        return boxes;
    }
    // A button's x and y are its top left corner, so its size is added whole.
    static Box ButtonBox(const TButton& b) { return {b.x, b.y, b.x + float(b.w), b.y + float(b.h)}; }
};

TEST_F(TextOverlapTest, EveryHintFitsItsPageAboveOKAndClearOfItsIcon) {
    EnterLevel(10);
    RunIntro();
    struct TCase {
        int hint, levelAfterWin;
    };
    std::vector<TCase> cases;
    for (int hint : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17})
        cases.push_back({hint, 10});
    cases.push_back({21, 6});
    cases.push_back({21, 56});
    for (const TCase& c : cases) {
        SCOPED_TRACE("hint " + std::to_string(c.hint) + " at level " + std::to_string(c.levelAfterWin));
        // The level is set before the hint is loaded, so that a hint whose words depend on it is
        // laid out for this case.
        GameScreen->Player.Level = c.levelAfterWin;
        HintScroll->LoadSpecial(c.hint);
        HintScroll->Show(0);
        Ticks(100);
        std::vector<textink::Text> texts = Drawn([] { HintScroll->Draw(); });
        std::vector<textink::Text> lines;
        // The title is left out of the lines so that their count can be held against TotalLines;
        // it stays in texts, where the overlap checks still cover it.
        for (const textink::Text& t : texts)
            if (t.text != "Hint") lines.push_back(t);
        // Without this count a hint that drew no lines would pass the loop below, which would have
        // nothing to measure.
        ASSERT_EQ(int(lines.size()), HintScroll->TotalLines);
        EXPECT_EQ(textink::FirstOverlap(texts), "");
        const TButton& ok = *HintScroll->Menu->FindButton("OK");
        // The box is as wide as the screen and ends 4 pixels above the button, so it limits the
        // lines only from below; their width is measured separately.
        const Box aboveOK{0.0f, 0.0f, 800.0f, ok.y - 4.0f};
        for (const textink::Text& line : lines) {
            EXPECT_EQ(textink::FirstOutside(line, aboveOK), "") << line.text;
            // The ends start crossed over, so the first glyph sets both. A line without glyphs
            // gives 0 - 800 = -800 and passes.
            float left = 800.0f, right = 0.0f;
            for (const Box& glyph : line.body) {
                left = std::min(left, glyph.x0);
                right = std::max(right, glyph.x1);
            }
            EXPECT_LE(right - left, 300.0f) << line.text;
        }
        // An icon that was not drawn yields no boxes, and the loop then asks nothing.
        for (const Box& icon : Images(HintScroll->Icon->image))
            EXPECT_EQ(TextMeeting(texts, icon), "");
        if (HintScroll->Frame) {
            for (const Box& frame : Images(HintScroll->Frame->image))
                EXPECT_EQ(TextMeeting(texts, frame), "");
        }
        HintScroll->Kill();
    }
}

TEST_F(TextOverlapTest, ThePanelAtRestKeepsItsTextsApartAndItsRowsInsideTheScroll) {
    struct TCase {
        int level, score, matches;
        float seconds;
    };
    // The two cases are the extremes: all zeros for the shortest values, and long ones that fill
    // the rows. 5999 seconds is 99 minutes 59 seconds.
    for (TCase c : {TCase{1, 0, 0, 0.0f}, TCase{55, 999999, 9999, 5999.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TProfile& profile = *Game->CurrentProfile;
        profile.LockedLevel = 56;
        for (int f = 0; f < 9; ++f)
            profile.HintsShown[size_t(f)] = 1;
        profile.Save();
        EnterLevel(c.level);
        RunIntro();
        CtrlKey(vk::J); // the level won at once
        // The figures are written again before every tick, so that nothing the outro adds to them
        // reaches the panel. The score is set above LevelStartScore because the panel is expected
        // to show the level's own share. The limit of 3000 ticks ends the loop if the panel never
        // opens, and the assertion after it reports that.
        for (int i = 0; i < 3000 && GameScreen->OutroAnim->Active && LevelCompleteScreen->Active == 0; ++i) {
            TPlayer& p = GameScreen->Player;
            p.Score = p.LevelStartScore + c.score;
            p.Kills = c.matches;
            // Time is counted in ticks, 200 to the second: 5999 seconds become 1199800.
            p.TimeTaken = c.seconds * 200.0f;
            Tick();
        }
        ASSERT_EQ(LevelCompleteScreen->Active, 1);
        Ticks(100);
        std::vector<textink::Text> texts = Drawn([] { LevelCompleteScreen->Draw(); });
        EXPECT_EQ(textink::FirstOverlap(texts), "");
        // The box runs the full height of the screen, so only the left and right edges of the
        // scroll, 224 and 576, are tested.
        const Box inner{224.0f, 0.0f, 576.0f, 600.0f};
        for (const char* row : {"Score", "Matches", "Time"}) {
            std::vector<textink::Text> found = textink::Find(texts, row);
            ASSERT_EQ(found.size(), 1u) << row;
            EXPECT_EQ(textink::FirstOutside(found[0], inner), "");
        }
        const std::string values[] = {std::to_string(c.score), std::to_string(c.matches),
                                      TLevelCompleteScreen::TimeText(c.seconds * 200.0f)};
        for (const std::string& value : values) {
            // A value can be found more than once, as when score and matches are both 0; the last
            // one found is measured.
            std::vector<textink::Text> found = textink::Find(texts, value);
            ASSERT_FALSE(found.empty()) << value;
            EXPECT_EQ(textink::FirstOutside(found.back(), inner), "") << value;
        }
        EXPECT_EQ(TextMeeting(texts, ButtonBox(*LevelCompleteScreen->Menu->FindButton("OK"))), "");
        // A sprite's position is taken as its centre here, unlike a button's, so half the
        // picture's size goes to each side.
        const TSprite& header = *LevelCompleteScreen->Header;
        EXPECT_EQ(TextMeeting(texts,
                              {header.x - float(header.image->w) / 2, header.y - float(header.image->h) / 2,
                               header.x + float(header.image->w) / 2, header.y + float(header.image->h) / 2}),
                  "");
        GameScreen->Kill();
    }
}

TEST_F(TextOverlapTest, ClickAnywhereStandsInsideTheScreen) {
    LevelCompleteScreen->Load();
    // The state is set directly, which brings up the prompt without playing a level to its end.
    LevelCompleteScreen->Active = 2;
    std::vector<textink::Text> texts = Drawn([] { LevelCompleteScreen->Draw(); });
    std::vector<textink::Text> prompt = textink::Find(texts, "Click Anywhere");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(textink::FirstOutside(prompt[0], {0, 0, 800, 600}), "");
}

TEST_F(TextOverlapTest, TheGameFinishedTextsThePictureAndOKStandApart) {
    GameFinishedScreen = std::make_shared<TGameFinishedScreen>();
    GameFinishedScreen->Load();
    GameFinishedScreen->Start();
    std::vector<textink::Text> texts = Drawn([] { GameFinishedScreen->Draw(); });
    EXPECT_EQ(textink::FirstOverlap(texts), "");
    for (const Box& santa : Images(GameFinishedScreen->Santa->image))
        EXPECT_EQ(TextMeeting(texts, santa), "");
    EXPECT_EQ(TextMeeting(texts, ButtonBox(*GameFinishedScreen->Menu->FindButton("OK"))), "");
    GameFinishedScreen->Kill();
    // The global is emptied again so that later tests do not find this screen.
    GameFinishedScreen = nullptr;
}

TEST_F(TextOverlapTest, TheGameOverTextsStandApartWithAndWithoutAnEntry) {
    GameOverScreen = std::make_shared<TGameOverScreen>();
    GameOverScreen->Player = &GameScreen->Player;
    TPlayer& p = GameScreen->Player;
    // Long totals make the widest texts: 35999 seconds is 9 hours, 59 minutes and 59 seconds, or
    // 7199800 ticks.
    p.TotalKills = 99999;
    p.TotalTimeTaken = 200.0 * 35999.0;
    // The empty name stands for the case without an entry. The others have letters with tails and
    // brackets, which reach further down than plain letters and so come closest to the text below.
    for (const char* name : {"", "jgpqy", "(Zed)"}) {
        SCOPED_TRACE(name);
        const bool entry = std::string(name) != "";
        p.Score = entry ? 9999999 : 0;
        // The table is made anew in each pass, so the score of the pass before cannot decide
        // whether this one earns an entry.
        Game->HighScores->CreateDefault();
        GameOverScreen->Load();
        GameOverScreen->GameTotals->Start();
        // Only the totals are stepped, not the whole game, so that they have moved on from their
        // start before they are drawn.
        for (int i = 0; i < 300; ++i)
            GameOverScreen->GameTotals->Manage();
        // Confirms that the score led to the intended case, since the layout checks would pass on
        // the wrong one too.
        ASSERT_EQ(GameOverScreen->High->HighScore, entry ? 1 : 0);
        GameOverScreen->High->InputName.Text = name;
        std::vector<textink::Text> texts = Drawn([] { GameOverScreen->Draw(); });
        EXPECT_EQ(textink::FirstOverlap(texts), "");
        EXPECT_EQ(TextMeeting(texts, ButtonBox(*GameOverScreen->Menu->FindButton("OK"))), "");
        GameOverScreen->Kill();
        // Cleared by hand so that no block on the keys lasts into the next pass or the next test.
        Game->BlockKeys = 0;
    }
    GameOverScreen = nullptr;
}

} // namespace text_overlap_test_cpp
} // namespace gametest

// The in-game menu over a level in play: its answers tick by tick, the slides and the dimming, the
// keys it reads and when, the bonus pointer put aside while it is open, save-and-exit, leaving
// for a screen that comes back, and the two rows that do.
// The levels are the 9 x 9 fixture 1.txt.
#include "game_fixture.h"

#include "board/TGemList.h"
#include "core/TScreen.h"
#include "framework/TFont.h"
#include "media/TMousePointer.h"
#include "profiles/TProfile.h"
#include "screens/TInstructionsScreen.h"
#include "screens/TOptionsScreen.h"
#include "screens/TTitleScreen.h"

#include <sys/stat.h>

#include <cmath>
#include <memory>

namespace gametest {
namespace menu_test_cpp {

// The real menu, its answers kept.
class TRecordingMenu : public TGameMenu {
public:
    // Passes the real answer on unchanged, so the game behaves as it would with the plain menu.
    // The answers seen in these tests are 2 when the menu opens, 3 when it starts to close, 0
    // during the closing slide and 1 otherwise.
    int Logic() override {
        answers.push_back(TGameMenu::Logic());
        return answers.back();
    }
    std::vector<int> answers;
};

// A screen the menu leaves for, which comes back to its Destination like the options screen.
class TVisitedScreen : public TScreen {
public:
    int Load() override {
        ++loads;
        return 0;
    }
    // Counts the call and still lets the base class do its work.
    int Kill() override {
        ++kills;
        return TScreen::Kill();
    }
    int loads = 0, kills = 0;
};

class GameMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InstructionsScreen = std::make_shared<TInstructionsScreen>();
        OptionsScreen = std::make_shared<TOptionsScreen>();
        // The recording menu must be in place before the level is entered and ticked. The second
        // pointer is to the same object and gives access to its answers.
        GameMenu = menu = std::make_shared<TRecordingMenu>();
        EnterLevel(1);
        RunIntro();
        Ticks(400); // the column sweep ends
        // Drops the answers collected during the intro and the sweep.
        menu->answers.clear();
    }
    void TearDown() override {
        InstructionsScreen = nullptr;
        OptionsScreen = nullptr;
        GameTest::TearDown();
    }
    // The menu's answers over the next n ticks.
    std::vector<int> Answers(int n) {
        // Clearing first leaves just the answers of these n ticks, so the size of the result also
        // shows that Logic ran once a tick.
        menu->answers.clear();
        Ticks(n);
        return menu->answers;
    }
    void ClickRow(const std::string& name) {
        // The click only takes effect on a later tick, so callers tick after this. An unknown name
        // fails here but does not end the calling test.
        TButtonRef button = GameMenu->Menu->FindButton(name);
        ASSERT_TRUE(button) << name;
        ClickAt(button->x + float(button->w / 2), button->y + float(button->h / 2));
    }
    // The alpha of the menu's dimming in a drawn frame; -1 when nothing dims.
    float DrawnDim() {
        // Draws the menu alone, so the board's own rectangles can't be mistaken for the dimming,
        // which is known by being black and covering the full 800 x 600.
        recorder->calls.clear();
        GameMenu->Draw();
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Rect && call.state.r == 0 && call.state.g == 0 &&
                call.state.b == 0 && call.w == 800 && call.h == 600)
                return call.state.alpha;
        return -1.0f;
    }
    std::shared_ptr<TRecordingMenu> menu;
};

std::vector<int> Repeat(int answer, int n) {
    return std::vector<int>(size_t(n), answer);
}

TEST_F(GameMenuTest, AnswersTickByTickThroughOpeningAndClosing) {
    struct TStep {
        const char* what;
        int key;         // pressed before the ticks; 0 none
        const char* row; // clicked before the ticks; null none
        int ticks;
        std::vector<int> answers;
        float topY; // after the ticks
        int active;
    };
    // The steps run on one menu and each starts where the one before ended, so their order
    // matters. The tick that reads Escape only answers 2 and leaves the scroll at 460; the 80
    // ticks after it move it 5.75 pixels each, which gives 230 after 40. Once closed, the height
    // reads 0 again, so only Active tells closed from open.
    const TStep steps[] = {
        {"Escape opens", vk::ESCAPE, nullptr, 1, {2}, 460, 1},
        {"half-way up", 0, nullptr, 40, Repeat(1, 40), 230, 1},
        {"in place", 0, nullptr, 40, Repeat(1, 40), 0, 1},
        {"open", 0, nullptr, 20, Repeat(1, 20), 0, 1},
        {"Escape closes", vk::ESCAPE, nullptr, 1, {3}, 0, 1},
        {"the closing slide to its last tick", 0, nullptr, 80, Repeat(0, 80), 0, 0},
        {"closed", 0, nullptr, 3, Repeat(1, 3), 0, 0},
        {"Escape opens again", vk::ESCAPE, nullptr, 81,
         [] {
             // The opening tick followed by the 80 ticks of the slide.
             std::vector<int> a = Repeat(1, 81);
             a[0] = 2;
             return a;
         }(),
         0, 1},
        {"resume closes", 0, "resume", 1, {3}, 0, 1},
        {"closing after resume", 0, nullptr, 80, Repeat(0, 80), 0, 0},
        {"closed again", 0, nullptr, 1, {1}, 0, 0},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.key != 0) PressKey(step.key);
        if (step.row) ClickRow(step.row);
        EXPECT_EQ(Answers(step.ticks), step.answers);
        EXPECT_NEAR(GameMenu->GetTopY(), step.topY, 0.01f);
        EXPECT_EQ(GameMenu->Active, step.active);
    }
}

TEST_F(GameMenuTest, TheButtonsSitInTheirColumnOnceTheScrollIsUp) {
    PressKey(vk::ESCAPE);
    Ticks(81);
    // The buttons are 49 pixels apart from top to top.
    const float tops[] = {204, 253, 302, 351};
    const char* rows[] = {"resume", "options", "help", "saveandexit"};
    for (int i = 0; i < 4; ++i) {
        TButtonRef button = GameMenu->Menu->FindButton(rows[i]);
        ASSERT_TRUE(button) << rows[i];
        EXPECT_EQ(button->x, 310.0f) << rows[i];
        EXPECT_EQ(button->y, tops[i]) << rows[i];
    }
}

TEST_F(GameMenuTest, TurningBackHalfWaySlidesFromTheHeightReachedAndDimsAtMostHalf) {
    PressKey(vk::ESCAPE);
    std::vector<float> heights, dims;
    std::vector<int> actives;
    for (int tick = 0; tick < 160; ++tick) {
        // Tick 0 opens the menu and ticks 1 to 40 lift it by 40 * 5.75 = 230 pixels, so this
        // Escape arrives at half height and is answered with 3 on tick 41.
        if (tick == 41) PressKey(vk::ESCAPE);
        Tick();
        heights.push_back(GameMenu->GetTopY());
        actives.push_back(GameMenu->Active);
        dims.push_back(DrawnDim());
    }
    EXPECT_NEAR(heights[40], 230.0f, 0.01f);
    EXPECT_EQ(menu->answers[41], 3);
    // The check ends when the menu closes, because the height then reads 0 and would look like a
    // jump. While it slides, a step may not exceed 460 / 80 = 5.75 pixels.
    for (size_t i = 1; i < heights.size() && actives[i] != 0; ++i)
        EXPECT_LE(std::fabs(heights[i] - heights[i - 1]), 460.0f / 80.0f + 0.01f) << "a jump at tick " << i;
    EXPECT_EQ(GameMenu->Active, 0) << "the way back takes as long as the way up had gone";
    float most = 0.0f;
    for (float dim : dims)
        most = std::max(most, dim);
    // The lower limit shows that the dimming was drawn at all, so the upper limit is not met by an
    // empty result.
    EXPECT_GT(most, 0.3f);
    EXPECT_LE(most, 0.5f);
    // A fresh opening after the broken-off one must still reach the full dimming.
    PressKey(vk::ESCAPE);
    Ticks(81);
    EXPECT_FLOAT_EQ(DrawnDim(), 0.5f);
}

TEST_F(GameMenuTest, AnEscapeDuringTheClosingSlideOpensTheMenuRightAfterIt) {
    PressKey(vk::ESCAPE);
    Ticks(81);
    PressKey(vk::ESCAPE);
    // One tick reads the Escape and starts the slide, then 20 of its 80 ticks pass. The next
    // Escape waits through the remaining 60 and is read on the tick after them.
    Ticks(1);
    Ticks(20);
    PressKey(vk::ESCAPE);
    EXPECT_EQ(Answers(60), Repeat(0, 60)) << "not read while the menu slides closed";
    EXPECT_EQ(GameMenu->Active, 0);
    EXPECT_EQ(Answers(1), std::vector<int>{2});
    EXPECT_EQ(GameMenu->Active, 1);
}

TEST_F(GameMenuTest, EnterAndSpacePressResumeOnlyOnceTheOpeningSlideHasEnded) {
    for (int key : {vk::RETURN, vk::SPACE}) {
        SCOPED_TRACE(key);
        PressKey(vk::ESCAPE);
        Ticks(10); // the tick that opens the menu, then 9 of the 80-tick slide
        PressKey(key);
        // With the 9 ticks already gone this makes 79 of the slide's 80, and the waiting key has
        // not been read yet.
        EXPECT_EQ(Answers(70), Repeat(1, 70));
        // The slide's last tick lets the buttons work, and the waiting press reaches "resume".
        EXPECT_EQ(Answers(1), std::vector<int>{3});
        // The closing slide takes 80 ticks; the menu must be closed before the second half tests
        // the same key on a menu at rest.
        Ticks(81);
        ASSERT_EQ(GameMenu->Active, 0);
        PressKey(vk::ESCAPE);
        Ticks(81);
        PressKey(key);
        EXPECT_EQ(Answers(1), std::vector<int>{3}) << "open: the key presses resume at once";
        Ticks(81);
    }
}

TEST_F(GameMenuTest, AnArmedStarIsThePlainPointerWhileOpenAndArmedAgainAfter) {
    GameGrid->SetBonusPointer(11, 0);
    // A few ticks move the animation counter off zero, so a counter that was kept can be told from
    // one that was reset.
    Ticks(7);
    const float counter = GameGrid->PointerAnimCounter;
    ASSERT_GT(counter, 0.0f);
    PressKey(vk::ESCAPE);
    Ticks(1);
    EXPECT_EQ(GameGrid->PointerGemType, 0);
    EXPECT_FALSE(Game->Mouse->Image2);
    // The pointer has to stay plain for as long as the menu is open, not just on the tick that
    // opens it.
    Ticks(100);
    EXPECT_EQ(GameGrid->PointerGemType, 0);
    PressKey(vk::ESCAPE);
    Ticks(1);
    // The star is back on the tick that starts the closing slide, not at its end, and its
    // animation goes on from the same count.
    EXPECT_EQ(GameGrid->PointerGemType, 11);
    EXPECT_TRUE(Game->Mouse->Image2);
    EXPECT_FLOAT_EQ(GameGrid->PointerAnimCounter, counter);
}

TEST_F(GameMenuTest, APointerSwitchedOffBeforeOpeningIsOffAfterClosing) {
    Game->Mouse->Off();
    PressKey(vk::ESCAPE);
    Ticks(81);
    Game->Mouse->On(); // as the options or instructions screen does before the menu is closed
    PressKey(vk::ESCAPE);
    Ticks(81);
    EXPECT_EQ(GameMenu->Active, 0);
    // The state from before the opening wins over the change made while the menu was open.
    EXPECT_EQ(Game->Mouse->Active, 0);
}

TEST_F(GameMenuTest, SaveAndExitWritesTheProfileOnTheClickThenFadesWithTheMusicToTheTitle) {
    const std::string file = Game->ProfilePath + "Anna.dat";
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    PressKey(vk::ESCAPE);
    Ticks(81);
    ClickRow("saveandexit");
    // A single tick: the file must be written when the click is read, not when the fade ends.
    Tick();
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // An atomic save puts a new file in the place of the old one, so the inode changes even when
    // the content is the same.
    EXPECT_NE(after.st_ino, before.st_ino) << "written afresh through the atomic save";
    EXPECT_TRUE(after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
                after.st_mtim.tv_nsec != before.st_mtim.tv_nsec);
    ASSERT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel) << "the music fades with the picture";
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    for (int i = 0; i < 400 && Game->CurrentTScreen != TitleScreen; ++i)
        Tick();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
}

TEST_F(GameMenuTest, LeavingForAScreenThatComesBackKeepsTheLevelAsItWas) {
    // The two values lie on either side of the limit of 50, from which gems have shadows.
    for (int particles : {50, 49}) {
        SCOPED_TRACE(particles);
        Game->Particles = particles;
        auto visited = std::make_shared<TVisitedScreen>();
        PressKey(vk::ESCAPE);
        Ticks(81);
        // The grid's address is kept to tell the same grid from one built anew on the return.
        const TGameGrid* grid = GameGrid.get();
        const std::vector<TGemSnapshot> board = BoardSnapshot();
        const int score = GameScreen->Player.Score;
        const float timeTaken = float(GameScreen->Player.TimeTaken);
        const float hintCounter = GameScreen->HintShowCounter;
        // Sets the opposite of what the detail asks for: 0 at 50 and 1 at 49. A return that left
        // the shadows alone would fail the check below.
        for (const TGemRef& gem : *GemList)
            gem->Shadow = 1 - (particles >= 50 ? 1 : 0); // the return must set them again
        GameMenu->LeaveFor(visited);
        EXPECT_EQ(Game->GameFade->Channel, nullptr) << "the music plays on";
        // The visited screen finds its way back through Destination, which LeaveFor has to set.
        EXPECT_EQ(visited->Destination, GameScreen);
        for (int i = 0; i < 400 && Game->CurrentTScreen != visited; ++i)
            Tick();
        ASSERT_EQ(Game->CurrentTScreen, visited);
        EXPECT_EQ(visited->loads, 1);
        EXPECT_TRUE(GameScreen->Image) << "the game screen was not killed";
        EXPECT_EQ(Game->IgnoreEscapeKey, 0);
        // The visited screen leaves the way the options screen does.
        Game->GameFade->Init(float(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
        // The fade only darkens the picture; this is the screen that takes over when it ends.
        Game->DestinationTScreen = visited->Destination;
        for (int i = 0; i < 400 && Game->CurrentTScreen != GameScreen; ++i)
            Tick();
        ASSERT_EQ(Game->CurrentTScreen, GameScreen);
        EXPECT_EQ(visited->kills, 1);
        EXPECT_EQ(Game->GameFade->Active, 1);
        EXPECT_EQ(Game->GameFade->Out, 0) << "the game screen fades in";
        EXPECT_EQ(Game->IgnoreEscapeKey, 1);
        // Both stops hold for one round trip and are cleared by the return, so a later change of
        // screen is not affected by them.
        EXPECT_EQ(GameScreen->StopKill, 0);
        EXPECT_EQ(GameScreen->StopInit, 0);
        EXPECT_EQ(GameGrid.get(), grid);
        EXPECT_EQ(BoardSnapshot(), board);
        EXPECT_EQ(GameScreen->Player.Score, score);
        EXPECT_FLOAT_EQ(float(GameScreen->Player.TimeTaken), timeTaken);
        EXPECT_FLOAT_EQ(GameScreen->HintShowCounter, hintCounter);
        EXPECT_EQ(GameMenu->Active, 1) << "the menu is still open";
        for (const TGemRef& gem : *GemList)
            EXPECT_EQ(gem->Shadow, particles >= 50 ? 1 : 0);
        // The menu stands still during the fade-in, so Escape is pressed only after it has run
        // out.
        RunFadeIn();
        PressKey(vk::ESCAPE);
        Ticks(81);
        ASSERT_EQ(GameMenu->Active, 0);
    }
}

TEST_F(GameMenuTest, OptionsAndHelpLeaveTheGameLoadedForScreensThatComeBack) {
    // Built after SetUp has made both screens, so the table holds the same objects the menu leaves
    // for.
    const struct {
        const char* row;
        TScreenRef target;
    } rows[] = {{"options", OptionsScreen}, {"help", InstructionsScreen}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        PressKey(vk::ESCAPE);
        Ticks(81);
        ClickRow(r.row);
        Tick();
        ASSERT_EQ(Game->GameFade->Active, 1);
        EXPECT_EQ(Game->GameFade->Out, 1);
        EXPECT_EQ(Game->GameFade->AllowAnim, 1);
        EXPECT_EQ(Game->GameFade->Channel, nullptr) << "the music plays on";
        EXPECT_EQ(Game->DestinationTScreen, r.target);
        EXPECT_EQ(r.target->Destination, GameScreen);
        // With both stops set, the level is neither torn down on leaving nor built anew on coming
        // back.
        EXPECT_EQ(GameScreen->StopKill, 1);
        EXPECT_EQ(GameScreen->StopInit, 1);
        // Called off before the screens change, as a test can.
        Game->GameFade->Active = 0;
        Game->DestinationTScreen = nullptr;
        // Clears the stops by hand, since no return does it here. Left set, they would let the
        // next row pass without its click having set them.
        GameScreen->ResetStops();
        PressKey(vk::ESCAPE);
        Ticks(81);
        ASSERT_EQ(GameMenu->Active, 0);
    }
}

} // namespace menu_test_cpp
} // namespace gametest
